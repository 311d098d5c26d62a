#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "Components/uZkTimeStamp.h"
#include "Foundation/uDvApplication.h"
#include "tests/Foundation/LogRecorder.h"
#include "tests/support/LocalClockScope.h"
#include "tests/support/PerformanceCounterScope.h"

namespace {

constexpr int64_t kTenMegahertz = 10'000'000;

// Stamps on a counter that the test sets, with the factors of its frequency.
class TimeStamp : public ::testing::Test {
 protected:
  // A scope restores what was there before it, so the old one goes first.
  void UseFrequency(int64_t aFrequency, bool aFails = false) {
    fCounter.reset();
    fCounter = std::make_unique<TPerformanceCounterScope>(aFrequency);
    if (aFails) fCounter->FailFrequency(5);
    InitTimeStampScale();
  }
  void SetUp() override { UseFrequency(kTenMegahertz); }
  void TearDown() override {
    fCounter.reset();
    InitTimeStampScale();
  }

  // A stamp of the counter at aCount.
  TZkTimeStamp At(int64_t aCount) {
    fCounter->SetCount(aCount);
    return TZkTimeStamp(true);
  }

  std::unique_ptr<TPerformanceCounterScope> fCounter;
};

// A fresh application object, whose logger keeps its lines, for one scope.
class TApplicationScope {
 public:
  TApplicationScope() : fPrevious(std::exchange(DvApplication, &fApplication)) {
    fApplication.Log()->AddOutput(new TRecordingOutput(fLines));
  }
  TApplicationScope(const TApplicationScope&) = delete;
  TApplicationScope& operator=(const TApplicationScope&) = delete;
  ~TApplicationScope() { DvApplication = fPrevious; }
  const std::vector<String>& Lines() const { return fLines; }

