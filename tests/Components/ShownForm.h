#pragma once
// A shown form on the headless display for the pack's controls, visual styles on, the mouse on
// a control and the pixels of a control's window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Components/uZkUxTheme.h"
#include "platform/vcl/Forms.h"
#include "platform/winapi/display/Headless.h"
#include "platform/winapi/user/VisualStyles.h"
#include "platform/winapi/user/WindowPaint.h"
#include "tests/vcl/ScriptedInput.h"

class ShownForm : public testing::Test {
 protected:
  void SetUp() override {
    SetVisualStylesActive(TRUE);
    uZkUxTheme::Initialization();
    fForm = std::make_unique<TForm>(nullptr);
    fForm->SetClientSize(240, 120);
  }
  void TearDown() override {
    fForm.reset();
    uZkUxTheme::Finalization();
    SetVisualStylesActive(TRUE);
  }

  // Shows the form with a focusable control at (150, 0) beside the pack's ones, which has the
  // focus then.
  void ShowFormWithOtherFocused() {
    fOther = new TRecorder(fForm.get(), "other", fLog);
    fOther->SetParent(fForm.get());
    fOther->SetLeft(150);
    fForm->Show();
    fOther->SetFocus();
    Application->ProcessMessages();
  }

  // The mouse at (aX, aY) of aControl's client area, and what it leads to.
  void Mouse(TControl& aControl, TDisplayEventKind aKind, int aX, int aY, TMouseButton aButton = TMouseButton::Left) {
    HeadlessMouse(aKind, fForm->Handle(), aControl.Left() + aX, aControl.Top() + aY, aButton);
    Application->ProcessMessages();
  }

  // How many pixels of aControl's window within aRect have the colour aColor, after painting.
  static int CountPixels(TWinControl& aControl, const RECT& aRect, TColor aColor) {
    Application->ProcessMessages();
    const HDC dc = GetDC(aControl.Handle());
    int count = 0;
    for (int y = aRect.top; y < aRect.bottom; ++y)
      for (int x = aRect.left; x < aRect.right; ++x) count += GetPixel(dc, x, y) == ColorToRGB(aColor);
    ReleaseDC(aControl.Handle(), dc);
    return count;
  }

  std::unique_ptr<TForm> fForm;
  TRecorder* fOther = nullptr;
  std::vector<std::string> fLog;
};
