/*
 * Instantiates the button's mixin and action link, and lets OnHotKey replace the default click.
 */
#include "Components/uZkWButton.h"

template class TZkWControl<TZkButton, TZkButtonActionLink>;
template class TZkWActionLink<TZkWControl<TZkButton, TZkButtonActionLink>, TZkButtonActionLink>;

void TZkWButton::DoHotKey() {
  if (OnHotKey) {
    OnHotKey(this);
    return;
  }
  SetFocus();
  Click();
}
