/*
 * Instantiates the link label's mixin templates and handles its hot key.
 */
#include "Components/uZkWLinkLabel.h"

template class TZkWControl<TZkLinkLabel>;
template class TZkWActionLink<TZkWControl<TZkLinkLabel>>;

void TZkWLinkLabel::DoHotKey() {
  if (OnHotKey)
    OnHotKey(this);
  else
    SetFocus();
}
