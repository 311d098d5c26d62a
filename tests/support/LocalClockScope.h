/*
 * Replaces the local clock and the thread id with constants until destruction.
 */
#pragma once
// A fixed local time and thread id for one scope.
#include "platform/winapi/core/LocalTime.h"
#include "platform/winapi/core/Processes.h"

class TLocalClockScope {
 public:
  TLocalClockScope(const SYSTEMTIME& aTime, DWORD aThreadId)
      : fPrevious(SetLocalClock([aTime] { return aTime; })) {
    SetCurrentThreadIdOverride(aThreadId);
  }
  TLocalClockScope(const TLocalClockScope&) = delete;
  TLocalClockScope& operator=(const TLocalClockScope&) = delete;
  ~TLocalClockScope() {
    // The clock returns to its previous source, the thread id override to 0 whatever it was.
    SetLocalClock(fPrevious);
    SetCurrentThreadIdOverride(0);
  }

 private:
  TLocalClock fPrevious;
};
