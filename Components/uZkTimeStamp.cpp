/*
 * Reads the performance counter and turns tick counts into microseconds, milliseconds or seconds,
 * and into sleeps. Initialization has to run before the first conversion, since the shared factors
 * are 0 until then and differences come out as 0. Stamps hold raw ticks, so the factors matter
 * only when a difference is converted, an offset added or a sleep to a stamp worked out. The other
 * sleeping methods end in SleepS.
 */
#include "Components/uZkTimeStamp.h"

#include <atomic>
#include <cmath>

#include "Foundation/uDvApplication.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Round.h"
#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Time.h"

constinit int64_t PicosecondsPerTick = 0;
constinit long double MicrosecondsPerTick = 0;
constinit long double MillisecondsPerTick = 0;
constinit long double SecondsPerTick = 0;

namespace {

int64_t WrappingSum(int64_t a, int64_t b) {
  // Unsigned arithmetic wraps, where signed overflow would be undefined.
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

int64_t WrappingDifference(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

// The low 32 bits of the rounded value of aTicks * aFactor, whatever its size: taking the
// remainder by 2^32 first is exact and keeps halves rounding to even, 2^32 being even.
int32_t RoundToLow32(int64_t aTicks, long double aFactor) {
  // 3,000,000,000 microseconds, fifty minutes, do not fit and come out as -1,294,967,296; a
  // rounded -1 stays -1 through the unsigned step.
  const long double remainder = std::fmod(static_cast<long double>(aTicks) * aFactor, 0x1p32L);
  return static_cast<int32_t>(static_cast<uint32_t>(*Round(remainder)));
}

}  // namespace

void InitTimeStampScale() {
  PicosecondsPerTick = 0;
  LARGE_INTEGER frequency{};
  // At 10 MHz a tick is 100,000 picoseconds, or 0.1 microseconds. At 3 MHz, 333,333.33 is rounded
  // to 333,333, so measured times run short by one part in a million.
  if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0)
    PicosecondsPerTick = *Round(1e12L / static_cast<long double>(frequency.QuadPart));
  else
    DvApplication->Log()->Error(u"QueryPerformanceFrequency failed!");
  MicrosecondsPerTick = static_cast<long double>(PicosecondsPerTick) / 1e6L;
  MillisecondsPerTick = static_cast<long double>(PicosecondsPerTick) / 1e9L;
  SecondsPerTick = static_cast<long double>(PicosecondsPerTick) / 1e12L;
}

TZkTimeStamp::TZkTimeStamp(bool aUpdate) {
  if (aUpdate) Update();
}

TZkTimeStamp::TZkTimeStamp(const TZkTimeStamp& aOther) : TObject(), theValue(aOther.theValue) {}

int32_t TZkTimeStamp::Compare(const TZkTimeStamp& aOther) const {
  return (theValue > aOther.theValue) - (theValue < aOther.theValue);
}

void TZkTimeStamp::Update() {
  // Read first, so that a failing counter leaves the old value in place.
  const int64_t now = GetTimeStamp();
  std::atomic_ref<int64_t>(theValue).exchange(now);
}

void TZkTimeStamp::AddSeconds(long double aValue) {
  // Keeps the division below from a zero factor. At 10 MHz, 1.5 seconds add 15,000,000 ticks; a
  // negative value moves the stamp back.
  if (SecondsPerTick == 0) return;
  const std::optional<int64_t> ticks = Round(aValue / SecondsPerTick);
  if (!ticks) throw EZkTimeStamp(u"Time stamp offset out of range!");
  theValue = WrappingSum(theValue, *ticks);
}

int32_t TZkTimeStamp::GetDiffFromUs(const TZkTimeStamp& aOther) const {
  return RoundToLow32(WrappingDifference(theValue, aOther.theValue), MicrosecondsPerTick);
}

int32_t TZkTimeStamp::GetDiffFromMs(const TZkTimeStamp& aOther) const {
  return RoundToLow32(WrappingDifference(theValue, aOther.theValue), MillisecondsPerTick);
}

long double TZkTimeStamp::GetDiffFromS(const TZkTimeStamp& aOther) const {
  return static_cast<long double>(WrappingDifference(theValue, aOther.theValue)) * SecondsPerTick;
}

int32_t TZkTimeStamp::GetDiffFromNowUs() const {
  return RoundToLow32(WrappingDifference(GetTimeStamp(), theValue), MicrosecondsPerTick);
}

int32_t TZkTimeStamp::GetDiffFromNowMs() const {
  return RoundToLow32(WrappingDifference(GetTimeStamp(), theValue), MillisecondsPerTick);
}

long double TZkTimeStamp::GetDiffFromNowS() const {
  return static_cast<long double>(WrappingDifference(GetTimeStamp(), theValue)) * SecondsPerTick;
}

int64_t TZkTimeStamp::GetTimeStamp() {
  LARGE_INTEGER count{};
  if (!QueryPerformanceCounter(&count))
    throw EZkTimeStamp(Format(u"Failed to query performance counter (errno: %d)", {GetLastError()}));
  return count.QuadPart;
}

void TZkTimeStamp::SleepS(long double aValue) {
  constexpr int64_t kLongestSleep = INFINITE - 1;
  const long double milliseconds = aValue * 1000;
  // Written as a negated comparison so that a NaN, which fails every ordered comparison, returns
  // here as well.
  if (!(milliseconds >= 0)) return;
  const std::optional<int64_t> rounded = Round(milliseconds);
  // INFINITE itself would never wake, so the cap is one below it, some 49.7 days; a value that
  // Round cannot hold takes the cap too. Below half a millisecond this is Sleep(0), which only
  // gives up the rest of the time slice.
  Sleep(static_cast<DWORD>(rounded && *rounded < kLongestSleep ? *rounded : kLongestSleep));
}

void TZkTimeStamp::SleepMs(int32_t aValue) { SleepS(aValue * 0.001L); }

void TZkTimeStamp::SleepUs(int32_t aValue) { SleepS(aValue * 0.000001L); }

void TZkTimeStamp::SleepTo(const TZkTimeStamp& aValue) {
  const int64_t now = GetTimeStamp();
  // Ahead of now, the unsigned difference is exact.
  if (aValue.theValue > now)
    SleepS(static_cast<long double>(static_cast<uint64_t>(aValue.theValue) - static_cast<uint64_t>(now)) *
           SecondsPerTick);
}

namespace uZkTimeStamp {

void Initialization() { InitTimeStampScale(); }

}  // namespace uZkTimeStamp
