/*
 * Keeps the process's windows and classes in one table and carries out the calls that create,
 * find, change, list and destroy them. CreateWindowExW enters a window before sending WM_CREATE,
 * and DestroyWindow removes it only after its last messages, its dependent windows and the state
 * other units hold for it are dealt with. Geometry, visibility and ancestry come from walking the
 * parent links, order from the z-order list. The table's lock is held for lookups and changes but
 * released before window procedures or callbacks run, since these may create or destroy windows
 * themselves.
 */
#include "platform/winapi/user/Windows.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/winapi/core/AsciiCase.h"
#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Processes.h"
#include "platform/winapi/display/Display.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/Input.h"
#include "platform/winapi/user/MessageQueue.h"
#include "platform/winapi/user/Metrics.h"
#include "platform/winapi/user/Timers.h"
#include "platform/winapi/user/VisualStyles.h"
#include "platform/winapi/user/WindowPaint.h"
#include "platform/winapi/user/WindowTable.h"

namespace {

// Classes are kept under this form of the name, so names that differ only in the case of ASCII
// letters are one class.
std::u16string Folded(LPCWSTR aName) { return AsciiLowered(aName ? aName : u""); }

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// Every window hears of visual styles switched on or off.
void SendThemeChanged() {
  auto& table = TWindowTable::Instance();
  std::unique_lock guard(table.lock);
  // Works on a copy, because a handler may create or destroy windows; those gone by their turn are
  // skipped.
  const std::vector<HWND> windows = table.zOrder;
  guard.unlock();
  for (HWND wnd : windows)
    if (IsWindow(wnd)) SendMessageW(wnd, WM_THEMECHANGED, 0, 0);
}

}  // namespace

TWindowTable& TWindowTable::Instance() {
  static auto* table = [] {
    // Installed with the table's creation, thus before the first window exists, so no window can
    // miss a change.
    SetThemeChangeNotifier(&SendThemeChanged);
    return new TWindowTable;
  }();
  return *table;
}

// The pointer stays good while other windows come and go, as map entries do not move, but only
// until this window is erased; use it under the lock.
TWindow* TWindowTable::Find(HWND aWnd) {
  const auto it = windows.find(aWnd);
  return it == windows.end() ? nullptr : &it->second;
}

HWND TWindowTable::Root(HWND aWnd) {
  // Stops at the first window without WS_CHILD, so owners are not followed. A handle that is not
  // in the table comes back unchanged.
  for (const TWindow* window = Find(aWnd); window && IsChild(*window); window = Find(window->parent))
    aWnd = window->parent;
  return aWnd;
}

std::vector<HWND> TWindowTable::Children(HWND aParent) {
  std::vector<HWND> children;
  for (HWND wnd : zOrder) {
    const TWindow& window = windows.at(wnd);
    // An owned top-level window has a parent too, so WS_CHILD decides: it is listed under nil, not
    // under its owner. Every handle in zOrder must also be in windows, or at() throws.
    if (aParent ? window.parent == aParent && IsChild(window) : !IsChild(window)) children.push_back(wnd);
  }
  return children;
}

RECT TWindowTable::ClientRect(const TWindow& aWindow) const {
  const RECT frame = FrameOf(aWindow);
  const RECT& rect = aWindow.rect;
  // Outer width less both frame sides: 100 to 300 with a frame of -2 and 2 gives 200 - 4 = 196.
  // Widening to 64 bits first keeps extreme rectangles from overflowing, and a frame larger than
  // the window gives 0.
  const LONG width = SaturatedSum(int64_t{rect.right} - rect.left, int64_t{frame.left} - frame.right);
  const LONG height = SaturatedSum(int64_t{rect.bottom} - rect.top, int64_t{frame.top} - frame.bottom);
  return RECT{0, 0, std::max<LONG>(width, 0), std::max<LONG>(height, 0)};
}

POINT TWindowTable::ClientOrigin(HWND aWnd, bool aOnScreen) {
  int64_t x = 0;
  int64_t y = 0;
  // Without aOnScreen the walk stops short of the top-level window's own offset. A child at offset
  // 22 in a window whose client area starts at 58 gives 22 in the root and 80 on the screen.
  for (const TWindow* window = Find(aWnd); window && (aOnScreen || IsChild(*window));
       window = IsChild(*window) ? Find(window->parent) : nullptr) {
    const POINT offset = ClientOffset(*window);
    x += offset.x;
    y += offset.y;
  }
  return POINT{SaturatedSum(x, 0), SaturatedSum(y, 0)};
}

