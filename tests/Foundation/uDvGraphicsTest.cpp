#include "Foundation/uDvGraphics.h"

#include <gtest/gtest.h>

#include "tests/support/MemoryCanvas.h"

namespace {

class DvGraphics : public testing::Test {
 protected:
  void TearDown() override { ResetSysColors(); }
  TMemoryCanvas canvas{4, 4};
};

TEST_F(DvGraphics, HorizontalGradientRunsFromTheLeftEdgeToTheRight) {
  TDvGraphics::DrawGradient(canvas.Dc(), RECT{0, 0, 4, 4}, clRed, clBlue, goHorizontal);
  // From (0xFF00, 0, 0) on the left to (0, 0, 0xFF00) on the right, opaque.
  const TPixel expected[] = {0xFFFF0000, 0xFFBF003F, 0xFF7F007F, 0xFF3F00BF};
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) EXPECT_EQ(canvas.Raster().Pixel(x, y), expected[x]) << x << "," << y;
}

TEST_F(DvGraphics, VerticalGradientRunsFromTheTopRowToTheBottom) {
  const RECT rect{0, 0, 4, 4};
  TDvGraphics::DrawGradient(canvas.Dc(), rect, clRed, clBlue, goVertical);
  EXPECT_EQ(canvas.Raster().Pixel(3, 0), 0xFFFF0000u);
  EXPECT_EQ(canvas.Raster().Pixel(0, 3), 0xFF3F00BFu);
  EXPECT_EQ(rect.right, 4);
}

TEST_F(DvGraphics, SystemColourReferenceDrawsTheCurrentSystemColour) {
  const int index = COLOR_BTNFACE;
  const COLORREF color = RGB(10, 20, 30);
  SetSysColors(1, &index, &color);
  TDvGraphics::DrawGradient(canvas.Dc(), RECT{0, 0, 4, 4}, clBtnFace, clBtnFace, goHorizontal);
  EXPECT_EQ(canvas.Raster().Pixel(2, 2), 0xFF0A141Eu);
}

TEST_F(DvGraphics, WrappersAnswerTheDrawingLayersSuccess) {
  TMemoryCanvas source(2, 2);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  EXPECT_TRUE(TDvGraphics::AlphaBlend(canvas.Dc(), 0, 0, 2, 2, source.Dc(), 0, 0, 2, 2, blend));
  EXPECT_FALSE(TDvGraphics::AlphaBlend(canvas.Dc(), 0, 0, 2, 2, source.Dc(), 1, 1, 2, 2, blend));
  const TRIVERTEX vertices[] = {{0, 0, 0, 0, 0, 0}, {4, 4, 0, 0, 0, 0}};
  const GRADIENT_RECT good{0, 1}, bad{0, 2};
  EXPECT_TRUE(TDvGraphics::GradientFill(canvas.Dc(), vertices, 2, &good, 1, GRADIENT_FILL_RECT_H));
  EXPECT_FALSE(TDvGraphics::GradientFill(canvas.Dc(), vertices, 2, &bad, 1, GRADIENT_FILL_RECT_H));
}

}  // namespace
