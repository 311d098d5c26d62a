#pragma once
// A pixel of a window as its device context reads it.
#include "platform/winapi/gdi/Gdi.h"
#include "platform/winapi/user/WindowPaint.h"

inline COLORREF PixelOf(HWND aWnd, int aX, int aY) {
  const HDC dc = GetDC(aWnd);
  const COLORREF color = GetPixel(dc, aX, aY);
  ReleaseDC(aWnd, dc);
  return color;
}
