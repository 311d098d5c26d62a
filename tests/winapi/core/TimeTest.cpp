/*
 * Checks the performance counter first against the real clock, then under a scope that supplies
 * the count, the frequency and failures and records sleeps instead of sleeping. Once the scope
 * ends, the real clock answers again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Time.h"
#include "tests/support/PerformanceCounterScope.h"

namespace {

TEST(PerformanceCounter, CountsNanosecondsOfTheMonotonicClock) {
  LARGE_INTEGER frequency{};
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  // A billion counts per second makes one count a nanosecond.
  EXPECT_EQ(frequency.QuadPart, 1'000'000'000);
  LARGE_INTEGER first{};
  LARGE_INTEGER second{};
  ASSERT_TRUE(QueryPerformanceCounter(&first));
  ASSERT_TRUE(QueryPerformanceCounter(&second));
  EXPECT_GT(first.QuadPart, 0);
  // Equality is allowed, since both reads may fall on the same count.
  EXPECT_LE(first.QuadPart, second.QuadPart);
}

TEST(PerformanceCounter, ANilAddressIsRefused) {
  EXPECT_FALSE(QueryPerformanceCounter(nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(QueryPerformanceFrequency(nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(PerformanceCounter, ATestAnswersTheQueriesAndTakesTheSleeps) {
  LARGE_INTEGER value{};
  {
    TPerformanceCounterScope counter(3'579'545);
    counter.SetCount(42);
    ASSERT_TRUE(QueryPerformanceCounter(&value));
    EXPECT_EQ(value.QuadPart, 42);
    ASSERT_TRUE(QueryPerformanceFrequency(&value));
    EXPECT_EQ(value.QuadPart, 3'579'545);
    counter.FailCounter(ERROR_ACCESS_DENIED);
    EXPECT_FALSE(QueryPerformanceCounter(&value));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // Outside the scope this would block forever; here it is only recorded, in call order with the
    // next one.
    Sleep(INFINITE);
    Sleep(7);
    EXPECT_EQ(counter.Sleeps(), (std::vector<DWORD>{INFINITE, 7}));
  }
  ASSERT_TRUE(QueryPerformanceFrequency(&value));
  EXPECT_EQ(value.QuadPart, 1'000'000'000);
  Sleep(0);
}

}  // namespace
