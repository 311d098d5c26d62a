#include "platform/winapi/core/LocalTime.h"

#include <ctime>

#include "platform/winapi/core/HookSlot.h"

namespace {

// Never destroyed: the time may still be asked for while the process shuts down.
THookSlot<TLocalClock>& Clock() {
  static auto* clock = new THookSlot<TLocalClock>;
  return *clock;
}

// The local calendar fields of the second that the calling thread asked for last.
struct TLastSecond {
  bool Known = false;
  time_t Second = 0;
  tm Local{};
};

SYSTEMTIME SystemClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  thread_local TLastSecond last;
  if (!last.Known || last.Second != now.tv_sec) {
    if (!localtime_r(&now.tv_sec, &last.Local)) last.Local = tm{};
    last.Known = true;
    last.Second = now.tv_sec;
  }
  const tm& local = last.Local;
  return {static_cast<WORD>(local.tm_year + 1900), static_cast<WORD>(local.tm_mon + 1),
          static_cast<WORD>(local.tm_wday),        static_cast<WORD>(local.tm_mday),
          static_cast<WORD>(local.tm_hour),        static_cast<WORD>(local.tm_min),
          static_cast<WORD>(local.tm_sec),         static_cast<WORD>(now.tv_nsec / 1000000)};
}

}  // namespace

void GetLocalTime(SYSTEMTIME* aSystemTime) {
  const TLocalClock clock = Clock().Get();
  *aSystemTime = clock ? clock() : SystemClock();
}

TLocalClock SetLocalClock(TLocalClock aClock) { return Clock().Exchange(std::move(aClock)); }
