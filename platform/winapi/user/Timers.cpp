#include "platform/winapi/user/Timers.h"

#include <algorithm>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/user/WindowTable.h"

namespace {

using TClock = std::chrono::steady_clock;

const TClock::time_point kStart = TClock::now();

// Identifiers of timers without a window.
constexpr UINT_PTR kFirstThreadTimer = 0x7FFF0000;

}  // namespace

DWORD GetTickCount() {
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - kStart).count();
  return static_cast<DWORD>(static_cast<uint64_t>(elapsed));
}

UINT_PTR SetTimer(HWND aWnd, UINT_PTR aIdEvent, UINT aElapse, TIMERPROC aTimerFunc) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  if (aWnd && !table.Find(aWnd)) return InvalidWindow();
  const auto thread = aWnd ? table.Find(aWnd)->thread : std::this_thread::get_id();
  if (!aWnd) {
    aIdEvent = kFirstThreadTimer;
    while (std::any_of(table.timers.begin(), table.timers.end(),
                       [&](const TTimer& t) { return !t.wnd && t.id == aIdEvent; }))
      ++aIdEvent;
  }
  std::erase_if(table.timers, [&](const TTimer& t) { return t.wnd == aWnd && t.id == aIdEvent; });
  const auto elapse = std::chrono::milliseconds(aElapse);
  table.timers.push_back({aWnd, aIdEvent, thread, elapse, TClock::now() + elapse, aTimerFunc});
  return aIdEvent;
}

BOOL KillTimer(HWND aWnd, UINT_PTR aIdEvent) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const auto killed = std::erase_if(table.timers, [&](const TTimer& t) { return t.wnd == aWnd && t.id == aIdEvent; });
  return killed ? TRUE : FailWith(ERROR_INVALID_PARAMETER, FALSE);
}

void KillWindowTimers(HWND aWnd) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  std::erase_if(table.timers, [&](const TTimer& t) { return t.wnd == aWnd; });
}

bool TakeDueTimer(MSG* aMsg, HWND aWnd, bool aRemove) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const auto now = TClock::now();
  const auto due = std::find_if(table.timers.begin(), table.timers.end(), [&](const TTimer& t) {
    return t.thread == std::this_thread::get_id() && (!aWnd || t.wnd == aWnd) && t.due <= now;
  });
  if (due == table.timers.end()) return false;
  *aMsg = MSG{due->wnd, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc), GetTickCount(), {}};
  if (aRemove) due->due = now + due->elapse;
  return true;
}

int MillisecondsToNextTimer() {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const auto now = TClock::now();
  int next = -1;
  for (const TTimer& t : table.timers) {
    if (t.thread != std::this_thread::get_id()) continue;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(t.due - now).count();
    const int ms = static_cast<int>(std::clamp<int64_t>(left, 0, INT32_MAX));
    if (next < 0 || ms < next) next = ms;
  }
  return next;
}