bool TWindowTable::IsShown(HWND aWnd) {
  // The walk ends at the top-level window, so a hidden owner does not make a window count as
  // hidden.
  for (const TWindow* window = Find(aWnd); window; window = IsChild(*window) ? Find(window->parent) : nullptr)
    if (!(window->style & WS_VISIBLE)) return false;
  return Find(aWnd) != nullptr;
}

RECT FrameOf(const TWindow& aWindow) {
  RECT frame{0, 0, 0, 0};
  // Growing an empty rectangle leaves just the frame: a border 2 wide all round gives (-2,-2,2,2).
  AdjustWindowRectEx(&frame, aWindow.style, FALSE, aWindow.exStyle);
  return frame;
}

POINT ClientOffset(const TWindow& aWindow) {
  const RECT frame = FrameOf(aWindow);
  return POINT{SaturatedSum(aWindow.rect.left, -int64_t{frame.left}),
               SaturatedSum(aWindow.rect.top, -int64_t{frame.top})};
}

BOOL InvalidWindow() { return FailWith(ERROR_INVALID_WINDOW_HANDLE, FALSE); }

ATOM RegisterClassW(const WNDCLASSW* aWndClass) {
  if (!aWndClass || !aWndClass->lpfnWndProc || !aWndClass->lpszClassName || !*aWndClass->lpszClassName)
    return FailWith<ATOM>(ERROR_INVALID_PARAMETER, 0);
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const TWindowClass cls{aWndClass->style, aWndClass->lpfnWndProc, aWndClass->hCursor, aWndClass->hbrBackground};
  // emplace leaves an existing class as it is, so a second registration fails and changes nothing.
  if (!table.classes.emplace(Folded(aWndClass->lpszClassName), cls).second)
    return FailWith<ATOM>(ERROR_CLASS_ALREADY_EXISTS, 0);
  return ++table.lastAtom;
}

BOOL UnregisterClassW(LPCWSTR aClassName, HINSTANCE) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  // Windows of the class carry their own copy of it and go on working.
  if (table.classes.erase(Folded(aClassName)) == 0) return FailWith(ERROR_CANNOT_FIND_WND_CLASS, FALSE);
  return TRUE;
}

HWND CreateWindowExW(DWORD aExStyle, LPCWSTR aClassName, LPCWSTR aWindowName, DWORD aStyle, int aX, int aY,
                     int aWidth, int aHeight, HWND aParent, HMENU aMenu, HINSTANCE aInstance, void* aParam) {
  auto& table = TWindowTable::Instance();
  HWND wnd;
  {
    std::lock_guard guard(table.lock);
    const auto cls = table.classes.find(Folded(aClassName));
    if (cls == table.classes.end()) return FailWith<HWND>(ERROR_CANNOT_FIND_WND_CLASS, nullptr);
    if (aParent && !table.Find(aParent)) return FailWith<HWND>(ERROR_INVALID_WINDOW_HANDLE, nullptr);
    if ((aStyle & WS_CHILD) && !aParent) return FailWith<HWND>(ERROR_INVALID_PARAMETER, nullptr);
    // A default x sets y as well, whatever was passed for it; the width does the same for the
    // height.
    if (aX == CW_USEDEFAULT) aX = aY = 0;
    if (aWidth == CW_USEDEFAULT) {
      aWidth = kDefaultWidth;
      aHeight = kDefaultHeight;
    }
    // Handles count up and are not taken back from destroyed windows, so an old handle does not
    // come to name a new window.
    table.lastHandle += 4;
    wnd = reinterpret_cast<HWND>(table.lastHandle);
    // The window starts hidden even if WS_VISIBLE was asked for; ShowWindow sets that right at the
    // end, once WM_CREATE has been handled. A negative width or height counts as 0.
    TWindow window{.cls = cls->second,
                   .className = cls->first,
                   .proc = cls->second.proc,
                   .parent = aParent,
                   .style = aStyle & ~WS_VISIBLE,
                   .exStyle = aExStyle,
                   .rect = RECT{aX, aY, SaturatedSum(aX, std::max(aWidth, 0)), SaturatedSum(aY, std::max(aHeight, 0))},
                   .title = aWindowName ? aWindowName : u"",
                   .thread = std::this_thread::get_id(),
                   .threadId = GetCurrentThreadId()};
    // For a child the menu argument is its identifier; a top-level window keeps 0.
    if (aStyle & WS_CHILD) window.id = reinterpret_cast<LONG_PTR>(aMenu);
    table.windows.emplace(wnd, std::move(window));
    table.zOrder.push_back(wnd);
  }
  CREATESTRUCTW create{aParam, aInstance, aMenu, aParent, aHeight, aWidth, aY, aX, static_cast<LONG>(aStyle),
                       aWindowName, aClassName, aExStyle};
  // Sent without the lock and with the window already in the table, so the handler can use the
  // handle. An answer of -1 refuses the window, which then goes through the full DestroyWindow.
  if (SendMessageW(wnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(wnd);
    return nullptr;
  }
  if (aStyle & WS_VISIBLE) ShowWindow(wnd, SW_SHOW);
  return wnd;
}

BOOL DestroyWindow(HWND aWnd) {
  auto& table = TWindowTable::Instance();
  if (!IsWindow(aWnd)) return InvalidWindow();
  // Hidden first, while the window and its children are still complete.
  if (IsWindowVisible(aWnd)) ShowWindow(aWnd, SW_HIDE);
  SendMessageW(aWnd, WM_DESTROY, 0, 0);
  std::vector<HWND> children;
  {
    std::lock_guard guard(table.lock);
    // Takes in owned top-level windows as well as children, since both name aWnd as parent. They
    // are collected first because destroying them changes the map.
    for (const auto& [wnd, window] : table.windows)
      if (window.parent == aWnd) children.push_back(wnd);
  }
  for (HWND child : children) DestroyWindow(child);
  SendMessageW(aWnd, WM_NCDESTROY, 0, 0);
  // These need the entry still in the table: ForgetWindowPaint, for one, finds the region to
  // delete through it.
  ForgetWindowInput(aWnd);
  ForgetWindowFocus(aWnd);
  KillWindowTimers(aWnd);
  ForgetWindowPaint(aWnd);
  std::lock_guard guard(table.lock);
  if (table.Find(aWnd)->onDisplay) CurrentDisplay().Destroy(aWnd);
  table.windows.erase(aWnd);
  std::erase(table.zOrder, aWnd);
  // Messages still posted to the window are dropped, so none is taken from the queue for a handle
  // that is gone.
  std::erase_if(table.queue, [aWnd](const TPosted& p) { return p.msg.hwnd == aWnd; });
  return TRUE;
}

BOOL IsWindow(HWND aWnd) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  return table.Find(aWnd) != nullptr;
}

