// The foreground lock and the threads whose input is attached, the lock's time-out setting, the
// top window among siblings and the layered windows' attributes (declared in user/Foreground.h).
#include <unistd.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "platform/winapi/Errors.h"
#include "platform/winapi/HookSlot.h"
#include "platform/winapi/Processes.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/WindowTable.h"

namespace {

// Attributes as last set for one window; SetLayeredWindowAttributes replaces all three together,
// whichever flags are given.
struct TLayered {
  COLORREF key;
  BYTE alpha;
  DWORD flags;
};

// One mutex guards every field, so it must be held for each access.
struct TLockState {
  std::mutex lock;
  // An attachment works both ways but is not passed on: with 5-7 and 7-9 attached, 5 and 9 still
  // do not share input.
  std::set<std::pair<DWORD, DWORD>> attached;  // the lower thread id first
  std::map<HWND, TLayered> layered;
  // Zero switches the lock off in MayTakeForeground; other values are only stored and read back,
  // no time is measured.
  DWORD timeout = 200000;
  bool timeoutReadFails = false;
};

// Never destroyed: windows may still go while the process shuts down.
TLockState& State() {
  static auto* state = new TLockState;
  return *state;
}

THookSlot<TSettingChangeSink>& SettingChangeSink() {
  static auto* sink = new THookSlot<TSettingChangeSink>;
  return *sink;
}

// Orders the two ids so that (9, 5) and (5, 9) both become (5, 9) and find the same entry.
std::pair<DWORD, DWORD> ThreadPair(DWORD a, DWORD b) { return a < b ? std::pair(a, b) : std::pair(b, a); }

// The kernel keeps a directory in /proc/self/task for each live thread, so an ended thread fails
// the test; id 0 is refused outright.
bool IsThreadOfProcess(DWORD aThreadId) {
  return aThreadId && access(("/proc/self/task/" + std::to_string(aThreadId)).c_str(), F_OK) == 0;
}

}  // namespace

// Answers whether the calling thread may replace aForeground; a null or vanished foreground window
// holds nobody back.
bool MayTakeForeground(HWND aForeground) {
  TLockState& state = State();
  std::lock_guard guard(state.lock);
  if (state.timeout == 0 || !aForeground || !IsWindow(aForeground)) return true;
  const DWORD caller = GetCurrentThreadId();
  const DWORD owner = GetWindowThreadProcessId(aForeground, nullptr);
  return owner == caller || state.attached.contains(ThreadPair(owner, caller));
}

// Attaching a pair twice keeps one entry, so a single detach undoes it; detaching a pair that is
// not attached fails.
BOOL AttachThreadInput(DWORD aIdAttach, DWORD aIdAttachTo, BOOL aAttach) {
  if (aIdAttach == aIdAttachTo || !IsThreadOfProcess(aIdAttach) || !IsThreadOfProcess(aIdAttachTo))
    return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  TLockState& state = State();
  std::lock_guard guard(state.lock);
  const auto pair = ThreadPair(aIdAttach, aIdAttachTo);
  if (aAttach) {
    state.attached.insert(pair);
    return TRUE;
  }
  return state.attached.erase(pair) ? TRUE : FailWith(ERROR_INVALID_PARAMETER, FALSE);
}

// The lock is a unique_lock because the SET branch has to release it before the function ends.
BOOL SystemParametersInfoW(UINT aAction, UINT, void* aParam, UINT aWinIni) {
  TLockState& state = State();
  std::unique_lock guard(state.lock);
  switch (aAction) {
    case SPI_GETFOREGROUNDLOCKTIMEOUT:
      if (!aParam) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
      if (state.timeoutReadFails) return FailWith(ERROR_ACCESS_DENIED, FALSE);
      *static_cast<DWORD*>(aParam) = state.timeout;
      return TRUE;
    case SPI_SETFOREGROUNDLOCKTIMEOUT: {
      // The number travels in the pointer itself and is never dereferenced: a null aParam sets the
      // time-out to 0.
      const auto value = static_cast<DWORD>(reinterpret_cast<uintptr_t>(aParam));
      state.timeout = value;
      // The sink runs unlocked, since one that called back into this function would otherwise
      // block on the mutex its own thread holds.
      guard.unlock();
      if (const TSettingChangeSink sink = SettingChangeSink().Get()) sink(aAction, value, aWinIni);
      return TRUE;
    }
    default: return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  }
}

bool SetForegroundLockTimeoutReadFails(bool aFails) {
  TLockState& state = State();
  std::lock_guard guard(state.lock);
  return std::exchange(state.timeoutReadFails, aFails);
}

TSettingChangeSink SetSettingChangeSink(TSettingChangeSink aSink) {
  return SettingChangeSink().Exchange(std::move(aSink));
}

// For a null aWnd it looks among top-level windows, otherwise among the direct children of aWnd.
HWND GetTopWindow(HWND aWnd) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  if (aWnd && !table.Find(aWnd)) return FailWith<HWND>(ERROR_INVALID_WINDOW_HANDLE, nullptr);
  // The topmost window stands last in zOrder, so the first match from the back is the answer.
  for (auto it = table.zOrder.rbegin(); it != table.zOrder.rend(); ++it) {
    const TWindow* window = table.Find(*it);
    if (window && (aWnd ? table.IsChild(*window) && window->parent == aWnd : !table.IsChild(*window))) return *it;
  }
  return nullptr;
}

BOOL SetLayeredWindowAttributes(HWND aWnd, COLORREF aKey, BYTE aAlpha, DWORD aFlags) {
  if (!IsWindow(aWnd)) return InvalidWindow();
  // Unknown flag bits are refused before anything is stored; flags of 0 are accepted and count as
  // set.
  if (aFlags & ~(LWA_COLORKEY | LWA_ALPHA)) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  TLockState& state = State();
  std::lock_guard guard(state.lock);
  state.layered[aWnd] = TLayered{aKey, aAlpha, aFlags};
  return TRUE;
}

// Null output pointers are skipped, so a caller can ask for just one attribute.
BOOL GetLayeredWindowAttributes(HWND aWnd, COLORREF* aKey, BYTE* aAlpha, DWORD* aFlags) {
  if (!IsWindow(aWnd)) return InvalidWindow();
  TLockState& state = State();
  std::lock_guard guard(state.lock);
  const auto found = state.layered.find(aWnd);
  if (found == state.layered.end()) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  if (aKey) *aKey = found->second.key;
  if (aAlpha) *aAlpha = found->second.alpha;
  if (aFlags) *aFlags = found->second.flags;
  return TRUE;
}
