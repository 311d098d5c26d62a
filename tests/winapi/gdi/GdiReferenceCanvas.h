#pragma once
// What the line and text references draw on: a raster, its clip in device coordinates (the
// union of some rectangles less others) and the DC's origin and colours. Pixels are painted one
// at a time, each tested against the clip, as the drawing code once did.
#include <algorithm>
#include <vector>

#include "platform/winapi/gdi/Gdi.h"

struct TReferenceCanvas {
  TRaster& raster;
  std::vector<RECT> clip;  // device coordinates
  std::vector<RECT> excluded;
  POINT origin;
  COLORREF textColor;
  COLORREF bkColor;
  int bkMode;

  POINT Device(int aX, int aY) const { return POINT{SaturatedSum(aX, origin.x), SaturatedSum(aY, origin.y)}; }
  RECT Device(const RECT& aRect) const { return Moved(aRect, origin.x, origin.y); }

  bool Visible(int aX, int aY) const {
    const auto inside = [&](const RECT& aRect) {
      return aX >= aRect.left && aX < aRect.right && aY >= aRect.top && aY < aRect.bottom;
    };
    return raster.Contains(aX, aY) && std::ranges::any_of(clip, inside) && std::ranges::none_of(excluded, inside);
  }

  // aPaint(pixel, x, y) for each visible pixel of the device rectangle aRect.
  template <class F>
  void PaintRect(const RECT& aRect, F aPaint) const {
    RECT part;
    const RECT all{0, 0, raster.Width(), raster.Height()};
    if (!IntersectRect(&part, &aRect, &all)) return;
    for (int y = part.top; y < part.bottom; ++y)
      for (int x = part.left; x < part.right; ++x)
        if (Visible(x, y)) aPaint(raster.ScanLine(y)[x], x, y);
  }
  void FillRect(const RECT& aRect, TPixel aPixel) const {
    PaintRect(aRect, [aPixel](TPixel& aTo, int, int) { aTo = aPixel; });
  }
};

// The pixel a colour is drawn as.
constexpr TPixel ReferencePixel(COLORREF aColor) {
  return MakePixel(0, GetRValue(aColor), GetGValue(aColor), GetBValue(aColor));
}
