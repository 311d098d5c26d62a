#pragma once
// The language-aware label: a TZkLabel with the pack's language-aware mixin. Its hot key runs
// OnHotKey, or else gives the focus to FocusControl.
#include "Components/uZkLabel.h"
#include "Components/uZkWControl.h"

class TZkWLabel : public TZkWControl<TZkLabel> {
 public:
  using TZkWControl<TZkLabel>::TZkWControl;

 protected:
  void DoHotKey() override;
};

// The label's action link.
using TZkWLabelActionLink = TZkWActionLink<TZkWControl<TZkLabel>>;
