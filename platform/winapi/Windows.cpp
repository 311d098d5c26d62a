/*
 * Keeps window classes, windows and posted messages in one process-wide table behind one mutex.
 * Creating a window copies the procedure of its class into the window's entry. Sending looks that
 * procedure up and calls it on the caller's thread, while posting queues the message under the
 * window's creating thread, where PeekMessageW finds it. The mutex is not recursive, so window
 * procedures are called only after it is released.
 */
#include "platform/winapi/Windows.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/winapi/Errors.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/Processes.h"

namespace {

struct TWindow {
  WNDPROC proc;
  HWND parent;
  LONG_PTR userData;
  std::thread::id thread;
  // Taken at creation, override included, and only reported to callers; the queue matches on the
  // thread member instead.
  DWORD threadId;
  DWORD style;
  RECT rect;  // in the parent's client coordinates for a child, else on the screen
};

// A queued message with the one thread that may take it.
struct TPosted {
  std::thread::id thread;
  MSG msg;
};

// Only A to Z are lowered, so "Main" and "MAIN" share one key. A nil name becomes the empty name,
// which RegisterClassW refuses to store.
std::u16string Folded(LPCWSTR aName) {
  std::u16string name = aName ? aName : u"";
  for (auto& c : name)
    if (c >= u'A' && c <= u'Z') c = c - u'A' + u'a';
  return name;
}

class TWindowTable {
 public:
  // Never destroyed: windows may still go while the process shuts down.
  static TWindowTable& Instance() {
    static auto* table = new TWindowTable;
    return *table;
  }

  // Guards all the members below.
  std::mutex lock;
  std::map<std::u16string, WNDPROC> classes;  // by folded name
  std::map<HWND, TWindow> windows;
  std::deque<TPosted> queue;
  uintptr_t lastHandle = 0x10000;
  ATOM lastAtom = 0xC000;

  // The caller must hold the lock for as long as it uses the pointer, since another thread could
  // otherwise erase the entry.
  TWindow* Find(HWND aWnd) {
    const auto it = windows.find(aWnd);
    return it == windows.end() ? nullptr : &it->second;
  }
};

BOOL InvalidWindow() {
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return 0;
}

}  // namespace

ATOM RegisterClassW(const WNDCLASSW* aWndClass) {
  if (!aWndClass || !aWndClass->lpfnWndProc || !aWndClass->lpszClassName || !*aWndClass->lpszClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  // emplace leaves an existing entry alone, so a duplicate name fails without replacing the first
  // procedure.
  if (!table.classes.emplace(Folded(aWndClass->lpszClassName), aWndClass->lpfnWndProc).second) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  return ++table.lastAtom;
}

// Windows of the class go on working, since each holds its own copy of the procedure.
BOOL UnregisterClassW(LPCWSTR aClassName, HINSTANCE) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  if (table.classes.erase(Folded(aClassName)) == 0) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return 0;
  }
  return 1;
}

