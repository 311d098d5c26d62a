#include "platform/winapi/user/Foreground.h"

#include <unistd.h>

#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/HookSlot.h"
#include "platform/winapi/core/Processes.h"
#include "platform/winapi/display/Display.h"
#include "platform/winapi/user/MessageQueue.h"
#include "platform/winapi/user/WindowTable.h"

namespace {

struct TInputWindows {
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND foreground = nullptr;
  HWND capture = nullptr;
  std::set<std::pair<DWORD, DWORD>> attached;  // the lower thread id first
  DWORD lockTimeout = 200000;
  bool lockTimeoutReadFails = false;
};

// Read and written under the window table's lock.
TInputWindows& Current() {
  static auto* windows = new TInputWindows;
  return *windows;
}

template <class F>
auto Locked(F aJob) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  return aJob(table, Current());
}

THookSlot<TSettingChangeSink>& SettingChangeSink() {
  static auto* sink = new THookSlot<TSettingChangeSink>;
  return *sink;
}

std::pair<DWORD, DWORD> ThreadPair(DWORD a, DWORD b) { return a < b ? std::pair(a, b) : std::pair(b, a); }

bool IsThreadOfProcess(DWORD aThreadId) {
  return aThreadId && access(("/proc/self/task/" + std::to_string(aThreadId)).c_str(), F_OK) == 0;
}

// With the table locked: whether the lock lets the calling thread take the foreground.
bool MayTakeForeground(TWindowTable& aTable, const TInputWindows& aInput) {
  const TWindow* foreground = aTable.Find(aInput.foreground);
  if (aInput.lockTimeout == 0 || !foreground) return true;
  const DWORD caller = GetCurrentThreadId();
  return foreground->threadId == caller || aInput.attached.contains(ThreadPair(foreground->threadId, caller));
}

}  // namespace

