#pragma once
// The local date and time, from the system's clock or from a clock that a test installs.
#include <functional>

#include "platform/winapi/core/WinTypes.h"

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;  // 0 Sunday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

void GetLocalTime(SYSTEMTIME* aSystemTime);

using TLocalClock = std::function<SYSTEMTIME()>;
// Installs aClock in place of the system's (empty: the system's again); answers the one it replaces.
TLocalClock SetLocalClock(TLocalClock aClock);