HWND GetParent(HWND aWnd) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const TWindow* window = table.Find(aWnd);
  if (!window) InvalidWindow();
  // A top-level window answers its owner here, while GetAncestor with GA_PARENT answers nil for
  // it.
  return window ? window->parent : nullptr;
}

BOOL IsChild(HWND aParent, HWND aWnd) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  // Only WS_CHILD links count, so an owned window is no child of its owner, and no window is a
  // child of itself.
  for (const TWindow* window = table.Find(aWnd); window && table.IsChild(*window);
       window = table.Find(window->parent))
    if (window->parent == aParent) return TRUE;
  return FALSE;
}

HWND GetAncestor(HWND aWnd, UINT aFlags) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const TWindow* window = table.Find(aWnd);
  if (!window) return FailWith<HWND>(ERROR_INVALID_WINDOW_HANDLE, nullptr);
  if (aFlags == GA_PARENT) return table.IsChild(*window) ? window->parent : nullptr;
  // Any flag other than GA_PARENT answers the top-level window.
  return table.Root(aWnd);
}

LONG_PTR GetWindowLongPtrW(HWND aWnd, int aIndex) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const TWindow* window = table.Find(aWnd);
  if (!window) return InvalidWindow();
  switch (aIndex) {
    case GWL_STYLE: return static_cast<LONG_PTR>(window->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(window->exStyle);
    case GWLP_ID: return window->id;
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(window->parent);
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window->proc);
    case GWLP_USERDATA: return window->userData;
    default: return FailWith<LONG_PTR>(ERROR_INVALID_INDEX, 0);
  }
}

LONG_PTR SetWindowLongPtrW(HWND aWnd, int aIndex, LONG_PTR aNewLong) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  TWindow* window = table.Find(aWnd);
  if (!window) return InvalidWindow();
  // These two bits keep their present state whatever aNewLong holds: a hidden window given a style
  // with WS_VISIBLE stays hidden.
  constexpr DWORD kKept = WS_VISIBLE | WS_DISABLED;
  switch (aIndex) {
    case GWL_STYLE: {
      const DWORD style = (static_cast<DWORD>(aNewLong) & ~kKept) | (window->style & kKept);
      return static_cast<LONG_PTR>(std::exchange(window->style, style));
    }
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(std::exchange(window->exStyle, static_cast<DWORD>(aNewLong)));
    case GWLP_ID: return std::exchange(window->id, aNewLong);
    case GWLP_WNDPROC:
      // Without a procedure the window could not take messages, so nil is refused and the old one
      // stays.
      if (!aNewLong) return FailWith<LONG_PTR>(ERROR_INVALID_PARAMETER, 0);
      return reinterpret_cast<LONG_PTR>(std::exchange(window->proc, reinterpret_cast<WNDPROC>(aNewLong)));
    // The former value may itself be 0, as it is at first, so 0 alone does not tell a caller that
    // the call failed.
    case GWLP_USERDATA: return std::exchange(window->userData, aNewLong);
    default: return FailWith<LONG_PTR>(ERROR_INVALID_INDEX, 0);
  }
}

