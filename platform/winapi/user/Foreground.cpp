#include "platform/winapi/user/Foreground.h"

#include <unistd.h>

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/winapi/Errors.h"
#include "platform/winapi/HookSlot.h"
#include "platform/winapi/Processes.h"

namespace {

struct TLayered {
  COLORREF Key;
  BYTE Alpha;
  DWORD Flags;
};

struct TShowState {
  bool Visible = false;
  bool Iconic = false;
  bool Zoomed = false;
  std::optional<TLayered> Layered;
};

struct TForeground {
  std::mutex Lock;
  HWND Foreground = nullptr;
  std::map<HWND, HWND> TopChild;  // by parent; nil: the top-level windows
  std::map<HWND, TShowState> Windows;
  std::set<std::pair<DWORD, DWORD>> Attached;  // the lower thread id first
  std::map<DWORD, TRACKMOUSEEVENT> Tracking;   // by thread
  DWORD LockTimeout = 200000;
  bool LockTimeoutReadFails = false;
};

// Never destroyed: windows may still go while the process shuts down.
TForeground& State() {
  static auto* state = new TForeground;
  return *state;
}

THookSlot<TSettingChangeSink>& SettingChangeSink() {
  static auto* sink = new THookSlot<TSettingChangeSink>;
  return *sink;
}

BOOL InvalidWindow() { return FailWith(ERROR_INVALID_WINDOW_HANDLE, FALSE); }

std::pair<DWORD, DWORD> ThreadPair(DWORD a, DWORD b) { return a < b ? std::pair(a, b) : std::pair(b, a); }

bool IsThreadOfProcess(DWORD aThreadId) {
  return aThreadId && access(("/proc/self/task/" + std::to_string(aThreadId)).c_str(), F_OK) == 0;
}

// With the state locked: whether the lock lets the calling thread take the foreground.
bool MayTakeForeground(const TForeground& aState) {
  if (aState.LockTimeout == 0 || !aState.Foreground || !IsWindow(aState.Foreground)) return true;
  const DWORD caller = GetCurrentThreadId();
  const DWORD owner = GetWindowThreadProcessId(aState.Foreground, nullptr);
  return owner == caller || aState.Attached.contains(ThreadPair(owner, caller));
}

bool ShowsMinimised(int aCmdShow) {
  return aCmdShow == SW_SHOWMINIMIZED || aCmdShow == SW_MINIMIZE || aCmdShow == SW_SHOWMINNOACTIVE ||
         aCmdShow == SW_FORCEMINIMIZE;
}

// The commands that show a window in its normal or maximised size.
bool ShowsRestored(int aCmdShow) {
  return aCmdShow == SW_SHOWNORMAL || aCmdShow == SW_SHOWMAXIMIZED || aCmdShow == SW_SHOWNOACTIVATE ||
         aCmdShow == SW_RESTORE || aCmdShow == SW_SHOWDEFAULT;
}

}  // namespace

HWND GetForegroundWindow() {
  TForeground& state = State();
  std::lock_guard guard(state.Lock);
  return state.Foreground && IsWindow(state.Foreground) ? state.Foreground : nullptr;
}

BOOL SetForegroundWindow(HWND aWnd) {
  if (!IsWindow(aWnd)) return InvalidWindow();
  TForeground& state = State();
  std::lock_guard guard(state.Lock);
  if (!MayTakeForeground(state)) return FALSE;
  state.Foreground = aWnd;
  return TRUE;
}

BOOL BringWindowToTop(HWND aWnd) {
  if (!IsWindow(aWnd)) return InvalidWindow();
  const HWND parent = GetParent(aWnd);
  TForeground& state = State();
  std::lock_guard guard(state.Lock);
  state.TopChild[parent] = aWnd;
  return TRUE;
}

HWND GetTopWindow(HWND aWnd) {
  if (aWnd && !IsWindow(aWnd)) return FailWith<HWND>(ERROR_INVALID_WINDOW_HANDLE, nullptr);
  TForeground& state = State();
  std::lock_guard guard(state.Lock);
  const auto found = state.TopChild.find(aWnd);
  return found != state.TopChild.end() && IsWindow(found->second) ? found->second : nullptr;
}

BOOL ShowWindow(HWND aWnd, int aCmdShow) {
  if (!IsWindow(aWnd)) return InvalidWindow();
  if (aCmdShow < SW_HIDE || aCmdShow > SW_FORCEMINIMIZE) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  TForeground& state = State();
  std::lock_guard guard(state.Lock);
  TShowState& window = state.Windows[aWnd];
  const bool wasVisible = std::exchange(window.Visible, aCmdShow != SW_HIDE);
  if (ShowsMinimised(aCmdShow)) window.Iconic = true;
  if (ShowsRestored(aCmdShow)) window.Iconic = false;
  if (ShowsMinimised(aCmdShow) || ShowsRestored(aCmdShow)) window.Zoomed = aCmdShow == SW_SHOWMAXIMIZED;
  return wasVisible;
}

