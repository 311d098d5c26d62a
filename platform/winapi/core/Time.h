#pragma once
// The performance counter (the monotonic clock in nanoseconds) and sleeping. Tests may answer
// the counter and the frequency queries themselves and take sleeps instead of sleeping.
#include <functional>

#include "platform/winapi/core/WinTypes.h"

// FALSE with ERROR_INVALID_PARAMETER for a nil address.
BOOL QueryPerformanceCounter(LARGE_INTEGER* aPerformanceCount);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* aFrequency);

// Blocks the calling thread for aMilliseconds; INFINITE never returns, 0 yields the processor.
void Sleep(DWORD aMilliseconds);

// Answers a query in place of the clock; it sets the last error itself when it answers FALSE.
using TPerformanceQuery = std::function<BOOL(LARGE_INTEGER* aValue)>;
// Each installs aQuery (empty: the clock again) and answers the one it replaces.
TPerformanceQuery SetPerformanceCounterQuery(TPerformanceQuery aQuery);
TPerformanceQuery SetPerformanceFrequencyQuery(TPerformanceQuery aQuery);

// Receives every sleep in place of sleeping; installs aSink (empty: sleep again) and answers the
// one it replaces.
using TSleepSink = std::function<void(DWORD aMilliseconds)>;
TSleepSink SetSleepSink(TSleepSink aSink);
