#pragma once
// The hot-key rules of the language-aware controls that have a window and take the focus: their
// hot key counts while they can take the focus (and, with hksActiveWhenFocused, only while they
// have it); a hot key forwarded to them runs whenever they can take the focus.
#include "Components/uZkWControl.h"

template <class TBase, class TBaseLink = TControlActionLink>
class TZkWFocusable : public TZkWControl<TBase, TBaseLink> {
 public:
  using TZkWControl<TBase, TBaseLink>::TZkWControl;

 protected:
  bool HotKeyActive() const override {
    return CanFocusNow() && (this->HotKeyStyle() != hksActiveWhenFocused || this->Focused());
  }
  bool CanDoHotKey() const override { return CanFocusNow(); }

 private:
  bool CanFocusNow() const { return const_cast<TZkWFocusable*>(this)->CanFocus(); }
};
