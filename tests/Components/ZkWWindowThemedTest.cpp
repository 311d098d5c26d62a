// The window component with visual styles: not opaque, its parent's background showing through
// where it would otherwise fill with its colour.
#include <gtest/gtest.h>

#include "Components/uZkWManager.h"
#include "Components/uZkWWindow.h"
#include "tests/Components/ShownForm.h"

namespace {

class ZkWWindowThemed : public ShownForm {
 protected:
  void SetUp() override {
    ShownForm::SetUp();
    fForm->SetColor(clLime);
    fWindow = new TZkWWindow(fForm.get());
    fWindow->SetParent(fForm.get());
    fWindow->SetBounds(10, 10, 60, 40);
    fWindow->SetColor(clRed);
    fWindow->SetBevelOuter(bvRaised);
  }

  void ShowForm() {
    fForm->Show();
    Application->ProcessMessages();
  }
  int CountInside(TColor aColor) { return CountPixels(*fWindow, RECT{2, 2, 58, 38}, aColor); }

  TZkWWindow* fWindow = nullptr;
};

TEST_F(ZkWWindowThemed, TheParentsBackgroundShowsInsideTheBevels) {
  EXPECT_FALSE(fWindow->ControlStyle() & csOpaque);
  ShowForm();
  EXPECT_EQ(CountInside(clRed), 0);
  EXPECT_EQ(CountInside(clLime), 56 * 36);
}

TEST_F(ZkWWindowThemed, WithoutVisualStylesTheColourFillsIt) {
  SetVisualStylesActive(FALSE);
  ShowForm();
  fWindow->Invalidate();
  EXPECT_EQ(CountInside(clRed), 56 * 36);
}

}  // namespace
