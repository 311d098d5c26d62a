#pragma once
// Regions: sets of pixels made of rectangles, in device coordinates. A region is made for a box
// of at most the pixels a raster may hold (kMostRasterPixels); a larger one is not (nil, or FALSE
// for SetRectRgn, last error ERROR_NOT_ENOUGH_MEMORY).
#include "platform/winapi/gdi/Gdi.h"

HRGN CreateRectRgn(int aLeft, int aTop, int aRight, int aBottom);
HRGN CreateRectRgnIndirect(const RECT* aRect);
// A rectangle with corners rounded by an ellipse of aEllipseWidth x aEllipseHeight.
HRGN CreateRoundRectRgn(int aLeft, int aTop, int aRight, int aBottom, int aEllipseWidth, int aEllipseHeight);
BOOL SetRectRgn(HRGN aRegion, int aLeft, int aTop, int aRight, int aBottom);

constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
// aDest := aSource1 op aSource2 (RGN_COPY: aSource1); aDest may be one of the sources.
int CombineRgn(HRGN aDest, HRGN aSource1, HRGN aSource2, int aMode);
// ERROR, the region left where it is, when a part would pass an end of the 32-bit range.
int OffsetRgn(HRGN aRegion, int aDx, int aDy);
int GetRgnBox(HRGN aRegion, RECT* aRect);
BOOL PtInRegion(HRGN aRegion, int aX, int aY);
BOOL RectInRegion(HRGN aRegion, const RECT* aRect);
BOOL EqualRgn(HRGN aRegion1, HRGN aRegion2);
// Into aRegion (which exists) the DC's clip region; 0 when it has none, 1 when it has one.
int GetClipRgn(HDC aDc, HRGN aRegion);
BOOL FillRgn(HDC aDc, HRGN aRegion, HBRUSH aBrush);