HWND CreateWindowExW(DWORD aExStyle, LPCWSTR aClassName, LPCWSTR aWindowName, DWORD aStyle, int aX, int aY,
                     int aWidth, int aHeight, HWND aParent, HMENU aMenu, HINSTANCE aInstance, void* aParam) {
  auto& table = TWindowTable::Instance();
  HWND wnd;
  {
    // The lock ends with this block, because the WM_CREATE handler may call back into the table.
    std::lock_guard guard(table.lock);
    const auto cls = table.classes.find(Folded(aClassName));
    if (cls == table.classes.end()) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    if (aParent && !table.Find(aParent)) {
      InvalidWindow();
      return nullptr;
    }
    table.lastHandle += 4;
    wnd = reinterpret_cast<HWND>(table.lastHandle);
    table.windows.emplace(wnd, TWindow{cls->second, aParent, 0, std::this_thread::get_id(), GetCurrentThreadId(), aStyle,
                                       RECT{aX, aY, aX + aWidth, aY + aHeight}});
  }
  // The structure lists height before width and y before x.
  CREATESTRUCTW create{aParam, aInstance, aMenu, aParent, aHeight, aWidth, aY, aX, static_cast<LONG>(aStyle),
                       aWindowName, aClassName, aExStyle};
  // The entry already exists here, so the handler can use the handle, for example to set its user
  // data. On -1 the window also receives the destroy messages.
  if (SendMessageW(wnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(wnd);
    return nullptr;
  }
  return wnd;
}

BOOL DestroyWindow(HWND aWnd) {
  auto& table = TWindowTable::Instance();
  if (!IsWindow(aWnd)) return InvalidWindow();
  // The order matters to handlers: WM_DESTROY arrives while the children still exist, WM_NCDESTROY
  // after they are gone, and the entry is erased last so that the handle stays valid for both.
  SendMessageW(aWnd, WM_DESTROY, 0, 0);
  std::vector<HWND> children;
  {
    // The children are listed first because destroying one takes the lock and erases from the map
    // being walked. The parent alone counts here, not WS_CHILD.
    std::lock_guard guard(table.lock);
    for (const auto& [wnd, window] : table.windows)
      if (window.parent == aWnd) children.push_back(wnd);
  }
  for (HWND child : children) DestroyWindow(child);
  SendMessageW(aWnd, WM_NCDESTROY, 0, 0);
  std::lock_guard guard(table.lock);
  table.windows.erase(aWnd);
  std::erase_if(table.queue, [aWnd](const TPosted& p) { return p.msg.hwnd == aWnd; });
  return 1;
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
  // Nil is also the answer for a window without a parent; only an unknown handle sets the error.
  if (!window) InvalidWindow();
  return window ? window->parent : nullptr;
}

DWORD GetWindowThreadProcessId(HWND aWnd, DWORD* aProcessId) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const TWindow* window = table.Find(aWnd);
  if (!window) return InvalidWindow();
  if (aProcessId) *aProcessId = GetCurrentProcessId();
  return window->threadId;
}

LONG_PTR GetWindowLongPtrW(HWND aWnd, int aIndex) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const TWindow* window = table.Find(aWnd);
  if (!window) return InvalidWindow();
  switch (aIndex) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window->proc);
    case GWLP_USERDATA: return window->userData;
    case GWL_STYLE: return window->style;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
}

LONG_PTR SetWindowLongPtrW(HWND aWnd, int aIndex, LONG_PTR aNewLong) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  TWindow* window = table.Find(aWnd);
  if (!window) return InvalidWindow();
  switch (aIndex) {
    case GWLP_WNDPROC:
      // A nil procedure is refused with ERROR_INVALID_PARAMETER below, since SendMessageW calls
      // the stored one without testing it.
      if (!aNewLong) break;
      return reinterpret_cast<LONG_PTR>(std::exchange(window->proc, reinterpret_cast<WNDPROC>(aNewLong)));
    case GWLP_USERDATA: return std::exchange(window->userData, aNewLong);
    case GWL_STYLE: return std::exchange(window->style, static_cast<DWORD>(aNewLong));
  }
  SetLastError(aIndex == GWLP_WNDPROC ? ERROR_INVALID_PARAMETER : ERROR_INVALID_INDEX);
  return 0;
}

BOOL SetWindowPos(HWND aWnd, HWND, int aX, int aY, int aWidth, int aHeight, UINT aFlags) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  TWindow* window = table.Find(aWnd);
  if (!window) return InvalidWindow();
  RECT& rect = window->rect;
  // The rectangle stores edges, so a kept size has to be worked out from them: {10, 20, 110, 70}
  // moved to 0, 0 with SWP_NOSIZE becomes {0, 0, 100, 50}.
  if (aFlags & SWP_NOMOVE) {
    aX = rect.left;
    aY = rect.top;
  }
  if (aFlags & SWP_NOSIZE) {
    aWidth = rect.right - rect.left;
    aHeight = rect.bottom - rect.top;
  }
  rect = RECT{aX, aY, aX + aWidth, aY + aHeight};
  return TRUE;
}

