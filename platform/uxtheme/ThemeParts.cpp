#include "platform/uxtheme/ThemeParts.h"

#include "platform/uxtheme/UxTheme.h"
#include "platform/winapi/gdi/Blend.h"
#include "platform/winapi/gdi/Regions.h"

namespace {

// A face: its border and the top and bottom of its fill; a hollow face draws nothing.
struct TFace {
  bool hollow;
  COLORREF border;
  COLORREF top;
  COLORREF bottom;
};

TFace FaceOf(TThemeClass aClass, int aStateId) {
  if (aClass == TThemeClass::tcButton) switch (aStateId) {
      case PBS_HOT: return {false, RGB(60, 127, 177), RGB(234, 246, 253), RGB(167, 217, 245)};
      case PBS_PRESSED: return {false, RGB(44, 98, 139), RGB(229, 244, 252), RGB(109, 182, 221)};
      case PBS_DISABLED: return {false, RGB(173, 178, 181), RGB(244, 244, 244), RGB(244, 244, 244)};
      case PBS_DEFAULTED: return {false, RGB(60, 127, 177), RGB(242, 242, 242), RGB(207, 207, 207)};
      default: return {false, RGB(112, 112, 112), RGB(242, 242, 242), RGB(207, 207, 207)};
    }
  switch (aStateId) {
    case TS_HOT: return {false, RGB(60, 127, 177), RGB(229, 243, 251), RGB(229, 243, 251)};
    case TS_PRESSED: return {false, RGB(44, 98, 139), RGB(204, 232, 255), RGB(204, 232, 255)};
    case TS_CHECKED: return {false, RGB(44, 98, 139), RGB(204, 228, 247), RGB(204, 228, 247)};
    case TS_HOTCHECKED: return {false, RGB(60, 127, 177), RGB(204, 228, 247), RGB(229, 243, 251)};
    default: return {true, 0, 0, 0};
  }
}

COLOR16 Intensity(BYTE aComponent) { return static_cast<COLOR16>(aComponent << 8); }

TRIVERTEX Vertex(LONG aX, LONG aY, COLORREF aColor) {
  return TRIVERTEX{aX, aY, Intensity(GetRValue(aColor)), Intensity(GetGValue(aColor)), Intensity(GetBValue(aColor)), 0};
}

void Fill(HDC aDc, const RECT& aRect, COLORREF aColor) {
  const HBRUSH brush = CreateSolidBrush(aColor);
  FillRect(aDc, &aRect, brush);
  DeleteObject(brush);
}

}  // namespace

bool KnownPart(TThemeClass aClass, int aPartId, int aStateId) {
  const bool button = aClass == TThemeClass::tcButton;
  return aPartId == (button ? BP_PUSHBUTTON : TP_BUTTON) && aStateId >= 1 &&
         aStateId <= (button ? PBS_DEFAULTED : TS_HOTCHECKED);
}

void DrawPart(TThemeClass aClass, HDC aDc, int aStateId, const RECT& aRect) {
  const TFace face = FaceOf(aClass, aStateId);
  const SIZE extent = SaturatedExtent(aRect);
  if (face.hollow || extent.cx < 2 || extent.cy < 2) return;
  // The border without its corner pixels, which stay as they were; at least two pixels a side,
  // so no edge moved by one passes the range.
  const LONG l = aRect.left, t = aRect.top, r = aRect.right, b = aRect.bottom;
  Fill(aDc, RECT{l + 1, t, r - 1, t + 1}, face.border);
  Fill(aDc, RECT{l + 1, b - 1, r - 1, b}, face.border);
  Fill(aDc, RECT{l, t + 1, l + 1, b - 1}, face.border);
  Fill(aDc, RECT{r - 1, t + 1, r, b - 1}, face.border);
  const TRIVERTEX vertices[] = {Vertex(l + 1, t + 1, face.top), Vertex(r - 1, b - 1, face.bottom)};
  const GRADIENT_RECT mesh{0, 1};
  GradientFill(aDc, vertices, 2, &mesh, 1, GRADIENT_FILL_RECT_V);
}

RECT PartContentRect(TThemeClass aClass, const RECT& aRect) {
  RECT content = aRect;
  const int margin = aClass == TThemeClass::tcButton ? 3 : 2;
  InflateRect(&content, -margin, -margin);
  return content;
}

bool PartPartiallyTransparent(TThemeClass, int) { return true; }

HRGN PartRegion(TThemeClass aClass, int aStateId, const RECT& aRect) {
  const HRGN region = CreateRectRgnIndirect(&aRect);
  if (FaceOf(aClass, aStateId).hollow) return region;
  const LONG l = aRect.left, t = aRect.top, r = SaturatedSum(aRect.right, -1), b = SaturatedSum(aRect.bottom, -1);
  for (const POINT corner : {POINT{l, t}, POINT{r, t}, POINT{l, b}, POINT{r, b}}) {
    const RECT area = SaturatedRect(corner.x, corner.y, int64_t{corner.x} + 1, int64_t{corner.y} + 1);
    const HRGN pixel = CreateRectRgnIndirect(&area);
    CombineRgn(region, region, pixel, RGN_DIFF);
    DeleteObject(pixel);
  }
  return region;
}

COLORREF PartTextColor(TThemeClass aClass, int aStateId, bool aGrayed) {
  const int disabled = aClass == TThemeClass::tcButton ? PBS_DISABLED : TS_DISABLED;
  return aGrayed || aStateId == disabled ? RGB(160, 160, 160) : RGB(0, 0, 0);
}
