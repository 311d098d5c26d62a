/*
 * Answers questions about monitors by asking Windows on each call, keeping only a handle. The
 * screen's methods turn a window, point or rectangle into a TMonitor, whose own methods then read
 * its details.
 */
#include "platform/vcl/Monitors.h"

#include "platform/vcl/Forms.h"
#include "platform/winapi/user/Windows.h"

namespace {

DWORD SystemFlags(TMonitorDefaultTo aDefault) {
  switch (aDefault) {
    case TMonitorDefaultTo::mdNull: return MONITOR_DEFAULTTONULL;
    case TMonitorDefaultTo::mdPrimary: return MONITOR_DEFAULTTOPRIMARY;
    default: return MONITOR_DEFAULTTONEAREST;
  }
}

BOOL CountMonitor(HMONITOR, void*, RECT*, LPARAM aCount) {
  // The parameter carries the address of the local counter in MonitorCount, which is still alive
  // because the enumeration finishes before it returns. Returning TRUE keeps it going to the next
  // monitor.
  ++*reinterpret_cast<int*>(aCount);
  return TRUE;
}

}  // namespace

MONITORINFO TMonitor::Info() const {
  // The size must be filled in before the call; the zeros are what callers get if it fails.
  MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
  GetMonitorInfoW(fHandle, &info);
  return info;
}

RECT TMonitor::BoundsRect() const { return Info().rcMonitor; }
RECT TMonitor::WorkareaRect() const { return Info().rcWork; }
bool TMonitor::Primary() const { return Info().dwFlags & MONITORINFOF_PRIMARY; }

int TMonitor::PixelsPerInch() const {
  // These values stand when the call fails.
  UINT x = 96, y = 96;
  GetDpiForMonitor(fHandle, MDT_EFFECTIVE_DPI, &x, &y);
  return static_cast<int>(x);
}

// The screen's monitors

int TScreen::MonitorCount() const {
  int count = 0;
  EnumDisplayMonitors(nullptr, nullptr, CountMonitor, reinterpret_cast<LPARAM>(&count));
  return count;
}

TMonitor TScreen::MonitorFromWindow(HWND aWnd, TMonitorDefaultTo aDefault) const {
  return TMonitor(::MonitorFromWindow(aWnd, SystemFlags(aDefault)));
}

TMonitor TScreen::MonitorFromPoint(POINT aPoint, TMonitorDefaultTo aDefault) const {
  return TMonitor(::MonitorFromPoint(aPoint, SystemFlags(aDefault)));
}

TMonitor TScreen::MonitorFromRect(const RECT& aRect, TMonitorDefaultTo aDefault) const {
  return TMonitor(::MonitorFromRect(&aRect, SystemFlags(aDefault)));
}

// The origin of the desktop lies on the primary monitor.
int TScreen::PixelsPerInch() const { return MonitorFromPoint(POINT{0, 0}, TMonitorDefaultTo::mdPrimary).PixelsPerInch(); }
