#pragma once
// Points, sizes and rectangles in device pixels. A rectangle holds its left and top edges and
// not its right and bottom ones: (0, 0, 2, 2) covers four pixels.
#include "platform/winapi/WinTypes.h"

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
