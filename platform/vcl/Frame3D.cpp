/*
 * Draws the rings from the outside in, shrinking the rectangle after each, and stops early once no
 * area is left.
 */
#include "platform/vcl/Frame3D.h"

void Frame3D(TCanvas& aCanvas, RECT& aRect, TColor aTopColor, TColor aBottomColor, int aWidth) {
  for (int i = 0; i < aWidth && aRect.right > aRect.left && aRect.bottom > aRect.top; ++i) {
    const int right = aRect.right - 1;
    const int bottom = aRect.bottom - 1;
    aCanvas.Pen().SetColor(aTopColor);
    aCanvas.MoveTo(aRect.left, bottom);
    aCanvas.LineTo(aRect.left, aRect.top);
    aCanvas.LineTo(right, aRect.top);
    aCanvas.Pen().SetColor(aBottomColor);
    aCanvas.LineTo(right, bottom);
    // Goes one past the left edge because LineTo leaves out its end point.
    aCanvas.LineTo(SaturatedSum(aRect.left, -1), bottom);
    ++aRect.left;
    ++aRect.top;
    --aRect.right;
    --aRect.bottom;
  }
}