 private:
  std::vector<String> fLines;
  TDvApplication fApplication;
  TDvApplication* fPrevious;
};

TEST_F(TimeStamp, FactorsAndOneSecondOfTicksByFrequency) {
  const struct {
    int64_t frequency;
    int64_t picoseconds;
    int32_t microseconds;
    int32_t milliseconds;
    long double seconds;
    int64_t ticksPerAddedSecond;
  } cases[] = {
      {kTenMegahertz, 100'000, 1'000'000, 1'000, 1.0L, kTenMegahertz},
      {3'579'545, 279'365, 1'000'000, 1'000, 0.999999588925L, 3'579'546},
      {1'000'000'000, 1'000, 1'000'000, 1'000, 1.0L, 1'000'000'000},
      {3, 333'333'333'333, 1'000'000, 1'000, 0.999999999999L, 3},
      // 2.5 and 0.5 picoseconds round to the even neighbour.
      {400'000'000'000, 2, 800'000, 800, 0.8L, 500'000'000'000},
      {2'000'000'000'000, 0, 0, 0, 0.0L, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frequency);
    UseFrequency(c.frequency);
    EXPECT_EQ(PicosecondsPerTick, c.picoseconds);
    EXPECT_EQ(MicrosecondsPerTick, c.picoseconds / 1e6L);
    EXPECT_EQ(MillisecondsPerTick, c.picoseconds / 1e9L);
    EXPECT_EQ(SecondsPerTick, c.picoseconds / 1e12L);
    const TZkTimeStamp start = At(1000);
    const TZkTimeStamp later = At(1000 + c.frequency);
    EXPECT_EQ(later.GetDiffFromUs(start), c.microseconds);
    EXPECT_EQ(later.GetDiffFromMs(start), c.milliseconds);
    EXPECT_NEAR(static_cast<double>(later.GetDiffFromS(start)), static_cast<double>(c.seconds), 1e-15);
    EXPECT_EQ(later.GetDiffFromNowUs(), 0);
    EXPECT_EQ(start.GetDiffFromNowMs(), c.milliseconds);
    EXPECT_EQ(start.GetDiffFromNowS(), later.GetDiffFromS(start));
    TZkTimeStamp moved(start);
    moved.AddSeconds(1.0L);
    EXPECT_EQ(moved.Compare(At(1000 + c.ticksPerAddedSecond)), 0);
  }
}

TEST_F(TimeStamp, AnUnreadableFrequencyIsLoggedAndLeavesEveryFactorZero) {
  const TLocalClockScope clock(SYSTEMTIME{2026, 5, 0, 4, 9, 30, 0, 0}, 0x2A);
  const struct {
    const char* name;
    int64_t frequency;
    bool fails;
  } cases[] = {{"failing", kTenMegahertz, true}, {"zero", 0, false}, {"negative", -5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TApplicationScope application;
    UseFrequency(c.frequency, c.fails);
    EXPECT_EQ(application.Lines(), (std::vector<String>{u"2026-05-04 09:30:00 ERROR[0000002A]: QueryPerformanceFrequency failed!"}));
    EXPECT_EQ(PicosecondsPerTick, 0);
    EXPECT_EQ(MicrosecondsPerTick, 0);
    EXPECT_EQ(MillisecondsPerTick, 0);
    EXPECT_EQ(SecondsPerTick, 0);
    const TZkTimeStamp start = At(1000);
    const TZkTimeStamp later = At(50'000'000);
    EXPECT_EQ(later.GetDiffFromUs(start), 0);
    EXPECT_EQ(later.GetDiffFromMs(start), 0);
    EXPECT_EQ(later.GetDiffFromS(start), 0);
    EXPECT_EQ(start.GetDiffFromNowMs(), 0);
    // A zero factor moves nothing.
    TZkTimeStamp moved(start);
    moved.AddSeconds(1.0L);
    EXPECT_EQ(moved.Compare(start), 0);
    // Reaching a later stamp sleeps no time.
    fCounter->SetCount(1000);
    TZkTimeStamp::SleepTo(later);
    EXPECT_EQ(fCounter->Sleeps(), std::vector<DWORD>{0});
  }
}

TEST_F(TimeStamp, EmptyUntilUpdated) {
  TZkTimeStamp stamp(false);
  EXPECT_TRUE(stamp.IsEmpty());
  fCounter->SetCount(77);
  stamp.Update();
  EXPECT_FALSE(stamp.IsEmpty());
  EXPECT_EQ(stamp.Compare(At(77)), 0);
}

TEST_F(TimeStamp, CopyAssignAndCompare) {
  const TZkTimeStamp earlier = At(-5);
  const TZkTimeStamp later = At(40);
  const TZkTimeStamp copy(earlier);
  EXPECT_EQ(copy.Compare(earlier), 0);
  EXPECT_EQ(earlier.Compare(later), -1);
  EXPECT_EQ(later.Compare(earlier), 1);
  TZkTimeStamp assigned(false);
  assigned.Assign(later);
  EXPECT_EQ(assigned.Compare(later), 0);
  // Signed comparison: the lowest reading is below the highest.
  EXPECT_EQ(At(INT64_MIN).Compare(At(INT64_MAX)), -1);
}

TEST_F(TimeStamp, ThirtyTwoBitDifferencesWrap) {
  const TZkTimeStamp start = At(0);
  // 25 days in milliseconds, and 2,147.483648 s in microseconds, are past the 32-bit range.
  EXPECT_EQ(At(25LL * 86'400 * kTenMegahertz).GetDiffFromMs(start), -2'134'967'296);
  EXPECT_EQ(At(21'474'836'480).GetDiffFromUs(start), INT32_MIN);
  EXPECT_EQ(start.GetDiffFromMs(At(25LL * 86'400 * kTenMegahertz)), 2'134'967'296);
  // A half to the even neighbour: 0.5 and 1.5 microseconds.
  EXPECT_EQ(At(5).GetDiffFromUs(start), 0);
  EXPECT_EQ(At(15).GetDiffFromUs(start), 2);
  EXPECT_EQ(start.GetDiffFromUs(At(15)), -2);
}

TEST_F(TimeStamp, DifferencesBeyondSixtyFourBitsKeepTheirLowThirtyTwoBits) {
  // At 1 Hz a tick is 10^6 microseconds: 10^13 ticks are 10^19 microseconds.
  UseFrequency(1);
  const TZkTimeStamp start = At(0);
  const TZkTimeStamp later = At(10'000'000'000'000);
  EXPECT_EQ(later.GetDiffFromUs(start), static_cast<int32_t>(10'000'000'000'000'000'000ULL & 0xFFFFFFFF));
  EXPECT_EQ(start.GetDiffFromUs(later), static_cast<int32_t>(-10'000'000'000'000'000'000ULL & 0xFFFFFFFF));
}

TEST_F(TimeStamp, TickSumsAndDifferencesWrapInSixtyFourBits) {
  const TZkTimeStamp lowest = At(INT64_MIN);
  const TZkTimeStamp highest = At(INT64_MAX);
  // INT64_MIN - INT64_MAX wraps to 1 tick, a tenth of a microsecond.
  EXPECT_EQ(lowest.GetDiffFromS(highest), SecondsPerTick);
  EXPECT_EQ(highest.GetDiffFromS(lowest), -SecondsPerTick);
  TZkTimeStamp moved(highest);
  moved.AddSeconds(2e-7L);
  EXPECT_EQ(moved.Compare(At(INT64_MIN + 1)), 0);
  moved.AddSeconds(-2e-7L);
  EXPECT_EQ(moved.Compare(highest), 0);
}

TEST_F(TimeStamp, OffsetsWithoutATickCountAreRefused) {
  const TZkTimeStamp start = At(500);
  for (const long double seconds : {std::numeric_limits<long double>::quiet_NaN(),
                                    std::numeric_limits<long double>::infinity(),
                                    -std::numeric_limits<long double>::infinity(), 1e12L, -1e12L}) {
    SCOPED_TRACE(static_cast<double>(seconds));
    TZkTimeStamp moved(start);
    try {
      moved.AddSeconds(seconds);
      ADD_FAILURE() << "no exception";
    } catch (const EZkTimeStamp& e) {
      EXPECT_EQ(e.Message(), u"Time stamp offset out of range!");
    }
    EXPECT_EQ(moved.Compare(start), 0);
  }
}

TEST_F(TimeStamp, AFailingCounterRaisesAndChangesNothing) {
  TZkTimeStamp stamp = At(123);
  fCounter->SetCount(999);
  fCounter->FailCounter(5);
  const auto expectFailure = [](auto aCall) {
    try {
      aCall();
      ADD_FAILURE() << "no exception";
    } catch (const EZkTimeStamp& e) {
      EXPECT_EQ(e.Message(), u"Failed to query performance counter (errno: 5)");
    }
  };
  expectFailure([] { TZkTimeStamp::GetTimeStamp(); });
  expectFailure([] { TZkTimeStamp created(true); });
  expectFailure([&] { stamp.Update(); });
  expectFailure([&] { stamp.GetDiffFromNowUs(); });
  expectFailure([&] { stamp.GetDiffFromNowMs(); });
  expectFailure([&] { stamp.GetDiffFromNowS(); });
  expectFailure([&] { TZkTimeStamp::SleepTo(stamp); });
  fCounter->MendCounter();
  EXPECT_EQ(stamp.Compare(At(123)), 0);
  EXPECT_TRUE(fCounter->Sleeps().empty());
}

TEST_F(TimeStamp, SleepsAreWholeMilliseconds) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double infinity = std::numeric_limits<long double>::infinity();
  const struct {
    const char* name;
    void (*sleep)(long double);
    long double value;
    std::vector<DWORD> slept;
  } cases[] = {
      {"400 us", [](long double v) { TZkTimeStamp::SleepUs(static_cast<int32_t>(v)); }, 400, {0}},
      {"2600 us", [](long double v) { TZkTimeStamp::SleepUs(static_cast<int32_t>(v)); }, 2600, {3}},
      {"5 ms", [](long double v) { TZkTimeStamp::SleepMs(static_cast<int32_t>(v)); }, 5, {5}},
      {"longest ms", [](long double v) { TZkTimeStamp::SleepMs(static_cast<int32_t>(v)); }, INT32_MAX, {INT32_MAX}},
      {"1.25 s", TZkTimeStamp::SleepS, 1.25L, {1250}},
      {"-5 ms", [](long double v) { TZkTimeStamp::SleepMs(static_cast<int32_t>(v)); }, -5, {}},
      {"-1 us", [](long double v) { TZkTimeStamp::SleepUs(static_cast<int32_t>(v)); }, -1, {}},
      {"-0.5 s", TZkTimeStamp::SleepS, -0.5L, {}},
      {"-inf s", TZkTimeStamp::SleepS, -infinity, {}},
      {"nan s", TZkTimeStamp::SleepS, nan, {}},
      {"inf s", TZkTimeStamp::SleepS, infinity, {INFINITE - 1}},
      {"1e10 s", TZkTimeStamp::SleepS, 1e10L, {INFINITE - 1}},
      {"1e30 s", TZkTimeStamp::SleepS, 1e30L, {INFINITE - 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TPerformanceCounterScope counter(kTenMegahertz);
    c.sleep(c.value);
    EXPECT_EQ(counter.Sleeps(), c.slept);
  }
}

TEST_F(TimeStamp, SleepToWaitsOnlyForAStampAhead) {
  const TZkTimeStamp target = At(30'000'000);
  fCounter->SetCount(5'000'000);
  TZkTimeStamp::SleepTo(target);
  fCounter->SetCount(30'000'000);
  TZkTimeStamp::SleepTo(target);
  fCounter->SetCount(40'000'000);
  TZkTimeStamp::SleepTo(target);
  EXPECT_EQ(fCounter->Sleeps(), std::vector<DWORD>{2500});
  // The whole distance from the lowest reading to the highest, without wrapping below zero.
  const TZkTimeStamp highest = At(INT64_MAX);
  fCounter->SetCount(INT64_MIN);
  TZkTimeStamp::SleepTo(highest);
  EXPECT_EQ(fCounter->Sleeps(), (std::vector<DWORD>{2500, INFINITE - 1}));
}

}  // namespace
