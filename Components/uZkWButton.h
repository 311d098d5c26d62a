#pragma once
// The language-aware button: a TZkButton with the pack's language-aware mixin, whose action link
// extends the button's own. Its hot key runs OnHotKey, or else focuses the button and clicks it.
#include "Components/uZkDrawnButton.h"
#include "Components/uZkWFocusable.h"

class TZkWButton : public TZkWFocusable<TZkButton, TZkButtonActionLink> {
 public:
  using TZkWFocusable<TZkButton, TZkButtonActionLink>::TZkWFocusable;

 protected:
  void DoHotKey() override;
};

using TZkWButtonActionLink = TZkWActionLink<TZkWControl<TZkButton, TZkButtonActionLink>, TZkButtonActionLink>;
