#pragma once
// The display monitors: each with its rectangle on the screen, its work area and its pixels per
// inch. One monitor of 1920 x 1080 pixels at 96 pixels per inch until the display that is chosen
// has monitors of its own (asked for at the first use after the choice) or a test sets the list;
// the first monitor of the list is the primary one.
#include <vector>

#include "platform/winapi/core/WinTypes.h"
#include "platform/winapi/display/MonitorLayout.h"
#include "platform/winapi/gdi/Rects.h"

struct HMONITOR__;
using HMONITOR = HMONITOR__*;

constexpr DWORD MONITOR_DEFAULTTONULL = 0;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;

constexpr DWORD MONITORINFOF_PRIMARY = 1;

struct MONITORINFO {
  DWORD cbSize;
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags;
};

// The monitor that holds aPoint, else by aFlags: none, the primary one or the nearest one.
HMONITOR MonitorFromPoint(POINT aPoint, DWORD aFlags);
// The monitor that holds the largest part of aRect, else by aFlags as MonitorFromPoint.
HMONITOR MonitorFromRect(const RECT* aRect, DWORD aFlags);
// The monitor of the window's rectangle on the screen; nil for a window that does not exist.
HMONITOR MonitorFromWindow(HWND aWnd, DWORD aFlags);
// aInfo's cbSize must be that of the record.
BOOL GetMonitorInfoW(HMONITOR aMonitor, MONITORINFO* aInfo);

enum MONITOR_DPI_TYPE { MDT_EFFECTIVE_DPI = 0, MDT_ANGULAR_DPI = 1, MDT_RAW_DPI = 2 };
// The monitor's pixels per inch, the same across and down.
HRESULT GetDpiForMonitor(HMONITOR aMonitor, MONITOR_DPI_TYPE aDpiType, UINT* aDpiX, UINT* aDpiY);

using MONITORENUMPROC = BOOL (*)(HMONITOR aMonitor, void* aDC, RECT* aRect, LPARAM aData);
// Calls aCallback for every monitor in order until it answers FALSE. Device contexts and a
// clipping rectangle are not supported (both must be nil).
BOOL EnumDisplayMonitors(void* aDC, const RECT* aClip, MONITORENUMPROC aCallback, LPARAM aData);

// Replaces the monitors (empty: the one default monitor) and answers the list it replaces.
// Handles of the replaced monitors are no longer valid.
std::vector<TMonitorLayout> SetMonitorLayouts(std::vector<TMonitorLayout> aMonitors);
