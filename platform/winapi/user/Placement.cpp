// Place, size, order, visibility and enabled state of windows (declared in user/Windows.h).
#include <algorithm>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/display/Display.h"
#include "platform/winapi/gdi/Regions.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/MessageQueue.h"
#include "platform/winapi/user/Monitors.h"
#include "platform/winapi/user/WindowPaint.h"
#include "platform/winapi/user/WindowTable.h"

namespace {

// The client area of a top-level window on the screen, where its display window stands.
RECT ClientOnScreen(TWindowTable& aTable, HWND aWnd) {
  const POINT origin = aTable.ClientOriginOnScreen(aWnd);
  return Moved(aTable.ClientRect(*aTable.Find(aWnd)), origin.x, origin.y);
}

// Puts a top-level window on the display the first time it is shown.
void EnsureOnDisplay(TWindowTable& aTable, HWND aWnd) {
  TWindow& window = *aTable.Find(aWnd);
  if (window.onDisplay || aTable.IsChild(window)) return;
  window.onDisplay = CurrentDisplay().Create(aWnd, ClientOnScreen(aTable, aWnd), window.title, window.style);
}

// Where a maximized window goes: its parent's client area, or the work area of its monitor.
RECT MaximizedRect(TWindowTable& aTable, HWND aWnd) {
  const TWindow& window = *aTable.Find(aWnd);
  if (aTable.IsChild(window)) return aTable.ClientRect(*aTable.Find(window.parent));
  MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
  GetMonitorInfoW(MonitorFromRect(&window.rect, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

WINDOWPOS PositionOf(HWND aWnd, const RECT& aRect, UINT aFlags) {
  const SIZE extent = SaturatedExtent(aRect);
  return WINDOWPOS{aWnd, nullptr, aRect.left, aRect.top, extent.cx, extent.cy, aFlags};
}

void Reorder(TWindowTable& aTable, HWND aWnd, HWND aInsertAfter) {
  auto& order = aTable.zOrder;
  std::erase(order, aWnd);
  if (aInsertAfter == HWND_BOTTOM) {
    order.insert(order.begin(), aWnd);
  } else {
    // Below aInsertAfter, or on top of everything.
    const auto after = std::find(order.begin(), order.end(), aInsertAfter);
    order.insert(aInsertAfter == HWND_TOP ? order.end() : after, aWnd);
  }
}

}  // namespace

void PlaceWindow(HWND aWnd, const RECT& aRect, bool aTellDisplay) {
  auto& table = TWindowTable::Instance();
  WINDOWPOS pos{};
  RECT old;
  HWND parent;
  bool child;
  bool shown;
  {
    std::lock_guard guard(table.lock);
    TWindow* window = table.Find(aWnd);
    if (!window || EqualRect(&window->rect, &aRect)) return;
    old = window->rect;
    window->rect = aRect;
    if (window->onDisplay && aTellDisplay) CurrentDisplay().Move(aWnd, ClientOnScreen(table, aWnd));
    const bool moved = old.left != aRect.left || old.top != aRect.top;
    const bool sized = int64_t{old.right} - old.left != int64_t{aRect.right} - aRect.left ||
                       int64_t{old.bottom} - old.top != int64_t{aRect.bottom} - aRect.top;
    pos = PositionOf(aWnd, aRect, SWP_NOZORDER | (moved ? 0u : SWP_NOMOVE) | (sized ? 0u : SWP_NOSIZE));
    parent = window->parent;
    child = table.IsChild(*window);
    shown = table.IsShown(aWnd);
  }
  if (shown) {
    if (child) InvalidateRect(parent, &old, TRUE);
    RedrawWindowFrame(aWnd);
  }
  SendMessageW(aWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

BOOL SetWindowPos(HWND aWnd, HWND aInsertAfter, int aX, int aY, int aWidth, int aHeight, UINT aFlags) {
  auto& table = TWindowTable::Instance();
  RECT rect;
  {
    std::lock_guard guard(table.lock);
    TWindow* window = table.Find(aWnd);
    if (!window) return InvalidWindow();
    rect = window->rect;
    if (!(aFlags & SWP_NOMOVE)) rect = Moved(rect, int64_t{aX} - rect.left, int64_t{aY} - rect.top);
    if (!(aFlags & SWP_NOSIZE)) {
      rect.right = SaturatedSum(rect.left, std::max(aWidth, 0));
      rect.bottom = SaturatedSum(rect.top, std::max(aHeight, 0));
    }
    if (!(aFlags & SWP_NOZORDER)) Reorder(table, aWnd, aInsertAfter);
  }
  if (aFlags & SWP_HIDEWINDOW) ShowWindow(aWnd, SW_HIDE);
  PlaceWindow(aWnd, rect, true);
  if (aFlags & SWP_FRAMECHANGED) {
    WINDOWPOS pos = PositionOf(aWnd, rect, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOZORDER);
    if (IsWindowVisible(aWnd)) RedrawWindowFrame(aWnd);
    SendMessageW(aWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  }
  if (aFlags & SWP_SHOWWINDOW) ShowWindow(aWnd, (aFlags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (!(aFlags & (SWP_NOZORDER | SWP_NOREDRAW)) && IsWindowVisible(aWnd)) RedrawWindowFrame(aWnd);
  return TRUE;
}

BOOL MoveWindow(HWND aWnd, int aX, int aY, int aWidth, int aHeight, BOOL aRepaint) {
  return SetWindowPos(aWnd, nullptr, aX, aY, aWidth, aHeight,
                      SWP_NOZORDER | SWP_NOACTIVATE | (aRepaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND aWnd) { return SetWindowPos(aWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL ShowWindow(HWND aWnd, int aCmdShow) {
  auto& table = TWindowTable::Instance();
  bool wasVisible;
  bool visible;
  bool child;
  bool iconic;
  bool place = false;
  RECT target{};
  RECT rect;
  HWND parent;
  {
    std::lock_guard guard(table.lock);
    TWindow* window = table.Find(aWnd);
    if (!window) return InvalidWindow();
    if (aCmdShow < SW_HIDE || aCmdShow > SW_FORCEMINIMIZE) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
    wasVisible = (window->style & WS_VISIBLE) != 0;
    const bool restored = !(window->style & (WS_MINIMIZE | WS_MAXIMIZE));
    switch (aCmdShow) {
      case SW_HIDE: window->style &= ~WS_VISIBLE; break;
      case SW_MINIMIZE:
      case SW_SHOWMINIMIZED:
      case SW_SHOWMINNOACTIVE:
      case SW_FORCEMINIMIZE:
        if (restored) window->normalRect = window->rect;
        window->style = (window->style & ~WS_MAXIMIZE) | WS_MINIMIZE | WS_VISIBLE;
        break;
      case SW_MAXIMIZE:
        if (restored) window->normalRect = window->rect;
        window->style = (window->style & ~WS_MINIMIZE) | WS_MAXIMIZE | WS_VISIBLE;
        target = MaximizedRect(table, aWnd);
        place = true;
        break;
      case SW_SHOWNORMAL:
      case SW_SHOWNOACTIVATE:
      case SW_RESTORE:
      case SW_SHOWDEFAULT:
        if (!restored) {
          target = window->normalRect;
          place = (window->style & WS_MAXIMIZE) != 0;
        }
        window->style = (window->style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | WS_VISIBLE;
        break;
      default: window->style |= WS_VISIBLE; break;
    }
    visible = (window->style & WS_VISIBLE) != 0;
    iconic = (window->style & WS_MINIMIZE) != 0;
    child = table.IsChild(*window);
    rect = window->rect;
    parent = window->parent;
    if (visible && !child) EnsureOnDisplay(table, aWnd);
    if (window->onDisplay) CurrentDisplay().Show(aWnd, visible && !iconic);
  }
  if (visible != wasVisible) SendMessageW(aWnd, WM_SHOWWINDOW, visible, 0);
  if (place) PlaceWindow(aWnd, target, true);
  if (visible) {
    RedrawWindowFrame(aWnd);
    const bool activate = aCmdShow != SW_SHOWNA && aCmdShow != SW_SHOWNOACTIVATE && !iconic;
    if (!child && activate && !wasVisible) SetActiveWindow(aWnd);
  } else if (wasVisible) {
    if (child) InvalidateRect(parent, &rect, TRUE);
    if (GetActiveWindow() == aWnd) SetActiveWindow(parent);
    const HWND focus = GetFocus();
    if (focus == aWnd || IsChild(aWnd, focus)) SetFocus(nullptr);
  }
  return wasVisible;
}

BOOL IsWindowVisible(HWND aWnd) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  return table.IsShown(aWnd);
}

namespace {

BOOL HasStyle(HWND aWnd, DWORD aStyle) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const TWindow* window = table.Find(aWnd);
  return window && (window->style & aStyle) != 0;
}

}  // namespace

BOOL IsIconic(HWND aWnd) { return HasStyle(aWnd, WS_MINIMIZE); }
BOOL IsZoomed(HWND aWnd) { return HasStyle(aWnd, WS_MAXIMIZE); }
BOOL IsWindowEnabled(HWND aWnd) { return IsWindow(aWnd) && !HasStyle(aWnd, WS_DISABLED); }

BOOL EnableWindow(HWND aWnd, BOOL aEnable) {
  auto& table = TWindowTable::Instance();
  bool wasDisabled;
  {
    std::lock_guard guard(table.lock);
    TWindow* window = table.Find(aWnd);
    if (!window) return InvalidWindow();
    wasDisabled = (window->style & WS_DISABLED) != 0;
    if (wasDisabled == !aEnable) return wasDisabled;
    window->style ^= WS_DISABLED;
  }
  if (!aEnable) {
    const HWND focus = GetFocus();
    if (focus == aWnd || IsChild(aWnd, focus)) SetFocus(nullptr);
    if (GetCapture() == aWnd) ReleaseCapture();
  }
  SendMessageW(aWnd, WM_ENABLE, aEnable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL GetWindowRect(HWND aWnd, RECT* aRect) {
  if (!aRect) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const TWindow* window = table.Find(aWnd);
  if (!window) return InvalidWindow();
  *aRect = window->rect;
  if (table.IsChild(*window)) {
    const POINT origin = table.ClientOriginOnScreen(window->parent);
    OffsetRect(aRect, origin.x, origin.y);
  }
  return TRUE;
}

BOOL GetClientRect(HWND aWnd, RECT* aRect) {
  if (!aRect) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const TWindow* window = table.Find(aWnd);
  if (!window) return InvalidWindow();
  *aRect = table.ClientRect(*window);
  return TRUE;
}

int MapWindowPoints(HWND aFrom, HWND aTo, POINT* aPoints, UINT aCount) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  if ((aFrom && !table.Find(aFrom)) || (aTo && !table.Find(aTo))) return InvalidWindow();
  const POINT from = aFrom ? table.ClientOriginOnScreen(aFrom) : POINT{0, 0};
  const POINT to = aTo ? table.ClientOriginOnScreen(aTo) : POINT{0, 0};
  const int64_t dx = int64_t{from.x} - to.x;
  const int64_t dy = int64_t{from.y} - to.y;
  for (UINT i = 0; aPoints && i < aCount; ++i)
    aPoints[i] = POINT{SaturatedSum(aPoints[i].x, dx), SaturatedSum(aPoints[i].y, dy)};
  return static_cast<int>(MAKELPARAM(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL ScreenToClient(HWND aWnd, POINT* aPoint) {
  if (!aPoint) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  if (!IsWindow(aWnd)) return InvalidWindow();
  MapWindowPoints(nullptr, aWnd, aPoint, 1);
  return TRUE;
}

BOOL ClientToScreen(HWND aWnd, POINT* aPoint) {
  if (!aPoint) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  if (!IsWindow(aWnd)) return InvalidWindow();
  MapWindowPoints(aWnd, nullptr, aPoint, 1);
  return TRUE;
}

namespace {

// The topmost visible window among aCandidates whose rectangle (and region) holds aPoint, given
// in their parent's client coordinates.
HWND TopmostAt(TWindowTable& aTable, const std::vector<HWND>& aCandidates, POINT aPoint) {
  for (auto it = aCandidates.rbegin(); it != aCandidates.rend(); ++it) {
    const TWindow& window = aTable.windows.at(*it);
    if (!(window.style & WS_VISIBLE) || (window.style & WS_MINIMIZE) || !PtInRect(&window.rect, aPoint)) continue;
    if (window.region && !PtInRegion(window.region, SaturatedSum(aPoint.x, -int64_t{window.rect.left}),
                                     SaturatedSum(aPoint.y, -int64_t{window.rect.top})))
      continue;
    return *it;
  }
  return nullptr;
}

}  // namespace

HWND WindowFromPoint(POINT aPoint) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  HWND found = TopmostAt(table, table.Children(nullptr), aPoint);
  if (!found || (table.windows.at(found).style & WS_DISABLED)) return found;
  for (;;) {
    const POINT origin = table.ClientOriginOnScreen(found);
    const POINT inside{SaturatedSum(aPoint.x, -int64_t{origin.x}), SaturatedSum(aPoint.y, -int64_t{origin.y})};
    HWND child = TopmostAt(table, table.Children(found), inside);
    if (!child || (table.windows.at(child).style & WS_DISABLED)) return found;
    found = child;
  }
}
