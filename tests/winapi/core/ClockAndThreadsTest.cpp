/*
 * Checks the thread identifier, the local clock and the scaling of integers by a fraction. The
 * identifier and the clock can be replaced, and each test puts back what it replaced so that later
 * ones see the system's again.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <ctime>
#include <thread>

#include "platform/winapi/core/LocalTime.h"
#include "platform/winapi/core/MulDiv.h"
#include "platform/winapi/core/Processes.h"

namespace {

TEST(Threads, IdIsTheSystemsUnlessSet) {
  EXPECT_EQ(GetCurrentThreadId(), static_cast<DWORD>(gettid()));
  SetCurrentThreadIdOverride(0xF3C);
  EXPECT_EQ(GetCurrentThreadId(), 0xF3Cu);
  // Read only after the join, so it needs no lock.
  DWORD other = 0;
  std::thread([&] { other = GetCurrentThreadId(); }).join();
  EXPECT_NE(other, 0xF3Cu) << "the setting is the calling thread's";
  SetCurrentThreadIdOverride(0);
  EXPECT_EQ(GetCurrentThreadId(), static_cast<DWORD>(gettid()));
}

TEST(LocalTime, SystemClockUnlessATestClockIsSet) {
  const std::time_t before = std::time(nullptr);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  std::tm local{};
  localtime_r(&before, &local);
  EXPECT_EQ(now.wYear, local.tm_year + 1900);
  EXPECT_GE(now.wMonth, 1);
  EXPECT_LE(now.wMilliseconds, 999);

  // The third field is the day of the week: this is Tuesday, 5 March, 14:07:09.
  const SYSTEMTIME fixed{2024, 3, 2, 5, 14, 7, 9, 0};
  const TLocalClock previous = SetLocalClock([&] { return fixed; });
  GetLocalTime(&now);
  EXPECT_EQ(now.wYear, 2024);
  EXPECT_EQ(now.wDay, 5);
  EXPECT_EQ(now.wSecond, 9);
  // The clock refers to a local variable, so it must be taken down before this scope ends.
  SetLocalClock(previous);
}

// 5 * 1 / 2 is 2.5 and gives 3, -2.5 gives -3. The product may exceed 32 bits as long as the
// quotient fits. A result of -1 can also be a true quotient, so it does not prove a failure.
TEST(MulDiv, RoundsHalvesAwayFromZeroAndFailsWithMinusOne) {
  const struct {
    int32_t number, numerator, denominator, result;
  } cases[] = {
      {100, 144, 96, 150},     {150, 96, 144, 100},    {5, 1, 2, 3},         {-5, 1, 2, -3},
      {5, -1, 2, -3},          {-5, -1, -2, -3},       {7, 1, 3, 2},         {8, 1, 3, 3},
      {-8, 1, 3, -3},          {0, 5, 7, 0},           {1, 1, 0, -1},        {0x7FFFFFFF, 2, 1, -1},
      {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF}, {65536, 65536, 2, -1}, {-65536, 32768, 1, INT32_MIN},
      {INT32_MIN, 1, -1, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
        << c.number << " * " << c.numerator << " / " << c.denominator;
}

// -65536 * 32769 is -2147549184, below INT32_MIN, and is held there. A zero denominator has no end
// to be held at and still gives -1.
TEST(MulDiv, SaturatedHoldsAResultOutside32BitsAtTheEndItPassed) {
  const struct {
    int32_t number, numerator, denominator, result;
  } cases[] = {
      {100, 144, 96, 150},         {-5, 1, 2, -3},
      {0x7FFFFFFF, 2, 1, INT32_MAX}, {65536, 65536, 2, INT32_MAX},
      {INT32_MIN, 2, 1, INT32_MIN},  {INT32_MIN, 1, -1, INT32_MAX},
      {-65536, 32768, 1, INT32_MIN}, {-65536, 32769, 1, INT32_MIN},
      {1, 1, 0, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SaturatedMulDiv(c.number, c.numerator, c.denominator), c.result)
        << c.number << " * " << c.numerator << " / " << c.denominator;
}

}  // namespace
