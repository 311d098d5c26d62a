#pragma once
// The language-aware link label: a TZkLinkLabel with the pack's language-aware mixin. Its hot key
// runs OnHotKey, or else focuses the link label (the link opens only on a click).
#include "Components/uZkLinkLabel.h"
#include "Components/uZkWFocusable.h"

class TZkWLinkLabel : public TZkWFocusable<TZkLinkLabel> {
 public:
  using TZkWFocusable<TZkLinkLabel>::TZkWFocusable;

 protected:
  void DoHotKey() override;
};

using TZkWLinkLabelActionLink = TZkWActionLink<TZkWControl<TZkLinkLabel>>;
