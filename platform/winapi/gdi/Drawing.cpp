#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/gdi/Lines.h"
#include "platform/winapi/gdi/Paint.h"

namespace {

constexpr TPixel kColourBits = 0x00FFFFFF;

// aDraw(target) under the lock; FALSE for a DC without a raster.
template <class F>
BOOL OnTarget(HDC aDc, F aDraw) {
  std::lock_guard guard(GdiLock());
  const std::optional<TPaintTarget> target = PaintTargetOf(aDc);
  if (!target) return FailWith<BOOL>(ERROR_INVALID_HANDLE, FALSE);
  return aDraw(*target);
}

// The four sides of a frame one pixel wide just inside aRect, each pixel once.
template <class F>
void ForEachSide(const RECT& aRect, F aSide) {
  if (aRect.left >= aRect.right || aRect.top >= aRect.bottom) return;
  aSide(RECT{aRect.left, aRect.top, aRect.right, aRect.top + 1});
  if (int64_t{aRect.bottom} - aRect.top > 1) aSide(RECT{aRect.left, aRect.bottom - 1, aRect.right, aRect.bottom});
  aSide(RECT{aRect.left, aRect.top + 1, aRect.left + 1, aRect.bottom - 1});
  if (int64_t{aRect.right} - aRect.left > 1)
    aSide(RECT{aRect.right - 1, aRect.top + 1, aRect.right, aRect.bottom - 1});
}

// aPaint(target, aRect in device coordinates, aBrush's pixel) unless the brush is hollow.
template <class F>
int PaintWithBrush(HDC aDc, const RECT* aRect, HBRUSH aBrush, F aPaint) {
  if (!aRect) return FailWith<int>(ERROR_INVALID_PARAMETER, 0);
  return OnTarget(aDc, [&](const TPaintTarget& aTarget) {
    const TBrushObject* brush = Find<TBrushObject>(aBrush);
    if (!brush) return FailWith<BOOL>(ERROR_INVALID_HANDLE, FALSE);
    if (!brush->hollow) aPaint(aTarget, aTarget.Device(*aRect), ColorPixel(brush->color));
    return TRUE;
  });
}

}  // namespace

COLORREF SetPixel(HDC aDc, int aX, int aY, COLORREF aColor) {
  std::lock_guard guard(GdiLock());
  const std::optional<TPaintTarget> target = PaintTargetOf(aDc);
  if (!target) return FailWith<COLORREF>(ERROR_INVALID_HANDLE, CLR_INVALID);
  const POINT at = target->Device(aX, aY);
  if (!target->Visible(at.x, at.y)) return CLR_INVALID;
  target->raster->SetPixel(at.x, at.y, ColorPixel(aColor));
  return aColor & kColourBits;
}

COLORREF GetPixel(HDC aDc, int aX, int aY) {
  std::lock_guard guard(GdiLock());
  const std::optional<TPaintTarget> target = PaintTargetOf(aDc);
  if (!target) return FailWith<COLORREF>(ERROR_INVALID_HANDLE, CLR_INVALID);
  const POINT at = target->Device(aX, aY);
  if (!target->Visible(at.x, at.y)) return CLR_INVALID;
  return PixelColor(target->raster->Pixel(at.x, at.y));
}

int FillRect(HDC aDc, const RECT* aRect, HBRUSH aBrush) {
  return PaintWithBrush(aDc, aRect, aBrush, [](const TPaintTarget& aTarget, const RECT& aArea, TPixel aPixel) {
    aTarget.FillRect(aArea, aPixel);
  });
}

int FrameRect(HDC aDc, const RECT* aRect, HBRUSH aBrush) {
  return PaintWithBrush(aDc, aRect, aBrush, [](const TPaintTarget& aTarget, const RECT& aArea, TPixel aPixel) {
    ForEachSide(aArea, [&](const RECT& aSide) { aTarget.FillRect(aSide, aPixel); });
  });
}