namespace {

// One flag of how aWnd shows; false for a window that never showed.
BOOL ShowFlag(HWND aWnd, bool TShowState::*aFlag) {
  if (!IsWindow(aWnd)) return FALSE;
  TForeground& state = State();
  std::lock_guard guard(state.Lock);
  const auto found = state.Windows.find(aWnd);
  return found != state.Windows.end() && found->second.*aFlag;
}

}  // namespace

BOOL IsIconic(HWND aWnd) { return ShowFlag(aWnd, &TShowState::Iconic); }
BOOL IsZoomed(HWND aWnd) { return ShowFlag(aWnd, &TShowState::Zoomed); }

BOOL AttachThreadInput(DWORD aIdAttach, DWORD aIdAttachTo, BOOL aAttach) {
  if (aIdAttach == aIdAttachTo || !IsThreadOfProcess(aIdAttach) || !IsThreadOfProcess(aIdAttachTo))
    return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  TForeground& state = State();
  std::lock_guard guard(state.Lock);
  const auto pair = ThreadPair(aIdAttach, aIdAttachTo);
  if (aAttach) {
    state.Attached.insert(pair);
    return TRUE;
  }
  return state.Attached.erase(pair) ? TRUE : FailWith(ERROR_INVALID_PARAMETER, FALSE);
}

BOOL SystemParametersInfoW(UINT aAction, UINT, void* aParam, UINT aWinIni) {
  TForeground& state = State();
  std::unique_lock guard(state.Lock);
  switch (aAction) {
    case SPI_GETFOREGROUNDLOCKTIMEOUT:
      if (!aParam) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
      if (state.LockTimeoutReadFails) return FailWith(ERROR_ACCESS_DENIED, FALSE);
      *static_cast<DWORD*>(aParam) = state.LockTimeout;
      return TRUE;
    case SPI_SETFOREGROUNDLOCKTIMEOUT: {
      const auto value = static_cast<DWORD>(reinterpret_cast<uintptr_t>(aParam));
      state.LockTimeout = value;
      guard.unlock();
      if (const TSettingChangeSink sink = SettingChangeSink().Get()) sink(aAction, value, aWinIni);
      return TRUE;
    }
    default: return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  }
}

bool SetForegroundLockTimeoutReadFails(bool aFails) {
  TForeground& state = State();
  std::lock_guard guard(state.Lock);
  return std::exchange(state.LockTimeoutReadFails, aFails);
}

TSettingChangeSink SetSettingChangeSink(TSettingChangeSink aSink) {
  return SettingChangeSink().Exchange(std::move(aSink));
}

BOOL SetLayeredWindowAttributes(HWND aWnd, COLORREF aKey, BYTE aAlpha, DWORD aFlags) {
  if (!IsWindow(aWnd)) return InvalidWindow();
  if (aFlags & ~(LWA_COLORKEY | LWA_ALPHA)) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  TForeground& state = State();
  std::lock_guard guard(state.Lock);
  state.Windows[aWnd].Layered = TLayered{aKey, aAlpha, aFlags};
  return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND aWnd, COLORREF* aKey, BYTE* aAlpha, DWORD* aFlags) {
  if (!IsWindow(aWnd)) return InvalidWindow();
  TForeground& state = State();
  std::lock_guard guard(state.Lock);
  const auto found = state.Windows.find(aWnd);
  if (found == state.Windows.end() || !found->second.Layered) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  const TLayered& layered = *found->second.Layered;
  if (aKey) *aKey = layered.Key;
  if (aAlpha) *aAlpha = layered.Alpha;
  if (aFlags) *aFlags = layered.Flags;
  return TRUE;
}

BOOL _TrackMouseEvent(TRACKMOUSEEVENT* aEventTrack) {
  constexpr DWORD kKinds = TME_HOVER | TME_LEAVE | TME_NONCLIENT;
  if (!aEventTrack || aEventTrack->cbSize != sizeof(TRACKMOUSEEVENT)) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  const DWORD thread = GetCurrentThreadId();
  TForeground& state = State();
  std::lock_guard guard(state.Lock);
  const auto current = state.Tracking.find(thread);
  if (aEventTrack->dwFlags & TME_QUERY) {
    *aEventTrack = current != state.Tracking.end() && IsWindow(current->second.hwndTrack)
                       ? current->second
                       : TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), 0, nullptr, 0};
    return TRUE;
  }
  if (!IsWindow(aEventTrack->hwndTrack)) return InvalidWindow();
  if (aEventTrack->dwFlags & TME_CANCEL) {
    if (current != state.Tracking.end() && current->second.hwndTrack == aEventTrack->hwndTrack &&
        !(current->second.dwFlags &= ~(aEventTrack->dwFlags & kKinds)))
      state.Tracking.erase(current);
    return TRUE;
  }
  state.Tracking[thread] = TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), aEventTrack->dwFlags & kKinds,
                                           aEventTrack->hwndTrack, aEventTrack->dwHoverTime};
  return TRUE;
}
