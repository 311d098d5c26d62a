#pragma once
#include "platform/vcl/WinControl.h"

// A windowed control that paints itself on a canvas (Paint).
class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* aOwner) : TWinControl(aOwner) {}
  TCanvas& Canvas() { return fCanvas; }

 protected:
  virtual void Paint() {}
  void PaintWindow(HDC aDc) override;

 private:
  TCanvas fCanvas;
};
