/*
 * Answers fixed classic sizes, with the screen's extent read from the primary monitor, and derives
 * window frames from them. AdjustWindowRectEx asks FrameThickness for the four margins, which in
 * turn come from GetSystemMetrics, so a changed metric also changes window sizes.
 */
#include "platform/winapi/user/Metrics.h"

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/user/Monitors.h"

namespace {

// The frame's thickness on each side: caption and borders.
RECT FrameThickness(DWORD aStyle, DWORD aExStyle) {
  // One thickness serves all four sides because the metrics used here have equal values across and
  // down.
  int side = 0;
  if (aExStyle & WS_EX_CLIENTEDGE) side += GetSystemMetrics(SM_CXEDGE);
  if (aExStyle & WS_EX_STATICEDGE) side += GetSystemMetrics(SM_CXBORDER);
  // The extended edges above add up, but only one of these borders counts, the thickest first.
  if (aStyle & WS_THICKFRAME)
    side += GetSystemMetrics(SM_CXSIZEFRAME);
  else if ((aStyle & WS_DLGFRAME) || (aExStyle & WS_EX_DLGMODALFRAME))
    side += GetSystemMetrics(SM_CXFIXEDFRAME);
  else if (aStyle & WS_BORDER)
    side += GetSystemMetrics(SM_CXBORDER);
  // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, so a nonzero test would take a
  // plain border for a caption.
  const bool caption = (aStyle & WS_CAPTION) == WS_CAPTION;
  const int top = side + (caption ? GetSystemMetrics(SM_CYCAPTION) : 0);
  return RECT{side, top, side, side};
}

}  // namespace

int GetSystemMetrics(int aIndex) {
  switch (aIndex) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
      // GetMonitorInfoW refuses a record whose cbSize is not set.
      MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
      GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
      const SIZE extent = SaturatedExtent(info.rcMonitor);
      return aIndex == SM_CXSCREEN ? extent.cx : extent.cy;
    }
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    default: return 0;
  }
}

BOOL AdjustWindowRectEx(RECT* aRect, DWORD aStyle, BOOL, DWORD aExStyle) {
  if (!aRect) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  // With a caption and a thick frame the sides are 4 and the top 4 + 19 = 23: a client area of 0,
  // 0, 100, 50 becomes -4, -23, 104, 54. The sums are made in 64 bits, so they cannot overflow
  // before SaturatedRect gets them.
  const RECT frame = FrameThickness(aStyle, aExStyle);
  *aRect = SaturatedRect(int64_t{aRect->left} - frame.left, int64_t{aRect->top} - frame.top,
                         int64_t{aRect->right} + frame.right, int64_t{aRect->bottom} + frame.bottom);
  return TRUE;
}