namespace {

// With the table locked: the screen position of aWnd's client area.
bool ClientOrigin(TWindowTable& aTable, HWND aWnd, POINT& aOrigin) {
  aOrigin = POINT{0, 0};
  // Adds up the offsets to the screen: a child at 5, 5 inside a child at 10, 20 of a top window at
  // 100, 100 gives 115, 125.
  for (const TWindow* window = aTable.Find(aWnd); window;) {
    aOrigin.x += window->rect.left;
    aOrigin.y += window->rect.top;
    // A window without WS_CHILD is already placed on the screen, so its parent must not be added.
    if (!(window->style & WS_CHILD) || !window->parent) return true;
    window = aTable.Find(window->parent);
  }
  // Reached when a handle is not in the table: false if it is aWnd itself, true with the sum so
  // far if it is an ancestor.
  return aWnd && aTable.Find(aWnd);
}

// Moves aPoint by aWnd's client origin, forwards (aSign 1) or back (-1).
BOOL ShiftByClientOrigin(HWND aWnd, POINT* aPoint, int aSign) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  POINT origin{};
  // A nil point is reported with the same error as an unknown window.
  if (!aPoint || !ClientOrigin(table, aWnd, origin)) return InvalidWindow();
  aPoint->x += aSign * origin.x;
  aPoint->y += aSign * origin.y;
  return TRUE;
}

}  // namespace

BOOL ClientToScreen(HWND aWnd, POINT* aPoint) { return ShiftByClientOrigin(aWnd, aPoint, 1); }
BOOL ScreenToClient(HWND aWnd, POINT* aPoint) { return ShiftByClientOrigin(aWnd, aPoint, -1); }

BOOL GetWindowRect(HWND aWnd, RECT* aRect) {
  HWND parent = nullptr;
  RECT rect{};
  {
    auto& table = TWindowTable::Instance();
    // Released before ClientToScreen, which takes the same lock.
    std::lock_guard guard(table.lock);
    const TWindow* window = table.Find(aWnd);
    if (!window || !aRect) return InvalidWindow();
    rect = window->rect;
    if (window->style & WS_CHILD) parent = window->parent;
  }
  POINT origin{0, 0};
  // The parent may have gone since the lock was released; the call then fails and leaves *aRect
  // untouched.
  if (parent && !ClientToScreen(parent, &origin)) return FALSE;
  OffsetRect(&rect, origin.x, origin.y);
  *aRect = rect;
  return TRUE;
}

LRESULT DefWindowProcW(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM) {
  // The mask drops the low four bits, so 0xF032 counts as SC_MAXIMIZE too.
  if (aMsg == WM_SYSCOMMAND && (aWParam & 0xFFF0) == SC_MAXIMIZE) ShowWindow(aWnd, SW_SHOWMAXIMIZED);
  return 0;
}

LRESULT SendMessageW(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
  auto& table = TWindowTable::Instance();
  WNDPROC proc;
  {
    std::lock_guard guard(table.lock);
    const TWindow* window = table.Find(aWnd);
    if (!window) return InvalidWindow();
    // Only the procedure is taken out under the lock, so it is free to send messages or even
    // destroy its own window.
    proc = window->proc;
  }
  return proc(aWnd, aMsg, aWParam, aLParam);
}

BOOL PostMessageW(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  std::thread::id thread = std::this_thread::get_id();
  if (aWnd) {
    const TWindow* window = table.Find(aWnd);
    if (!window) return InvalidWindow();
    thread = window->thread;
  }
  table.queue.push_back({thread, MSG{aWnd, aMsg, aWParam, aLParam}});
  return 1;
}

BOOL PeekMessageW(MSG* aMsg, HWND aWnd, UINT aMsgFilterMin, UINT aMsgFilterMax, UINT aRemoveMsg) {
  if (!aMsg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  // A minimum of 0 with a nonzero maximum is still a real range.
  const bool anyMsg = aMsgFilterMin == 0 && aMsgFilterMax == 0;
  // The oldest match wins; messages passed over, other threads' among them, keep their place in
  // the queue.
  const auto it = std::find_if(table.queue.begin(), table.queue.end(), [&](const TPosted& p) {
    return p.thread == std::this_thread::get_id() && (!aWnd || p.msg.hwnd == aWnd) &&
           (anyMsg || (p.msg.message >= aMsgFilterMin && p.msg.message <= aMsgFilterMax));
  });
  if (it == table.queue.end()) return 0;
  *aMsg = it->msg;
  // Without PM_REMOVE the next call finds the same message again.
  if (aRemoveMsg & PM_REMOVE) table.queue.erase(it);
  return 1;
}

LRESULT DispatchMessageW(const MSG* aMsg) {
  // A message posted without a window has no procedure to go to.
  if (!aMsg || !aMsg->hwnd) return 0;
  return SendMessageW(aMsg->hwnd, aMsg->message, aMsg->wParam, aMsg->lParam);
}
