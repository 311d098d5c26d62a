/*
 * Checks rounding to a 64-bit integer with ties going to the even neighbour, and the empty result
 * for NaN, infinities and values out of range.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/rtl/Round.h"

namespace {

TEST(Round, HalvesGoToTheEvenNeighbour) {
  // 9223372036854775807.0L is exact only with a mantissa of at least 63 bits; in a plain double it
  // would become 2^63, which is out of range.
  const struct {
    long double value;
    int64_t rounded;
  } cases[] = {{0.5L, 0},  {1.5L, 2},   {2.5L, 2},  {-0.5L, 0}, {-1.5L, -2}, {-2.5L, -2},
               {2.4L, 2},  {2.6L, 3},   {-2.6L, -3}, {0, 0},    {252.5L, 252},
               {-9223372036854775808.0L, INT64_MIN}, {9223372036854775807.0L, INT64_MAX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    EXPECT_EQ(Round(c.value), c.rounded);
  }
}

TEST(Round, ValuesWithoutARoundedIntegerHaveNone) {
  using limits = std::numeric_limits<long double>;
  for (const long double value : {limits::quiet_NaN(), limits::infinity(), -limits::infinity(),
                                  9223372036854775808.0L, -9223372036854775809.0L, 1e30L, -1e30L}) {
    SCOPED_TRACE(static_cast<double>(value));
    EXPECT_FALSE(Round(value).has_value());
  }
}

}  // namespace
