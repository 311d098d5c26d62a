/*
 * Turns the display's events into window messages and answers queries about the mouse, the keys
 * and leave tracking. RouteDisplayEvent is the way in: mouse events pass through RouteMouse and
 * key events through RouteKey, which pick a target and post to it. Key state is held twice, since
 * an event is routed earlier than its message is taken: routing updates the table behind
 * GetAsyncKeyState, TakeInputMessage the one behind GetKeyState. The mouse's last window links
 * routing with TrackMouseEvent, as a leave is noticed by comparing it with the new one.
 */
#include "platform/winapi/user/Input.h"

#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/MessageQueue.h"
#include "platform/winapi/user/Metrics.h"
#include "platform/winapi/user/WindowPaint.h"
#include "platform/winapi/user/WindowTable.h"

namespace {

// Longest time between two presses that still makes a double click; exactly 500 ms counts.
constexpr DWORD kDoubleClickMs = 500;

struct TInputState {
  POINT cursor{0, 0};
  std::array<BYTE, 256> keys{};   // as the display reported them: 0x80 down
  std::array<BYTE, 256> taken{};  // as of the input messages taken from the queue: 0x80 down, 0x01 toggled
  HWND hover = nullptr;           // the window the mouse was last over
  // The last press, for double clicks.
  UINT lastPress = 0;
  // Handle for comparison only; ForgetWindowInput clears it so that a later window with the same
  // handle cannot complete an old double click.
  HWND lastPressWnd = nullptr;
  DWORD lastPressTime = 0;
  POINT lastPressPoint{0, 0};
};

// Read and written under the window table's lock.
TInputState& State() {
  static auto* state = new TInputState;
  return *state;
}

// A button's virtual key, which indexes the key tables, with the messages it produces.
struct TButtonMessages {
  WORD key;
  UINT down, up, doubleClick;
};

// Left doubles as the fallback, so events without a button of their own, such as moves, get a
// valid set too.
TButtonMessages MessagesOf(TMouseButton aButton) {
  switch (aButton) {
    case TMouseButton::Right: return {VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
    case TMouseButton::Middle: return {VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
    case TMouseButton::Left: break;
  }
  return {VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
}

bool Held(WORD aKey) { return (State().keys[aKey] & 0x80) != 0; }

// Builds the MK_ flags from the display's view of the keys, not from the messages taken so far.
WPARAM MouseKeys() {
  return (Held(VK_LBUTTON) ? MK_LBUTTON : 0) | (Held(VK_RBUTTON) ? MK_RBUTTON : 0) |
         (Held(VK_MBUTTON) ? MK_MBUTTON : 0) | (Held(VK_SHIFT) ? MK_SHIFT : 0) | (Held(VK_CONTROL) ? MK_CONTROL : 0);
}

void Post(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
  if (aWnd) PostMessageW(aWnd, aMsg, aWParam, aLParam);
}

// Posts the one WM_MOUSELEAVE that a thread asked for when the mouse is no longer over the
// window it tracks; that ends the thread's tracking.
void LeaveFor(HWND aNowOver) {
  auto& table = TWindowTable::Instance();
  std::vector<HWND> left;
  {
    // The handles are gathered under the lock and posted to after it is released.
    std::lock_guard guard(table.lock);
    const HWND previous = std::exchange(State().hover, aNowOver);
    // Moving within the same window is no leave, so tracking stays in place.
    if (previous == aNowOver) return;
    std::erase_if(table.tracking, [&](const auto& aTracking) {
      const TRACKMOUSEEVENT& track = aTracking.second;
      // Only trackings of the window just left that asked for a leave end here; the whole entry
      // goes, including any hover request in it.
      if (track.hwndTrack != previous || !(track.dwFlags & TME_LEAVE)) return false;
      left.push_back(previous);
      return true;
    });
  }
  for (HWND wnd : left) Post(wnd, WM_MOUSELEAVE, 0, 0);
}

bool IsDisabled(HWND aWnd) { return !IsWindowEnabled(aWnd); }

// Order matters here: position and leave tracking are brought up to date first, even if the event
// is then dropped for want of an enabled target. After that come the button state, WM_SETCURSOR,
// activation for a press, and last the posted message.
void RouteMouse(const TDisplayEvent& aEvent) {
  POINT screen{aEvent.x, aEvent.y};
  // Event coordinates are relative to the event's window, while capture and hit testing need a
  // screen point.
  ClientToScreen(aEvent.wnd, &screen);
  const HWND capture = GetCapture();
  HWND target = capture ? capture : WindowFromPoint(screen);
  {
    auto& table = TWindowTable::Instance();
    std::lock_guard guard(table.lock);
    State().cursor = screen;
  }
  LeaveFor(target);
  // A capturing window gets its input even while disabled; the test applies only to a window found
  // under the mouse.
  if (!target || (!capture && IsDisabled(target))) return;

  UINT message = WM_MOUSEMOVE;
  WPARAM wParam = 0;
  const TButtonMessages buttons = MessagesOf(aEvent.button);
  if (aEvent.kind == TDisplayEventKind::ButtonDown || aEvent.kind == TDisplayEventKind::ButtonUp) {
    const bool down = aEvent.kind == TDisplayEventKind::ButtonDown;
    {
      auto& table = TWindowTable::Instance();
      std::lock_guard guard(table.lock);
      // Set before MouseKeys runs, so a press reports its own button as held and a release does
      // not.
      State().keys[buttons.key] = down ? 0x80 : 0;
    }
    message = down ? buttons.down : buttons.up;
  } else if (aEvent.kind == TDisplayEventKind::Wheel) {
    message = WM_MOUSEWHEEL;
    // The delta goes in the high word as a signed 16-bit value: -120 becomes 0xFF88 and wParam
    // 0xFF880000.
    wParam = static_cast<WPARAM>(static_cast<WORD>(static_cast<int16_t>(aEvent.wheelDelta))) << 16;
  }
  if (!capture)
    SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                 MAKELPARAM(HTCLIENT, static_cast<WORD>(message)));
  if (message == buttons.down) {
    const HWND root = GetAncestor(target, GA_ROOT);
    // Done before the lock is taken, because activation sends messages and window procedures run
    // in it.
    if (root != GetActiveWindow()) SetActiveWindow(root);
    auto& table = TWindowTable::Instance();
    std::lock_guard guard(table.lock);
    TInputState& state = State();
    const DWORD now = GetTickCount();
    // Looked up only now: the messages sent above may have destroyed the target, and then the
    // press cannot become a double click.
    const TWindow* window = table.Find(target);
    // The unsigned subtraction survives the tick counter's wrap: from 0xFFFFFF00 to 0x64 is 0x164,
    // or 356 ms. The distance allowed is half the metric to each side, so a metric of 4 permits 2
    // pixels.
    const bool again = state.lastPress == message && state.lastPressWnd == target &&
                       now - state.lastPressTime <= kDoubleClickMs &&
                       std::abs(int64_t{screen.x} - state.lastPressPoint.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                       std::abs(int64_t{screen.y} - state.lastPressPoint.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    if (again && window && (window->cls.style & CS_DBLCLKS)) {
      message = buttons.doubleClick;
      // Clearing it makes a third quick press an ordinary one that may start a new double click.
      state.lastPress = 0;
    } else {
      state.lastPress = message;
      state.lastPressWnd = target;
      state.lastPressTime = now;
      state.lastPressPoint = screen;
    }
  }
  if (message != WM_MOUSEWHEEL) wParam = MouseKeys();
  POINT client = screen;
  ScreenToClient(target, &client);
  if (message == WM_MOUSEWHEEL) client = screen;  // the wheel's point is on the screen
  Post(target, message, wParam, PointToLParam(client.x, client.y));
}

// Records the key before looking for a target, so GetAsyncKeyState is right even when no window
// takes the message.
void RouteKey(const TDisplayEvent& aEvent) {
  const bool down = aEvent.kind == TDisplayEventKind::KeyDown;
  bool wasDown;
  bool alt;
  {
    auto& table = TWindowTable::Instance();
    std::lock_guard guard(table.lock);
    BYTE& key = State().keys[aEvent.key & 0xFF];
    wasDown = (key & 0x80) != 0;
    key = down ? 0x80 : 0;
    // Read after the update, so pressing Alt already counts as Alt held, while releasing it does
    // not; the VK_MENU test below keeps that release a system key.
    alt = Held(VK_MENU);
  }
  HWND target = GetFocus();
  // Without a focus window the active window gets the keys.
  if (!target) target = GetActiveWindow();
  if (!target || IsDisabled(target)) return;
  const bool system = alt || aEvent.key == VK_MENU || aEvent.key == VK_F10;
  const UINT message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  // The low bits hold the repeat count, always 1 here, because each display event posts its own
  // message.
  LPARAM lParam = 1;
  if (alt) lParam |= KF_ALTDOWN_BIT;
  // Tells the previous state: set for an auto-repeated press and also for the release of a key
  // that was down.
  if (wasDown) lParam |= KF_REPEAT_BIT;
  if (!down) lParam |= KF_UP_BIT;
  Post(target, message, aEvent.key, lParam);
}

}  // namespace

void RouteDisplayEvent(const TDisplayEvent& aEvent) {
  // Events for a window already gone are dropped, except keys, which go by focus, and the loss of
  // the display, which concerns no single window.
  if (!IsWindow(aEvent.wnd) && aEvent.kind != TDisplayEventKind::KeyDown && aEvent.kind != TDisplayEventKind::KeyUp &&
      aEvent.kind != TDisplayEventKind::Lost)
    return;
  switch (aEvent.kind) {
    // Without a display the thread's message loop ends.
    case TDisplayEventKind::Lost: PostQuitMessage(0); break;
    case TDisplayEventKind::MouseMove:
    case TDisplayEventKind::ButtonDown:
    case TDisplayEventKind::ButtonUp:
    case TDisplayEventKind::Wheel: RouteMouse(aEvent); break;
    case TDisplayEventKind::MouseLeave:
      // While a window holds the capture the mouse still belongs to it, so leaving the display
      // window ends no tracking.
      if (!GetCapture()) LeaveFor(nullptr);
      break;
    case TDisplayEventKind::KeyDown:
    case TDisplayEventKind::KeyUp: RouteKey(aEvent); break;
    case TDisplayEventKind::Focused:
      // The second test keeps an already active window from being activated again.
      if (IsWindowEnabled(aEvent.wnd) && GetActiveWindow() != aEvent.wnd) SetActiveWindow(aEvent.wnd);
      break;
    case TDisplayEventKind::Unfocused:
      // Another program took the keyboard; a window of this one taking it is active already.
      if (GetActiveWindow() == aEvent.wnd) SetActiveWindow(nullptr);
      break;
    case TDisplayEventKind::Exposed: PresentAgain(aEvent.wnd, aEvent.rect); break;
    case TDisplayEventKind::Close:
      // Posted as a command rather than destroying the window, so its procedure decides what
      // closing means; a disabled window, such as the owner of a modal box, ignores it.
      if (IsWindowEnabled(aEvent.wnd)) Post(aEvent.wnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case TDisplayEventKind::Configure: {
      // The event's rectangle is the client area; the window's styles grow it to the outer frame
      // that PlaceWindow takes.
      RECT rect = aEvent.rect;
      AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongPtrW(aEvent.wnd, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(GetWindowLongPtrW(aEvent.wnd, GWL_EXSTYLE)));
      PlaceWindow(aEvent.wnd, rect, false);
      break;
    }
  }
}

POINT CursorPosition() {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  return State().cursor;
}

// Drops the references to aWnd held here, including any thread's tracking of it, without posting
// WM_MOUSELEAVE.
void ForgetWindowInput(HWND aWnd) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  TInputState& state = State();
  if (state.hover == aWnd) state.hover = nullptr;
  if (state.lastPressWnd == aWnd) state.lastPressWnd = nullptr;
  std::erase_if(table.tracking, [aWnd](const auto& aTracking) { return aTracking.second.hwndTrack == aWnd; });
}

// Brings the GetKeyState table forward by one message; messages other than keys and buttons change
// nothing.
void TakeInputMessage(const MSG& aMsg) {
  WORD key = 0;
  bool down = false;
  switch (aMsg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: down = true; [[fallthrough]];
    case WM_KEYUP:
    case WM_SYSKEYUP: key = static_cast<WORD>(aMsg.wParam & 0xFF); break;
    case WM_LBUTTONDOWN:
    // A double-click message stands in place of the second press, so it must count as one or the
    // button would seem to be up.
    case WM_LBUTTONDBLCLK: down = true; [[fallthrough]];
    case WM_LBUTTONUP: key = VK_LBUTTON; break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: down = true; [[fallthrough]];
    case WM_RBUTTONUP: key = VK_RBUTTON; break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: down = true; [[fallthrough]];
    case WM_MBUTTONUP: key = VK_MBUTTON; break;
    default: return;
  }
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  BYTE& state = State().taken[key];
  const bool wasDown = (state & 0x80) != 0;
  // The toggle bit flips only when a key goes from up to down. From 0x00 a press gives 0x81, a
  // repeat keeps 0x81, the release leaves 0x01, and the next press gives 0x80.
  state = static_cast<BYTE>((down ? 0x80 : 0) | ((down && !wasDown) ? (state & 1) ^ 1 : state & 1));
}

SHORT GetKeyState(int aVirtKey) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const BYTE key = State().taken[static_cast<BYTE>(aVirtKey)];
  // Filling the upper byte makes the result negative while the key is down, so both a sign test
  // and a 0x8000 mask work: 0x81 gives 0xFF81.
  return static_cast<SHORT>(((key & 0x80) ? 0xFF80 : 0) | (key & 1));
}

SHORT GetAsyncKeyState(int aVirtKey) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  return static_cast<SHORT>(Held(static_cast<BYTE>(aVirtKey)) ? 0x8000 : 0);
}

BOOL GetCursorPos(POINT* aPoint) {
  if (!aPoint) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  *aPoint = CursorPosition();
  return TRUE;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* aEventTrack) {
  constexpr DWORD kKinds = TME_HOVER | TME_LEAVE | TME_NONCLIENT;
  if (!aEventTrack || aEventTrack->cbSize != sizeof(TRACKMOUSEEVENT)) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  const HWND capture = GetCapture();
  // Worked out before the lock below is taken, as CursorPosition takes that lock itself.
  const HWND over = capture ? capture : WindowFromPoint(CursorPosition());
  auto& table = TWindowTable::Instance();
  std::unique_lock guard(table.lock);
  const auto thread = std::this_thread::get_id();
  const auto current = table.tracking.find(thread);
  // A query ignores hwndTrack; with no tracking, or one whose window is gone, it answers an empty
  // structure with only the size set.
  if (aEventTrack->dwFlags & TME_QUERY) {
    *aEventTrack = current != table.tracking.end() && table.Find(current->second.hwndTrack)
                       ? current->second
                       : TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), 0, nullptr, 0};
    return TRUE;
  }
  const HWND wnd = aEventTrack->hwndTrack;
  if (!table.Find(wnd)) return InvalidWindow();
  if (aEventTrack->dwFlags & TME_CANCEL) {
    // Clears just the kinds named and removes the entry once none remain: 0x3 cancelled with
    // TME_LEAVE stays as 0x1. Cancelling for a window that is not tracked still succeeds.
    if (current != table.tracking.end() && current->second.hwndTrack == wnd &&
        !(current->second.dwFlags &= ~(aEventTrack->dwFlags & kKinds)))
      table.tracking.erase(current);
    return TRUE;
  }
  DWORD kinds = aEventTrack->dwFlags & kKinds;
  // The mouse is elsewhere, so no later move could leave wnd; the message is posted now and the
  // kind not stored.
  const bool leftAlready = (kinds & TME_LEAVE) && over != wnd;
  if (leftAlready) kinds &= ~TME_LEAVE;  // answered at once below
  if (kinds) {
    table.tracking[thread] = TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), kinds, wnd, aEventTrack->dwHoverTime};
    // LeaveFor compares against this window, so a stale value would make it miss the leave just
    // asked for.
    State().hover = over;
  } else if (current != table.tracking.end()) {
    // A request that leaves no kind to store still replaces the thread's earlier tracking, by
    // removing it.
    table.tracking.erase(current);
  }
  guard.unlock();
  if (leftAlready) Post(wnd, WM_MOUSELEAVE, 0, 0);
  return TRUE;
}

BOOL _TrackMouseEvent(TRACKMOUSEEVENT* aEventTrack) { return TrackMouseEvent(aEventTrack); }
