#pragma once
// A performance counter that moves only when the test moves it, with a frequency; either query
// can be made to fail. Sleeps are recorded instead of slept. All for one scope.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Time.h"

class TPerformanceCounterScope {
 public:
  explicit TPerformanceCounterScope(int64_t aFrequency)
      : fFrequency(aFrequency),
        fPreviousCounter(SetPerformanceCounterQuery(
            [this](LARGE_INTEGER* aValue) { return Answer(fCount, fCounterError, aValue); })),
        fPreviousFrequency(SetPerformanceFrequencyQuery(
            [this](LARGE_INTEGER* aValue) { return Answer(fFrequency, fFrequencyError, aValue); })),
        fPreviousSleep(SetSleepSink([this](DWORD aMilliseconds) { fSleeps.push_back(aMilliseconds); })) {}
  TPerformanceCounterScope(const TPerformanceCounterScope&) = delete;
  TPerformanceCounterScope& operator=(const TPerformanceCounterScope&) = delete;
  ~TPerformanceCounterScope() {
    SetPerformanceCounterQuery(fPreviousCounter);
    SetPerformanceFrequencyQuery(fPreviousFrequency);
    SetSleepSink(fPreviousSleep);
  }

  void SetCount(int64_t aCount) { fCount = aCount; }
  void Advance(int64_t aTicks) { fCount += aTicks; }
  // Makes the counter fail with aError, or work again with the count it had.
  void FailCounter(DWORD aError) { fCounterError = aError; }
  void MendCounter() { fCounterError.reset(); }
  // Makes the frequency query fail with aError.
  void FailFrequency(DWORD aError) { fFrequencyError = aError; }
  const std::vector<DWORD>& Sleeps() const { return fSleeps; }

 private:
  static BOOL Answer(int64_t aValue, const std::optional<DWORD>& aError, LARGE_INTEGER* aTarget) {
    if (aError) return FailWith(*aError, FALSE);
    aTarget->QuadPart = aValue;
    return TRUE;
  }

  int64_t fCount = 1;
  int64_t fFrequency;
  std::optional<DWORD> fCounterError;
  std::optional<DWORD> fFrequencyError;
  std::vector<DWORD> fSleeps;
  TPerformanceQuery fPreviousCounter;
  TPerformanceQuery fPreviousFrequency;
  TSleepSink fPreviousSleep;
};
