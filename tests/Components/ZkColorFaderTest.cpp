/*
 * Checks which colour a fader gives at set moments, and how its steps are found and deleted. The
 * fixture replaces the performance counter; Make builds a fader at a fixed count, and At moves the
 * counter before it reads the colour. A fader keeps its current step between reads, so a result
 * can depend on the reads and colour writes before it, and the order of the moments matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>

#include "Components/uZkColorFader.h"
#include "platform/rtl/Lists.h"
#include "tests/support/PerformanceCounterScope.h"

namespace {

constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kGreen = 0x008000;
// Red and blue mixed, in the shares of blue.
constexpr TColor kHalfway = 0xB400B4;
// The mix is stretched to the mixed length of both colours. A quarter of blue gives 63.75 and
// 191.25, of length 201.6; stretched to 255 these become 81 and 242, or 0x51 and 0xF2.
constexpr TColor kQuarterBlue = 0x5100F2;
constexpr TColor kThreeQuartersBlue = 0xF20051;

struct TMoment {
  int64_t milliseconds;
  TColor color;
};

// A fader on a counter of 1 MHz that stands still until the test moves it, in milliseconds.
class Fader : public ::testing::Test {
 protected:
  // The counter is made with the fixture object, so it is already in place when the scale is set.
  void SetUp() override { InitTimeStampScale(); }
  // The scale is set again only once the counter scope has ended, so the 1 MHz counter does not
  // shape it for later tests.
  void TearDown() override {
    fFader.reset();
    fCounter.reset();
    InitTimeStampScale();
  }
  // Puts the counter back first, as an earlier At may have moved it. The reference ends with the
  // next Make.
  TZkColorFader& Make(bool aCyclic, int32_t aFadeTime = 100) {
    fCounter->SetCount(kStart);
    fFader = std::make_unique<TZkColorFader>(true, aCyclic, aFadeTime);
    return *fFader;
  }
  // One millisecond is 1000 counts at 1 MHz: At(25) sets 5,025,000. Needs a Make before it.
  TColor At(int64_t aMilliseconds) {
    fCounter->SetCount(kStart + aMilliseconds * 1000);
    return fFader->CurrentColor();
  }
  // Reads the colour at each moment in turn.
  void ExpectTimeline(std::span<const TMoment> aTimeline) {
    for (const TMoment& moment : aTimeline) EXPECT_EQ(At(moment.milliseconds), moment.color) << moment.milliseconds;
  }

  static constexpr int64_t kStart = 5'000'000;
  std::unique_ptr<TPerformanceCounterScope> fCounter = std::make_unique<TPerformanceCounterScope>(1'000'000);
  std::unique_ptr<TZkColorFader> fFader;
};

// The 100 ms fade lies half on each side of a boundary, here from 950 to 1050. At 975 a quarter of
// it has passed, hence a quarter of blue.
TEST_F(Fader, TwoStepsFadeIntoEachOtherAndTheLastIsHeld) {
  TZkColorFader& fader = Make(false);
  fader.AddStep(1000, kRed);
  fader.AddStep(1000, kBlue);
  // The first step fades in from the last one, whether cyclic or not.
  const TMoment timeline[] = {{0, kHalfway},       {25, kQuarterBlue}, {50, kRed},   {500, kRed},
                              {950, kRed},         {975, kQuarterBlue}, {1000, kHalfway}, {1025, kThreeQuartersBlue},
                              {1050, kBlue},       {1500, kBlue},       {2000, kBlue}, {2100, kBlue},
                              {60'000, kBlue}};
  ExpectTimeline(timeline);
}

// The cycle lasts 2000 ms, so 3500 reads as 1500, in the blue step.
TEST_F(Fader, ACyclicSequenceReturnsToItsFirstStep) {
  TZkColorFader& fader = Make(true);
  fader.AddStep(1000, kRed);
  fader.AddStep(1000, kBlue);
  const TMoment timeline[] = {{50, kRed},   {1050, kBlue},         {1975, kThreeQuartersBlue}, {2000, kHalfway},
                              {2025, kQuarterBlue}, {2050, kRed}, {2500, kRed},   {3500, kBlue}, {4000, kHalfway}};
  ExpectTimeline(timeline);
}

// Green is written at 700, so 950 is halfway through the 500 ms: 127.5 red and 64 green, stretched
// to the mean length 191.5, give 171 and 86.
TEST_F(Fader, AWrittenColourFadesIntoTheSequenceWithinHalfASecond) {
  TZkColorFader& fader = Make(false);
  fader.AddStep(1000, kRed);
  EXPECT_EQ(At(0), kRed);
  EXPECT_EQ(At(700), kRed);
  fader.SetCurrentColor(kGreen);
  const TMoment timeline[] = {{700, kGreen}, {950, 0x0056AB}, {1200, kRed}, {9000, kRed}};
  ExpectTimeline(timeline);
}

// A boundary belongs to the step that ends there, and 1500 is still the last moment of the first
// cycle.
TEST_F(Fader, WithoutSmoothTheStepsChangeAtTheirBoundaries) {
  TZkColorFader& fader = Make(true);
  fader.SetSmooth(false);
  fader.AddStep(1000, kRed);
  fader.AddStep(500, kBlue);
  const TMoment timeline[] = {{0, kRed}, {1000, kRed}, {1001, kBlue}, {1500, kBlue}, {1501, kRed}};
  ExpectTimeline(timeline);
}

// The durations add up to 0, 0 and -7, which leaves no cycle length to wrap the time by.
TEST_F(Fader, ACyclicSequenceOfNoDurationHoldsItsStep) {
  const struct {
    int32_t first;
    int32_t second;
  } durations[] = {{0, 0}, {-5, 5}, {-10, 3}};
  for (const auto& d : durations) {
    SCOPED_TRACE(std::to_string(d.first) + " " + std::to_string(d.second));
    TZkColorFader& fader = Make(true);
    fader.SetSmooth(false);
    fader.AddStep(d.first, kRed);
    fader.AddStep(d.second, kBlue);
    EXPECT_EQ(At(100), kRed);
    EXPECT_EQ(At(100'000), kRed);
  }
}

TEST_F(Fader, NoFadeTimeMeansNoCrossFade) {
  for (const int32_t fadeTime : {0, -100}) {
    SCOPED_TRACE(fadeTime);
    TZkColorFader& fader = Make(false, fadeTime);
    fader.AddStep(1000, kRed);
    fader.AddStep(1000, kBlue);
    // A moment before the sequence began, and the boundaries.
    const TMoment timeline[] = {{-10, kRed}, {0, kRed}, {1000, kRed}, {1001, kBlue}, {2500, kBlue}};
    ExpectTimeline(timeline);
  }
}

// A colour written while there are no steps has no effect on the colour read.
TEST_F(Fader, WithoutStepsTheLastColourStays) {
  fCounter->SetCount(kStart);
  TZkColorFader plain(kGreen);
  EXPECT_EQ(plain.CurrentColor(), kGreen);
  EXPECT_TRUE(plain.Smooth());
  EXPECT_FALSE(plain.Cyclic());
  EXPECT_EQ(plain.FadeTime(), 100);
  plain.SetCurrentColor(kRed);
  EXPECT_EQ(plain.CurrentColor(), kGreen);
  TZkColorFader& fader = Make(true, 40);
  EXPECT_EQ(fader.CurrentColor(), clNone);
  EXPECT_TRUE(fader.Cyclic());
  EXPECT_EQ(fader.FadeTime(), 40);
}

// The first match wins: steps 0 and 2 both last 1000, and 0 is found. Deleting a step moves the
// later ones down by one.
TEST_F(Fader, StepsAreFoundByDurationColourOrBoth) {
  TZkColorFader& fader = Make(false);
  fader.AddStep(1000, kRed);
  fader.AddStep(500, clBtnFace);
  fader.AddStep(1000, kBlue);
  EXPECT_EQ(fader.StepCount(), 3);
  EXPECT_EQ(fader.FindStep(1000), 0);
  EXPECT_EQ(fader.FindStep(700), -1);
  EXPECT_EQ(fader.FindColorStep(kBlue), 2);
  // Compared as stored, not resolved.
  EXPECT_EQ(fader.FindColorStep(clBtnFace), 1);
  EXPECT_EQ(fader.FindColorStep(static_cast<TColor>(ColorToRGB(clBtnFace))), -1);
  EXPECT_EQ(fader.FindStep(1000, kBlue), 2);
  EXPECT_EQ(fader.FindStep(500, kBlue), -1);
  EXPECT_EQ(fader.Steps(1)->Time(), 500);
  fader.DeleteStep(0);
  EXPECT_EQ(fader.FindColorStep(kBlue), 1);
  fader.DeleteAllSteps();
  EXPECT_EQ(fader.StepCount(), 0);
}

TEST_F(Fader, IndicesOutsideTheStepsFail) {
  TZkColorFader& fader = Make(false);
  fader.AddStep(1000, kRed);
  fader.AddStep(1000, kGreen);
  fader.AddStep(1000, kBlue);
  EXPECT_THROW(fader.DeleteStep(3), EListError);
  EXPECT_THROW(fader.DeleteStep(-1), EListError);
  EXPECT_THROW(fader.Steps(3), EListError);
  // This read makes the fader keep index 2, which the deletions below then leave behind.
  EXPECT_EQ(At(2500), kBlue);
  // The kept index 2 names no step once two are left.
  fader.DeleteStep(2);
  fader.DeleteStep(1);
  EXPECT_EQ(At(2600), kRed);
  fader.AddStep(1000, kBlue);
  EXPECT_THROW(At(2700), EListError);
  // Writing a colour starts again at the first step.
  fader.SetCurrentColor(kRed);
  // This is 600 ms after the write, inside the restarted red step; on the old count it would be
  // past both steps, in the held blue.
  EXPECT_EQ(At(3300), kRed);
}

}  // namespace
