#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

#include "platform/winapi/Errors.h"
#include "platform/winapi/gdi/Paint.h"

namespace {

constexpr TPixel kColourBits = 0x00FFFFFF;

// The dash patterns of 1-pixel pens: lengths of ink and gap, alternating, ink first.
std::span<const int> DashPattern(int aStyle) {
  static constexpr int kDash[] = {18, 6};
  static constexpr int kDot[] = {3, 3};
  static constexpr int kDashDot[] = {9, 6, 3, 6};
  static constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};
  switch (aStyle) {
    case PS_DASH:
      return kDash;
    case PS_DOT:
      return kDot;
    case PS_DASHDOT:
      return kDashDot;
    case PS_DASHDOTDOT:
      return kDashDotDot;
    default:
      return {};
  }
}

// Whether the aStep-th pixel of a line is ink.
bool InkAt(std::span<const int> aPattern, int64_t aStep) {
  if (aPattern.empty()) return true;
  int period = 0;
  for (int length : aPattern) period += length;
  int position = static_cast<int>(aStep % period);
  for (size_t i = 0; i < aPattern.size(); ++i) {
    if (position < aPattern[i]) return i % 2 == 0;
    position -= aPattern[i];
  }
  return true;
}

// Where a line from aFrom towards aTo first enters aBox (inclusive edges), as a fraction of its
// length; nothing when it never does.
std::optional<double> Entry(POINT aFrom, POINT aTo, const RECT& aBox) {
  const double dx = static_cast<double>(aTo.x) - aFrom.x, dy = static_cast<double>(aTo.y) - aFrom.y;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {static_cast<double>(aFrom.x) - aBox.left, static_cast<double>(aBox.right) - 1 - aFrom.x,
                      static_cast<double>(aFrom.y) - aBox.top, static_cast<double>(aBox.bottom) - 1 - aFrom.y};
  double enter = 0, leave = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
    } else if (p[i] < 0) {
      enter = std::max(enter, q[i] / p[i]);
    } else {
      leave = std::min(leave, q[i] / p[i]);
    }
  }
  if (enter > leave) return std::nullopt;
  return enter;
}

// A pen's line in device coordinates, without its end point. Only the part near the clip is
// walked: a line that starts far away starts where it comes near, its dash pattern's phase kept,
// and ends where it has gone.
void DrawLine(const TPaintTarget& aTarget, const TPenObject& aPen, POINT aFrom, POINT aTo) {
  if (aPen.style == PS_NULL) return;
  RECT reach = aTarget.clip.Bounds();
  InflateRect(&reach, aPen.width, aPen.width);
  const std::optional<double> entry = Entry(aFrom, aTo, reach);
  if (!entry) return;
  const TPixel ink = ColorPixel(aPen.color);
  const TPixel gap = ColorPixel(aTarget.state->bkColor);
  const bool fillGaps = aTarget.state->bkMode == OPAQUE;
  const std::span<const int> pattern = aPen.width == 1 ? DashPattern(aPen.style) : std::span<const int>{};
  const int half = aPen.width / 2;
  int64_t x = aFrom.x, y = aFrom.y, step = 0;
  if (*entry > 0) {
    x = std::llround(aFrom.x + *entry * (static_cast<double>(aTo.x) - aFrom.x));
    y = std::llround(aFrom.y + *entry * (static_cast<double>(aTo.y) - aFrom.y));
    step = std::max(std::abs(x - aFrom.x), std::abs(y - aFrom.y));
  }
  const int64_t dx = std::abs(aTo.x - x), dy = -std::abs(aTo.y - y);
  const int sx = x < aTo.x ? 1 : -1, sy = y < aTo.y ? 1 : -1;
  int64_t error = dx + dy;
  for (; x != aTo.x || y != aTo.y; ++step) {
    if (x < reach.left || x >= reach.right || y < reach.top || y >= reach.bottom) return;
    const bool isInk = InkAt(pattern, step);
    if (isInk || fillGaps) {
      const int left = static_cast<int>(x) - half, top = static_cast<int>(y) - half;
      aTarget.FillRect(RECT{left, top, left + aPen.width, top + aPen.width}, isInk ? ink : gap);
    }
    const int64_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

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
    for (int i = 0; i < 4; ++i) DrawLine(aTarget, *pen, corners[i], corners[i + 1]);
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
      DrawLine(aTarget, *pen, aTarget.Device(from.x, from.y), aTarget.Device(aX, aY));
    }
    aTarget.state->penPosition = POINT{aX, aY};
    return TRUE;
  });
}

BOOL DrawFocusRect(HDC aDc, const RECT* aRect) {
  if (!aRect) return FailWith<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
  return OnTarget(aDc, [&](const TPaintTarget& aTarget) {
    // Every other pixel, on a checkerboard fixed to the raster, inverted.
    ForEachSide(aTarget.Device(*aRect), [&](const RECT& aSide) {
      aTarget.PaintRect(aSide, [](TPixel& aPixel, int aX, int aY) {
        if ((aX + aY) % 2 == 0) aPixel ^= kColourBits;
      });
    });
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