HWND SetFocus(HWND aWnd) {
  if (aWnd && !IsWindow(aWnd)) return FailWith<HWND>(ERROR_INVALID_WINDOW_HANDLE, nullptr);
  if (aWnd && !IsWindowEnabled(aWnd)) return nullptr;
  const HWND root = aWnd ? GetAncestor(aWnd, GA_ROOT) : nullptr;
  if (root && root != GetActiveWindow()) SetActiveWindow(root);
  const HWND previous = Locked([&](TWindowTable&, TInputWindows& aInput) { return std::exchange(aInput.focus, aWnd); });
  if (previous == aWnd) return previous;
  if (previous && IsWindow(previous)) SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(aWnd), 0);
  if (aWnd && IsWindow(aWnd)) SendMessageW(aWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

HWND GetFocus() {
  return Locked([](TWindowTable&, TInputWindows& aInput) { return aInput.focus; });
}

HWND SetActiveWindow(HWND aWnd) {
  if (aWnd && !IsWindow(aWnd)) return FailWith<HWND>(ERROR_INVALID_WINDOW_HANDLE, nullptr);
  const HWND root = aWnd ? GetAncestor(aWnd, GA_ROOT) : nullptr;
  const HWND previous = Locked([&](TWindowTable& aTable, TInputWindows& aInput) {
    const HWND before = std::exchange(aInput.active, root);
    if (root) {
      aInput.foreground = root;
      if (before != root && aTable.Find(root)->onDisplay) CurrentDisplay().Activate(root);
    }
    return before;
  });
  if (previous == root) return previous;
  if (previous && IsWindow(previous)) SendMessageW(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(root));
  if (root) {
    SendMessageW(root, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
    const HWND focus = GetFocus();
    if (GetActiveWindow() == root && focus != root && !IsChild(root, focus)) SetFocus(root);
  } else {
    SetFocus(nullptr);
  }
  return previous;
}

HWND GetActiveWindow() {
  return Locked([](TWindowTable&, TInputWindows& aInput) { return aInput.active; });
}

HWND GetForegroundWindow() {
  return Locked([](TWindowTable&, TInputWindows& aInput) { return aInput.foreground; });
}

BOOL SetForegroundWindow(HWND aWnd) {
  if (!IsWindow(aWnd)) return InvalidWindow();
  if (!Locked([](TWindowTable& aTable, TInputWindows& aInput) { return MayTakeForeground(aTable, aInput); }))
    return FALSE;
  SetActiveWindow(aWnd);
  Locked([&](TWindowTable&, TInputWindows& aInput) { return aInput.foreground = aWnd; });
  return TRUE;
}

HWND SetCapture(HWND aWnd) {
  if (aWnd && !IsWindow(aWnd)) return FailWith<HWND>(ERROR_INVALID_WINDOW_HANDLE, nullptr);
  const HWND previous =
      Locked([&](TWindowTable&, TInputWindows& aInput) { return std::exchange(aInput.capture, aWnd); });
  if (previous && previous != aWnd && IsWindow(previous))
    SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(aWnd));
  return previous;
}

BOOL ReleaseCapture() {
  SetCapture(nullptr);
  return TRUE;
}

HWND GetCapture() {
  return Locked([](TWindowTable&, TInputWindows& aInput) { return aInput.capture; });
}

BOOL AttachThreadInput(DWORD aIdAttach, DWORD aIdAttachTo, BOOL aAttach) {
  if (aIdAttach == aIdAttachTo || !IsThreadOfProcess(aIdAttach) || !IsThreadOfProcess(aIdAttachTo))
    return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  return Locked([&](TWindowTable&, TInputWindows& aInput) {
    const auto pair = ThreadPair(aIdAttach, aIdAttachTo);
    if (aAttach) {
      aInput.attached.insert(pair);
      return TRUE;
    }
    return aInput.attached.erase(pair) ? TRUE : FailWith(ERROR_INVALID_PARAMETER, FALSE);
  });
}

HWND GetTopWindow(HWND aWnd) {
  return Locked([&](TWindowTable& aTable, TInputWindows&) -> HWND {
    if (aWnd && !aTable.Find(aWnd)) return FailWith<HWND>(ERROR_INVALID_WINDOW_HANDLE, nullptr);
    const auto children = aTable.Children(aWnd);
    return children.empty() ? nullptr : children.back();
  });
}

BOOL SystemParametersInfoW(UINT aAction, UINT, void* aParam, UINT aWinIni) {
  switch (aAction) {
    case SPI_GETFOREGROUNDLOCKTIMEOUT:
      return Locked([&](TWindowTable&, TInputWindows& aInput) {
        if (!aParam) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
        if (aInput.lockTimeoutReadFails) return FailWith(ERROR_ACCESS_DENIED, FALSE);
        *static_cast<DWORD*>(aParam) = aInput.lockTimeout;
        return TRUE;
      });
    case SPI_SETFOREGROUNDLOCKTIMEOUT: {
      const auto value = static_cast<DWORD>(reinterpret_cast<uintptr_t>(aParam));
      Locked([&](TWindowTable&, TInputWindows& aInput) { return aInput.lockTimeout = value; });
      if (const TSettingChangeSink sink = SettingChangeSink().Get()) sink(aAction, value, aWinIni);
      return TRUE;
    }
    default: return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  }
}

bool SetForegroundLockTimeoutReadFails(bool aFails) {
  return Locked(
      [&](TWindowTable&, TInputWindows& aInput) { return std::exchange(aInput.lockTimeoutReadFails, aFails); });
}

TSettingChangeSink SetSettingChangeSink(TSettingChangeSink aSink) {
  return SettingChangeSink().Exchange(std::move(aSink));
}

BOOL SetLayeredWindowAttributes(HWND aWnd, COLORREF aKey, BYTE aAlpha, DWORD aFlags) {
  return Locked([&](TWindowTable& aTable, TInputWindows&) {
    TWindow* window = aTable.Find(aWnd);
    if (!window) return InvalidWindow();
    if (aFlags & ~(LWA_COLORKEY | LWA_ALPHA)) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
    window->layered = TLayered{aKey, aAlpha, aFlags};
    return TRUE;
  });
}

BOOL GetLayeredWindowAttributes(HWND aWnd, COLORREF* aKey, BYTE* aAlpha, DWORD* aFlags) {
  return Locked([&](TWindowTable& aTable, TInputWindows&) {
    const TWindow* window = aTable.Find(aWnd);
    if (!window) return InvalidWindow();
    if (!window->layered) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
    if (aKey) *aKey = window->layered->key;
    if (aAlpha) *aAlpha = window->layered->alpha;
    if (aFlags) *aFlags = window->layered->flags;
    return TRUE;
  });
}

void ForgetWindowFocus(HWND aWnd) {
  Locked([&](TWindowTable&, TInputWindows& aInput) {
    for (HWND* held : {&aInput.focus, &aInput.active, &aInput.foreground, &aInput.capture})
      if (*held == aWnd) *held = nullptr;
    return 0;
  });
}
