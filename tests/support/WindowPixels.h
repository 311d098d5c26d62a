#pragma once
// A pixel of a window as its device context reads it, and a picture of its client area.
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/winapi/gdi/Gdi.h"
#include "platform/winapi/user/WindowPaint.h"

inline COLORREF PixelOf(HWND aWnd, int aX, int aY) {
  const HDC dc = GetDC(aWnd);
  const COLORREF color = GetPixel(dc, aX, aY);
  ReleaseDC(aWnd, dc);
  return color;
}

// The top left aWidth × aHeight pixels of a window's client area.
class TWindowPicture {
 public:
  TWindowPicture(HWND aWnd, int aWidth, int aHeight) : fWidth(aWidth), fHeight(aHeight) {
    const HDC dc = GetDC(aWnd);
    for (int y = 0; y < aHeight; ++y)
      for (int x = 0; x < aWidth; ++x) fPixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(aWnd, dc);
  }

  COLORREF At(int aX, int aY) const { return fPixels[aY * fWidth + aX]; }
  // The bounds of the pixels that differ from aOther's, or from aColor (empty when none does).
  RECT DifferingFrom(const TWindowPicture& aOther) const {
    return BoundsWhere([&](int aX, int aY) { return At(aX, aY) != aOther.At(aX, aY); });
  }
  RECT DifferingFrom(COLORREF aColor) const {
    return BoundsWhere([&](int aX, int aY) { return At(aX, aY) != aColor; });
  }
  // How many pixels of aArea differ from aOther's.
  int CountDifferingFrom(const TWindowPicture& aOther, const RECT& aArea) const {
    int count = 0;
    for (int y = aArea.top; y < aArea.bottom; ++y)
      for (int x = aArea.left; x < aArea.right; ++x) count += At(x, y) != aOther.At(x, y);
    return count;
  }

 private:
  RECT BoundsWhere(const std::function<bool(int, int)>& aTest) const {
    RECT bounds{fWidth, fHeight, 0, 0};
    for (int y = 0; y < fHeight; ++y)
      for (int x = 0; x < fWidth; ++x)
        if (aTest(x, y))
          bounds = RECT{std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                        std::max<LONG>(bounds.right, x + 1), std::max<LONG>(bounds.bottom, y + 1)};
    return bounds.left < bounds.right ? bounds : RECT{};
  }

  int fWidth, fHeight;
  std::vector<COLORREF> fPixels;
};
