#pragma once
// Points, sizes and rectangles in device pixels. A rectangle holds its left and top edges and
// not its right and bottom ones: (0, 0, 2, 2) covers four pixels. Sums of coordinates are held
// within the 32-bit range instead of overflowing.
#include <cstdint>

#include "platform/winapi/core/Saturated.h"
#include "platform/winapi/core/WinTypes.h"

struct POINT {
  LONG x;
  LONG y;
};

struct SIZE {
  LONG cx;
  LONG cy;
};

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

// The rectangle of the given edges, each held within the 32-bit range.
constexpr RECT SaturatedRect(int64_t aLeft, int64_t aTop, int64_t aRight, int64_t aBottom) {
  return RECT{SaturatedSum(aLeft, 0), SaturatedSum(aTop, 0), SaturatedSum(aRight, 0), SaturatedSum(aBottom, 0)};
}

// aRect moved by (aDx, aDy), its edges held within the 32-bit range.
constexpr RECT Moved(const RECT& aRect, int64_t aDx, int64_t aDy) {
  return SaturatedRect(aRect.left + aDx, aRect.top + aDy, aRect.right + aDx, aRect.bottom + aDy);
}

// The width and height of aRect, each held within the 32-bit range.
constexpr SIZE SaturatedExtent(const RECT& aRect) {
  return SIZE{SaturatedSum(aRect.right, -int64_t{aRect.left}), SaturatedSum(aRect.bottom, -int64_t{aRect.top})};
}

BOOL SetRect(RECT* aRect, int aLeft, int aTop, int aRight, int aBottom);
BOOL SetRectEmpty(RECT* aRect);
BOOL CopyRect(RECT* aDest, const RECT* aSource);
BOOL IsRectEmpty(const RECT* aRect);
BOOL EqualRect(const RECT* aRect1, const RECT* aRect2);
BOOL PtInRect(const RECT* aRect, POINT aPoint);
BOOL OffsetRect(RECT* aRect, int aDx, int aDy);
BOOL InflateRect(RECT* aRect, int aDx, int aDy);
// The common part; an empty rectangle and FALSE when there is none.
BOOL IntersectRect(RECT* aDest, const RECT* aSource1, const RECT* aSource2);
// The smallest rectangle holding both; empty rectangles take no part.
BOOL UnionRect(RECT* aDest, const RECT* aSource1, const RECT* aSource2);