BOOL Rectangle(HDC aDc, int aLeft, int aTop, int aRight, int aBottom) {
  return OnTarget(aDc, [&](const TPaintTarget& aTarget) {
    const TBrushObject* brush = Find<TBrushObject>(aTarget.state->brush);
    const TPenObject* pen = Find<TPenObject>(aTarget.state->pen);
    const RECT outer = aTarget.Device(RECT{aLeft, aTop, aRight, aBottom});
    const bool outlined = pen && pen->style != PS_NULL;
    // Without a pen the inside reaches one pixel less to the right and the bottom.
    const int inset = outlined ? pen->width : 0;
    const RECT inside = SaturatedRect(int64_t{outer.left} + inset, int64_t{outer.top} + inset,
                                      int64_t{outer.right} - (outlined ? inset : 1),
                                      int64_t{outer.bottom} - (outlined ? inset : 1));
    if (brush && !brush->hollow) aTarget.FillRect(inside, ColorPixel(brush->color));
    if (!outlined) return TRUE;
    if (pen->width > 1) {
      RECT ring = outer;
      for (int i = 0; i < pen->width; ++i, InflateRect(&ring, -1, -1))
        ForEachSide(ring, [&](const RECT& aSide) { aTarget.FillRect(aSide, ColorPixel(pen->color)); });
      return TRUE;
    }
    const LONG right = SaturatedSum(outer.right, -1), bottom = SaturatedSum(outer.bottom, -1);
    const POINT corners[] = {
        {outer.left, outer.top}, {right, outer.top}, {right, bottom}, {outer.left, bottom}, {outer.left, outer.top}};
    for (int i = 0; i < 4; ++i) DrawPenLine(aTarget, *pen, corners[i], corners[i + 1]);
    return TRUE;
  });
}

BOOL MoveToEx(HDC aDc, int aX, int aY, POINT* aOld) {
  std::lock_guard guard(GdiLock());
  TDcObject* dc = FindDc(aDc);
  if (!dc) return FailWith<BOOL>(ERROR_INVALID_HANDLE, FALSE);
  if (aOld) *aOld = dc->state.penPosition;
  dc->state.penPosition = POINT{aX, aY};
  return TRUE;
}

BOOL LineTo(HDC aDc, int aX, int aY) {
  return OnTarget(aDc, [&](const TPaintTarget& aTarget) {
    if (const TPenObject* pen = Find<TPenObject>(aTarget.state->pen)) {
      const POINT from = aTarget.state->penPosition;
      DrawPenLine(aTarget, *pen, aTarget.Device(from.x, from.y), aTarget.Device(aX, aY));
    }
    aTarget.state->penPosition = POINT{aX, aY};
    return TRUE;
  });
}

BOOL DrawFocusRect(HDC aDc, const RECT* aRect) {
  if (!aRect) return FailWith<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
  return OnTarget(aDc, [&](const TPaintTarget& aTarget) {
    ForEachSide(aTarget.Device(*aRect), [&](const RECT& aSide) { InvertCheckered(aTarget, aSide); });
    return TRUE;
  });
}

BOOL PatBlt(HDC aDc, int aX, int aY, int aWidth, int aHeight, DWORD aRop) {
  return OnTarget(aDc, [&](const TPaintTarget& aTarget) {
    const RECT area = aTarget.Device(RectOf(aX, aY, aWidth, aHeight));
    const TBrushObject* brush = Find<TBrushObject>(aTarget.state->brush);
    const TPixel pattern = brush ? ColorPixel(brush->color) : 0;
    switch (aRop) {
      case PATCOPY:
        if (brush && !brush->hollow) aTarget.FillRect(area, pattern);
        return TRUE;
      case PATINVERT:
        if (brush && !brush->hollow)
          aTarget.PaintRect(area, [pattern](TPixel& aPixel, int, int) { aPixel = (aPixel ^ pattern) & kColourBits; });
        return TRUE;
      case DSTINVERT:
        aTarget.PaintRect(area, [](TPixel& aPixel, int, int) { aPixel = (aPixel ^ kColourBits) & kColourBits; });
        return TRUE;
      case BLACKNESS:
        aTarget.FillRect(area, ColorPixel(RGB(0, 0, 0)));
        return TRUE;
      case WHITENESS:
        aTarget.FillRect(area, ColorPixel(RGB(255, 255, 255)));
        return TRUE;
      default:
        return FailWith<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
    }
  });
}
