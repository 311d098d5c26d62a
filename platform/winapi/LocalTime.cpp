/*
 * Answers the local time from a replaceable clock, or from the system's real-time clock when none
 * is set.
 */
#include "platform/winapi/LocalTime.h"

#include <ctime>

#include "platform/winapi/HookSlot.h"

namespace {

// Never destroyed: the time may still be asked for while the process shuts down.
THookSlot<TLocalClock>& Clock() {
  static auto* clock = new THookSlot<TLocalClock>;
  return *clock;
}

SYSTEMTIME SystemClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // The C library counts years from 1900 and months from 0: 124 and 2 become 2024 and 3.
  // Nanoseconds are cut, not rounded, to milliseconds, so the result stays below 1000.
  return {static_cast<WORD>(local.tm_year + 1900), static_cast<WORD>(local.tm_mon + 1),
          static_cast<WORD>(local.tm_wday),        static_cast<WORD>(local.tm_mday),
          static_cast<WORD>(local.tm_hour),        static_cast<WORD>(local.tm_min),
          static_cast<WORD>(local.tm_sec),         static_cast<WORD>(now.tv_nsec / 1000000)};
}

}  // namespace

void GetLocalTime(SYSTEMTIME* aSystemTime) {
  // Fetched once, so the clock tested is the clock called.
  const TLocalClock clock = Clock().Get();
  *aSystemTime = clock ? clock() : SystemClock();
}

TLocalClock SetLocalClock(TLocalClock aClock) { return Clock().Exchange(std::move(aClock)); }
