#include "platform/winapi/user/Foreground.h"

#include <mutex>
#include <utility>

#include "platform/winapi/Errors.h"
#include "platform/winapi/display/Display.h"
#include "platform/winapi/user/MessageQueue.h"
#include "platform/winapi/user/WindowTable.h"

namespace {

struct TInputWindows {
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND foreground = nullptr;
  HWND capture = nullptr;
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
  if (previous && IsWindow(previous))
    SendMessageW(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(root));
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

BOOL SetForegroundWindow(HWND aWnd) {
  if (!IsWindow(aWnd)) return InvalidWindow();
  if (!MayTakeForeground(GetForegroundWindow())) return FALSE;
  SetActiveWindow(aWnd);
  return TRUE;
}

HWND GetForegroundWindow() {
  return Locked([](TWindowTable&, TInputWindows& aInput) { return aInput.foreground; });
}

HWND SetCapture(HWND aWnd) {
  if (aWnd && !IsWindow(aWnd)) return FailWith<HWND>(ERROR_INVALID_WINDOW_HANDLE, nullptr);
  const HWND previous = Locked([&](TWindowTable&, TInputWindows& aInput) { return std::exchange(aInput.capture, aWnd); });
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

void ForgetWindowFocus(HWND aWnd) {
  Locked([&](TWindowTable&, TInputWindows& aInput) {
    for (HWND* held : {&aInput.focus, &aInput.active, &aInput.foreground, &aInput.capture})
      if (*held == aWnd) *held = nullptr;
    return 0;
  });
}