BOOL SetWindowTextW(HWND aWnd, LPCWSTR aString) {
  auto& table = TWindowTable::Instance();
  {
    std::lock_guard guard(table.lock);
    TWindow* window = table.Find(aWnd);
    if (!window) return InvalidWindow();
    window->title = aString ? aString : u"";
    if (window->onDisplay) CurrentDisplay().SetTitle(aWnd, window->title);
  }
  // The frame is redrawn after the lock is released, and only for a visible window.
  if (IsWindowVisible(aWnd)) RedrawWindowFrame(aWnd);
  return TRUE;
}

int GetWindowTextW(HWND aWnd, LPWSTR aString, int aMaxCount) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const TWindow* window = table.Find(aWnd);
  if (!window) return InvalidWindow();
  if (!aString || aMaxCount <= 0) return 0;
  // One place is kept for the closing zero: with aMaxCount 5 the title "Window" is copied as
  // "Wind", and with 1 only the zero is written.
  const size_t count = std::min(window->title.size(), static_cast<size_t>(aMaxCount - 1));
  std::copy_n(window->title.begin(), count, aString);
  aString[count] = 0;
  return static_cast<int>(count);
}

int GetWindowTextLengthW(HWND aWnd) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const TWindow* window = table.Find(aWnd);
  if (!window) return InvalidWindow();
  // Counts UTF-16 units without the closing zero, so a buffer needs one more.
  return static_cast<int>(window->title.size());
}

HWND FindWindowW(LPCWSTR aClassName, LPCWSTR aWindowName) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const auto topLevel = table.Children(nullptr);
  // Children lists bottom first, so going backwards finds the topmost match. The title must match
  // exactly, the class regardless of ASCII case, and nil matches anything.
  for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it) {
    const TWindow& window = table.windows.at(*it);
    if ((!aClassName || SameAsciiText(window.className, aClassName)) && (!aWindowName || window.title == aWindowName))
      return *it;
  }
  return nullptr;
}

namespace {

// Calls aEnumFunc for aWindows in order, without the lock held, until it answers FALSE.
BOOL EnumInOrder(const std::vector<HWND>& aWindows, WNDENUMPROC aEnumFunc, LPARAM aLParam) {
  if (!aEnumFunc) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  // A callback may destroy windows later in the list, so each is checked first. Stopping early
  // still answers TRUE.
  for (HWND wnd : aWindows)
    if (IsWindow(wnd) && !aEnumFunc(wnd, aLParam)) break;
  return TRUE;
}

// The descendants of aParent, each child (top first) followed by its own descendants.
void CollectDescendants(TWindowTable& aTable, HWND aParent, std::vector<HWND>& aOut) {
  const auto children = aTable.Children(aParent);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    aOut.push_back(*it);
    CollectDescendants(aTable, *it, aOut);
  }
}

}  // namespace

BOOL EnumWindows(WNDENUMPROC aEnumFunc, LPARAM aLParam) {
  auto& table = TWindowTable::Instance();
  std::unique_lock guard(table.lock);
  auto windows = table.Children(nullptr);
  guard.unlock();
  // Turned round so that the topmost window is reported first.
  std::reverse(windows.begin(), windows.end());
  return EnumInOrder(windows, aEnumFunc, aLParam);
}

BOOL EnumChildWindows(HWND aParent, WNDENUMPROC aEnumFunc, LPARAM aLParam) {
  auto& table = TWindowTable::Instance();
  std::unique_lock guard(table.lock);
  if (!table.Find(aParent)) return InvalidWindow();
  std::vector<HWND> windows;
  CollectDescendants(table, aParent, windows);
  // The list is complete by now; the lock must go before the callbacks run, or other threads would
  // wait on them.
  guard.unlock();
  return EnumInOrder(windows, aEnumFunc, aLParam);
}

DWORD GetWindowThreadProcessId(HWND aWnd, DWORD* aProcessId) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const TWindow* window = table.Find(aWnd);
  if (!window) return InvalidWindow();
  // Every window in the table belongs to this process, so its own identifier is the answer.
  if (aProcessId) *aProcessId = GetCurrentProcessId();
  return window->threadId;
}
