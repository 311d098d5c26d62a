#include "platform/winapi/core/Time.h"

#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/HookSlot.h"

namespace {

constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;

// Never destroyed: the counter may still be read while the process shuts down.
THookSlot<TPerformanceQuery>& CounterQuery() {
  static auto* query = new THookSlot<TPerformanceQuery>;
  return *query;
}

THookSlot<TPerformanceQuery>& FrequencyQuery() {
  static auto* query = new THookSlot<TPerformanceQuery>;
  return *query;
}

THookSlot<TSleepSink>& SleepSink() {
  static auto* sink = new THookSlot<TSleepSink>;
  return *sink;
}

// Answers through the test's query when one is installed, else through aClock.
template <class Clock>
BOOL Query(THookSlot<TPerformanceQuery>& aSlot, LARGE_INTEGER* aValue, Clock aClock) {
  if (!aValue) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  if (const TPerformanceQuery query = aSlot.Get()) return query(aValue);
  return aClock(aValue);
}

}  // namespace

BOOL QueryPerformanceCounter(LARGE_INTEGER* aPerformanceCount) {
  return Query(CounterQuery(), aPerformanceCount, [](LARGE_INTEGER* aValue) {
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) return FailWith(static_cast<DWORD>(errno), FALSE);
    aValue->QuadPart = now.tv_sec * kNanosecondsPerSecond + now.tv_nsec;
    return TRUE;
  });
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* aFrequency) {
  return Query(FrequencyQuery(), aFrequency, [](LARGE_INTEGER* aValue) {
    aValue->QuadPart = kNanosecondsPerSecond;
    return TRUE;
  });
}

void Sleep(DWORD aMilliseconds) {
  if (const TSleepSink sink = SleepSink().Get()) return sink(aMilliseconds);
  if (aMilliseconds == 0) {
    sched_yield();
    return;
  }
  if (aMilliseconds == INFINITE) {
    for (;;) pause();
  }
  timespec left{static_cast<time_t>(aMilliseconds / 1000), static_cast<long>(aMilliseconds % 1000) * 1'000'000};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

TPerformanceQuery SetPerformanceCounterQuery(TPerformanceQuery aQuery) {
  return CounterQuery().Exchange(std::move(aQuery));
}

TPerformanceQuery SetPerformanceFrequencyQuery(TPerformanceQuery aQuery) {
  return FrequencyQuery().Exchange(std::move(aQuery));
}

TSleepSink SetSleepSink(TSleepSink aSink) {
  return SleepSink().Exchange(std::move(aSink));
}
