#pragma once
// A monitor as a display reports it: its rectangle on the screen, its work area and its pixels
// per inch.
#include "platform/winapi/core/WinTypes.h"
#include "platform/winapi/gdi/Rects.h"

struct TMonitorLayout {
  RECT Bounds;
  RECT WorkArea;
  UINT PixelsPerInch;
};
