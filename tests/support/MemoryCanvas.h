#pragma once
// A memory DC over a 32-bit bitmap of its own, and the fixed test font, for pixel tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "platform/winapi/gdi/Gdi.h"
#include "platform/winapi/gdi/Text.h"
#include "platform/winapi/user/SysColors.h"

class TMemoryCanvas {
 public:
  TMemoryCanvas(int aWidth, int aHeight, COLORREF aFill = RGB(255, 255, 255))
      : fDc(CreateCompatibleDC(nullptr)), fBitmap(CreateCompatibleBitmap(fDc, aWidth, aHeight)) {
    fOldBitmap = SelectObject(fDc, fBitmap);
    const HBRUSH brush = CreateSolidBrush(aFill);
    const RECT all{0, 0, aWidth, aHeight};
    FillRect(fDc, &all, brush);
    DeleteObject(brush);
  }
  ~TMemoryCanvas() {
    SelectObject(fDc, fOldBitmap);
    DeleteObject(fBitmap);
    DeleteDC(fDc);
  }
  TMemoryCanvas(const TMemoryCanvas&) = delete;
  TMemoryCanvas& operator=(const TMemoryCanvas&) = delete;

  HDC Dc() const { return fDc; }
  TRaster& Raster() const { return *GetBitmapRaster(fBitmap); }
  // The colour part of a pixel, as 0x00RRGGBB.
  TPixel Rgb(int aX, int aY) const { return Raster().Pixel(aX, aY) & 0x00FFFFFF; }
  // The bounds of the pixels that differ from aBackground (empty when none does).
  RECT InkBounds(TPixel aBackground) const {
    RECT bounds{Raster().Width(), Raster().Height(), 0, 0};
    for (int y = 0; y < Raster().Height(); ++y)
      for (int x = 0; x < Raster().Width(); ++x)
        if (Rgb(x, y) != (aBackground & 0x00FFFFFF))
          bounds = RECT{std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                        std::max<LONG>(bounds.right, x + 1), std::max<LONG>(bounds.bottom, y + 1)};
    return bounds;
  }

 private:
  HDC fDc;
  HBITMAP fBitmap;
  HGDIOBJ fOldBitmap;
};

// DejaVu Sans Mono without anti-aliasing: every character as wide as another, every pixel
// either ink or background.
inline LOGFONTW TestLogFont(LONG aHeight = -12, std::u16string_view aFace = u"DejaVu Sans Mono") {
  LOGFONTW font{};
  font.lfHeight = aHeight;
  font.lfWeight = FW_NORMAL;
  font.lfQuality = NONANTIALIASED_QUALITY;
  std::copy(aFace.begin(), aFace.end(), font.lfFaceName);
  return font;
}

// A font selected into a DC while the object lives.
class TSelectedFont {
 public:
  TSelectedFont(HDC aDc, const LOGFONTW& aFont) : fDc(aDc), fFont(CreateFontIndirectW(&aFont)) {
    fOld = SelectObject(fDc, fFont);
  }
  ~TSelectedFont() {
    SelectObject(fDc, fOld);
    DeleteObject(fFont);
  }
  TSelectedFont(const TSelectedFont&) = delete;
  TSelectedFont& operator=(const TSelectedFont&) = delete;

 private:
  HDC fDc;
  HFONT fFont;
  HGDIOBJ fOld;
};

// A colour as the 0x00RRGGBB of TMemoryCanvas::Rgb.
constexpr TPixel RgbOf(COLORREF aColor) {
  return (TPixel{GetRValue(aColor)} << 16) | (TPixel{GetGValue(aColor)} << 8) | GetBValue(aColor);
}
inline TPixel SysColorRgb(int aIndex) { return RgbOf(GetSysColor(aIndex)); }

constexpr TPixel kWhite = 0xFFFFFF;
constexpr TPixel kBlack = 0x000000;
