#pragma once
// One reading of the performance counter and the time measured against it. All conversions go
// through three factors worked out once from the counter's frequency, the length of a tick
// rounded to a whole picosecond first.
#include <cstdint>

#include "platform/rtl/Exception.h"
#include "platform/rtl/Object.h"

class EZkTimeStamp : public Exception {
 public:
  using Exception::Exception;
};

// Round(10^12 / frequency); 0 when the frequency could not be read.
extern int64_t PicosecondsPerTick;
extern long double MicrosecondsPerTick;
extern long double MillisecondsPerTick;
extern long double SecondsPerTick;

// Reads the counter's frequency and sets the four values above; a failing or non-positive
// frequency logs "QueryPerformanceFrequency failed!" as an error and leaves them all 0.
void InitTimeStampScale();

// Readings, sums and differences of ticks wrap in 64 bits; a 32-bit result is the low 32 bits
// of its rounded value. A failing counter raises EZkTimeStamp and changes nothing.
class TZkTimeStamp : public TObject {
 public:
  explicit TZkTimeStamp(bool aUpdate);
  // A second stamp with the value of aOther.
  TZkTimeStamp(const TZkTimeStamp& aOther);

  void Assign(const TZkTimeStamp& aOther) { theValue = aOther.theValue; }
  // -1, 0 or 1 as this reading is below, equal to or above aOther's.
  int32_t Compare(const TZkTimeStamp& aOther) const;
  bool IsEmpty() const { return theValue == 0; }
  // Stores the current reading with one atomic exchange.
  void Update();
  // Moves the stamp by aValue seconds; nothing moves while the factors are 0. EZkTimeStamp for
  // an offset that is not a number, infinite or beyond 64 bits of ticks.
  void AddSeconds(long double aValue);

  // This stamp minus aOther.
  int32_t GetDiffFromUs(const TZkTimeStamp& aOther) const;
  int32_t GetDiffFromMs(const TZkTimeStamp& aOther) const;
  long double GetDiffFromS(const TZkTimeStamp& aOther) const;
  // The present minus this stamp.
  int32_t GetDiffFromNowUs() const;
  int32_t GetDiffFromNowMs() const;
  long double GetDiffFromNowS() const;

  static int64_t GetTimeStamp();
  // Every sleep is Round(aValue * 1000) milliseconds; a negative or unreadable duration does not
  // sleep, and one beyond the longest finite sleep of the system sleeps that long.
  static void SleepS(long double aValue);
  static void SleepMs(int32_t aValue);
  static void SleepUs(int32_t aValue);
  // Sleeps until aValue's reading when it lies ahead, else returns at once.
  static void SleepTo(const TZkTimeStamp& aValue);

 private:
  int64_t theValue = 0;
};

namespace uZkTimeStamp {
// Unit start-up: InitTimeStampScale.
void Initialization();
}  // namespace uZkTimeStamp
