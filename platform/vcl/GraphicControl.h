#pragma once
#include "platform/vcl/Control.h"

// A windowless control that paints itself on a canvas (Paint), on its parent's window.
class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* aOwner) : TControl(aOwner) {}
  TCanvas& Canvas() { return fCanvas; }
  void Dispatch(TMessage& aMessage) override;

 protected:
  virtual void Paint() {}

 private:
  void WMPaint(TMessage& aMessage);
  TCanvas fCanvas;
};
