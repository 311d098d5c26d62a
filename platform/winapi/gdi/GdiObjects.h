#pragma once
// The process's table of drawing objects and device contexts (inside the library only). Every
// call holds the table's lock for its whole run: drawing calls do not interleave.
#include <memory>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

#include "platform/winapi/gdi/Gdi.h"
#include "platform/winapi/gdi/RegionData.h"
#include "platform/winapi/gdi/Text.h"

struct TBrushObject {
  COLORREF color;
  bool hollow;
};

struct TPenObject {
  int style;
  int width;
  COLORREF color;
};

struct TFontObject {
  LOGFONTW logFont;
};

struct TBitmapObject {
  std::unique_ptr<TRaster> raster;  // its address stays while the bitmap lives
  bool dibSection;
};

struct TRegionObject {
  TRegionData data;
};

// What SaveDC keeps.
struct TDcState {
  HBITMAP bitmap = nullptr;
  HBRUSH brush = nullptr;
  HPEN pen = nullptr;
  HFONT font = nullptr;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int stretchMode = BLACKONWHITE;
  POINT origin{0, 0};
  POINT penPosition{0, 0};
  std::optional<TRegionData> clip;  // device coordinates; none: the whole raster
};

// What drawing is clipped to: the clip region within the raster, kept with what it was made of.
struct TDrawingClip {
  std::optional<TRegionData> clip;
  int width = -1;
  int height = -1;
  TRegionData region;
};

struct TDcObject {
  TRaster* raster;  // a raster DC's; nil for a memory DC, which draws on its bitmap
  TDcState state;
  std::vector<TDcState> saved;
  TDrawingClip drawingClip;
};

using TGdiObject = std::variant<TBrushObject, TPenObject, TFontObject, TBitmapObject, TRegionObject>;

std::recursive_mutex& GdiLock();

HGDIOBJ AddObject(TGdiObject aObject);
TGdiObject* FindObject(HGDIOBJ aObject);
template <class T>
T* Find(HGDIOBJ aObject) {
  TGdiObject* object = FindObject(aObject);
  return object ? std::get_if<T>(object) : nullptr;
}

TDcObject* FindDc(HDC aDc);
HDC AddDc(TDcObject aDc);
void RemoveDc(HDC aDc);
// Adds aDelta to the holders of each object that aState selects (saved states hold theirs).
void HoldState(const TDcState& aState, int aDelta);
// The drawing objects and device contexts that the process made and has not let go; stock and
// other permanent objects are the system's and not counted.
size_t LiveGdiObjectCount();

// A solid brush that DeleteObject keeps, and a way to change its colour (system colours).
HBRUSH CreatePermanentBrush(COLORREF aColor);
void SetPermanentBrushColor(HBRUSH aBrush, COLORREF aColor);

// The pixel that a colour draws: alpha 0, see Raster.h.
constexpr TPixel ColorPixel(COLORREF aColor) {
  return MakePixel(0, GetRValue(aColor), GetGValue(aColor), GetBValue(aColor));
}
constexpr COLORREF PixelColor(TPixel aPixel) {
  return RGB(static_cast<BYTE>(PixelRed(aPixel)), static_cast<BYTE>(PixelGreen(aPixel)),
             static_cast<BYTE>(PixelBlue(aPixel)));
}
