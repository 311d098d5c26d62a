/*
 * Instantiates the label's mixin templates and answers its hot key, doing nothing when neither
 * target is set.
 */
#include "Components/uZkWLabel.h"

template class TZkWControl<TZkLabel>;
template class TZkWActionLink<TZkWControl<TZkLabel>>;

void TZkWLabel::DoHotKey() {
  if (OnHotKey)
    OnHotKey(this);
  else if (TWinControl* focus = FocusControl())
    focus->SetFocus();
}
