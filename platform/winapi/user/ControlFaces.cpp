#include "platform/winapi/user/ControlFaces.h"

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/user/SysColors.h"

namespace {

struct TRingColors {
  int topLeft;
  int bottomRight;
};

void FillWith(HDC aDc, const RECT& aRect, int aColor) { FillRect(aDc, &aRect, GetSysColorBrush(aColor)); }

// One ring of an edge on the sides of aFlags; aRect shrinks by it.
void DrawRing(HDC aDc, RECT& aRect, TRingColors aColors, UINT aFlags) {
  const int64_t l = aRect.left, t = aRect.top, r = aRect.right, b = aRect.bottom;
  if (aFlags & BF_LEFT) FillWith(aDc, SaturatedRect(l, t, l + 1, b), aColors.topLeft);
  if (aFlags & BF_TOP) FillWith(aDc, SaturatedRect(l, t, r, t + 1), aColors.topLeft);
  if (aFlags & BF_RIGHT) FillWith(aDc, SaturatedRect(r - 1, t, r, b), aColors.bottomRight);
  if (aFlags & BF_BOTTOM) FillWith(aDc, SaturatedRect(l, b - 1, r, b), aColors.bottomRight);
  aRect = SaturatedRect(l + ((aFlags & BF_LEFT) ? 1 : 0), t + ((aFlags & BF_TOP) ? 1 : 0),
                        r - ((aFlags & BF_RIGHT) ? 1 : 0), b - ((aFlags & BF_BOTTOM) ? 1 : 0));
}

TRingColors OuterColors(UINT aEdge, UINT aFlags) {
  if (aFlags & BF_MONO) return {COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
  if (aFlags & BF_FLAT) return {COLOR_3DSHADOW, COLOR_3DSHADOW};
  if (aEdge & BDR_RAISEDOUTER) return {COLOR_3DLIGHT, COLOR_3DDKSHADOW};
  return {COLOR_3DSHADOW, COLOR_3DHIGHLIGHT};
}

TRingColors InnerColors(UINT aEdge, UINT aFlags) {
  if (aFlags & BF_MONO) return {COLOR_WINDOW, COLOR_WINDOW};
  if (aFlags & BF_FLAT) return {COLOR_3DFACE, COLOR_3DFACE};
  if (aEdge & BDR_RAISEDINNER) return {COLOR_3DHIGHLIGHT, COLOR_3DSHADOW};
  return {COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

BOOL DrawCheckBox(HDC aDc, RECT* aRect, UINT aState) {
  constexpr int kSide = 13;
  const int64_t top = aRect->top + (int64_t{aRect->bottom} - aRect->top - kSide) / 2;
  RECT box = SaturatedRect(aRect->left, top, int64_t{aRect->left} + kSide, top + kSide);
  DrawEdge(aDc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  FillWith(aDc, box, (aState & (DFCS_INACTIVE | DFCS_PUSHED)) ? COLOR_3DFACE : COLOR_WINDOW);
  if (aState & DFCS_CHECKED) {
    // A tick three pixels thick: down to the right, then up to the right.
    const int64_t x = int64_t{box.left} + 1, y = int64_t{box.top} + 3;
    const int color = (aState & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT;
    for (int i = 0; i < 7; ++i) {
      const int dy = i < 3 ? i : 4 - i;
      FillWith(aDc, SaturatedRect(x + i, y + 2 + dy, x + i + 1, y + 5 + dy), color);
    }
  }
  if (aState & DFCS_ADJUSTRECT) *aRect = box;
  return TRUE;
}

}  // namespace

BOOL DrawEdge(HDC aDc, RECT* aRect, UINT aEdge, UINT aFlags) {
  if (!aRect) return FailWith<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
  RECT inside = *aRect;
  if (aEdge & BDR_OUTER) DrawRing(aDc, inside, OuterColors(aEdge, aFlags), aFlags);
  if (aEdge & BDR_INNER) DrawRing(aDc, inside, InnerColors(aEdge, aFlags), aFlags);
  if (aFlags & BF_MIDDLE) FillWith(aDc, inside, (aFlags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE);
  if (aFlags & BF_ADJUST) *aRect = inside;
  return TRUE;
}

BOOL DrawFrameControl(HDC aDc, RECT* aRect, UINT aType, UINT aState) {
  if (!aRect || aType != DFC_BUTTON) return FailWith<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
  if (!(aState & DFCS_BUTTONPUSH)) return DrawCheckBox(aDc, aRect, aState);
  const UINT edge = (aState & (DFCS_PUSHED | DFCS_CHECKED)) ? EDGE_SUNKEN : EDGE_RAISED;
  const UINT flags = BF_RECT | BF_MIDDLE | ((aState & DFCS_FLAT) ? BF_FLAT : 0) | ((aState & DFCS_MONO) ? BF_MONO : 0);
  RECT inside = *aRect;
  DrawEdge(aDc, &inside, edge, flags | BF_ADJUST);
  if (aState & DFCS_ADJUSTRECT) *aRect = inside;
  return TRUE;
}
