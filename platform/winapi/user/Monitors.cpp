#include "platform/winapi/user/Monitors.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/display/Display.h"
#include "platform/winapi/user/Windows.h"

namespace {

const TMonitorLayout kDefaultMonitor{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96};

struct TMonitorTable {
  std::mutex Lock;
  std::vector<TMonitorLayout> Monitors{kDefaultMonitor};
  uintptr_t Generation = 1;  // handles name the list they come from
  bool AskedDisplay = false;  // the chosen display was asked, or a list was set after the choice
};

// Never destroyed: monitors may still be asked for while the process shuts down.
TMonitorTable& Table() {
  static auto* table = new TMonitorTable;
  return *table;
}

constexpr uintptr_t kIndexBits = 8;

// With the table locked: aMonitors (at most as many as handles can name) in place of the list,
// which aMonitors answers.
void Replace(TMonitorTable& aTable, std::vector<TMonitorLayout>& aMonitors) {
  aMonitors.resize(std::min<size_t>(aMonitors.size(), (size_t{1} << kIndexBits) - 1));
  ++aTable.Generation;
  std::swap(aTable.Monitors, aMonitors);
}

// The table locked, with the monitors of the chosen display once there is one (if it has any).
std::unique_lock<std::mutex> Locked(TMonitorTable& aTable) {
  std::unique_lock guard(aTable.Lock);
  if (aTable.AskedDisplay) return guard;
  if (TDisplay* display = ChosenDisplay()) {
    aTable.AskedDisplay = true;
    if (auto monitors = display->Monitors(); !monitors.empty()) Replace(aTable, monitors);
  }
  return guard;
}

HMONITOR HandleOf(const TMonitorTable& aTable, size_t aIndex) {
  return reinterpret_cast<HMONITOR>((aTable.Generation << kIndexBits) | (aIndex + 1));
}

// With the table locked: the monitor that aMonitor names, or nil.
const TMonitorLayout* Find(const TMonitorTable& aTable, HMONITOR aMonitor) {
  const auto value = reinterpret_cast<uintptr_t>(aMonitor);
  const uintptr_t index = value & ((uintptr_t{1} << kIndexBits) - 1);
  if (value >> kIndexBits != aTable.Generation || index == 0 || index > aTable.Monitors.size()) return nullptr;
  return &aTable.Monitors[index - 1];
}

// A rectangle in 64 bits: the pixel of a point at the end of the 32-bit range still has its
// right and bottom edges.
struct TArea {
  int64_t left, top, right, bottom;
};

// Each side at most 2^32 - 1: the product fits 64 bits unsigned.
uint64_t Overlap(const TArea& aA, const RECT& aB) {
  const int64_t width = std::min<int64_t>(aA.right, aB.right) - std::max<int64_t>(aA.left, aB.left);
  const int64_t height = std::min<int64_t>(aA.bottom, aB.bottom) - std::max<int64_t>(aA.top, aB.top);
  return width > 0 && height > 0 ? static_cast<uint64_t>(width) * static_cast<uint64_t>(height) : 0;
}

// The square of the distance between two rectangles (0 when they touch or overlap); a double,
// as the square of 2^32 passes 64 bits.
double DistanceSquared(const TArea& aA, const RECT& aB) {
  const auto dx = static_cast<double>(std::max<int64_t>({0, aB.left - aA.right, aA.left - aB.right}));
  const auto dy = static_cast<double>(std::max<int64_t>({0, aB.top - aA.bottom, aA.top - aB.bottom}));
  return dx * dx + dy * dy;
}

HMONITOR FromArea(const TArea& aArea, DWORD aFlags) {
  TMonitorTable& table = Table();
  const auto guard = Locked(table);
  const auto& monitors = table.Monitors;
  size_t best = 0;
  uint64_t bestOverlap = 0;
  for (size_t i = 0; i < monitors.size(); ++i)
    if (const uint64_t overlap = Overlap(aArea, monitors[i].Bounds); overlap > bestOverlap) {
      best = i;
      bestOverlap = overlap;
    }
  if (bestOverlap > 0) return HandleOf(table, best);
  if (aFlags == MONITOR_DEFAULTTONULL) return nullptr;
  if (aFlags == MONITOR_DEFAULTTONEAREST) {
    double nearest = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < monitors.size(); ++i)
      if (const double distance = DistanceSquared(aArea, monitors[i].Bounds); distance < nearest) {
        best = i;
        nearest = distance;
      }
  }
  return HandleOf(table, best);
}

}  // namespace

HMONITOR MonitorFromPoint(POINT aPoint, DWORD aFlags) {
  return FromArea(TArea{aPoint.x, aPoint.y, int64_t{aPoint.x} + 1, int64_t{aPoint.y} + 1}, aFlags);
}

HMONITOR MonitorFromRect(const RECT* aRect, DWORD aFlags) {
  if (!aRect) return FailWith(ERROR_INVALID_PARAMETER, static_cast<HMONITOR>(nullptr));
  // An empty rectangle counts as the point of its top left corner.
  const TArea area{aRect->left, aRect->top, std::max(int64_t{aRect->right}, int64_t{aRect->left} + 1),
                   std::max(int64_t{aRect->bottom}, int64_t{aRect->top} + 1)};
  return FromArea(area, aFlags);
}

HMONITOR MonitorFromWindow(HWND aWnd, DWORD aFlags) {
  RECT rect{};
  if (!GetWindowRect(aWnd, &rect)) return nullptr;
  return MonitorFromRect(&rect, aFlags);
}

BOOL GetMonitorInfoW(HMONITOR aMonitor, MONITORINFO* aInfo) {
  if (!aInfo || aInfo->cbSize != sizeof(MONITORINFO)) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  TMonitorTable& table = Table();
  const auto guard = Locked(table);
  const TMonitorLayout* monitor = Find(table, aMonitor);
  if (!monitor) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  aInfo->rcMonitor = monitor->Bounds;
  aInfo->rcWork = monitor->WorkArea;
  aInfo->dwFlags = monitor == &table.Monitors.front() ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}

HRESULT GetDpiForMonitor(HMONITOR aMonitor, MONITOR_DPI_TYPE aDpiType, UINT* aDpiX, UINT* aDpiY) {
  if (!aDpiX || !aDpiY || aDpiType < MDT_EFFECTIVE_DPI || aDpiType > MDT_RAW_DPI) return E_INVALIDARG;
  TMonitorTable& table = Table();
  const auto guard = Locked(table);
  const TMonitorLayout* monitor = Find(table, aMonitor);
  if (!monitor) return E_INVALIDARG;
  *aDpiX = *aDpiY = monitor->PixelsPerInch;
  return S_OK;
}

BOOL EnumDisplayMonitors(void* aDC, const RECT* aClip, MONITORENUMPROC aCallback, LPARAM aData) {
  if (aDC || aClip || !aCallback) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  std::vector<std::pair<HMONITOR, RECT>> monitors;
  {
    TMonitorTable& table = Table();
    const auto guard = Locked(table);
    for (size_t i = 0; i < table.Monitors.size(); ++i) monitors.emplace_back(HandleOf(table, i), table.Monitors[i].Bounds);
  }
  for (auto& [monitor, rect] : monitors)
    if (!aCallback(monitor, nullptr, &rect, aData)) break;
  return TRUE;
}

std::vector<TMonitorLayout> SetMonitorLayouts(std::vector<TMonitorLayout> aMonitors) {
  if (aMonitors.empty()) aMonitors.push_back(kDefaultMonitor);
  TMonitorTable& table = Table();
  const auto guard = Locked(table);
  Replace(table, aMonitors);
  return aMonitors;
}
