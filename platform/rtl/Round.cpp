#include "platform/rtl/Round.h"

#include <cmath>

std::optional<int64_t> Round(long double aValue) {
  // -2^63, exact in the extended format; every value of it below 2^63 rounds to at most 2^63 - 1.
  constexpr long double kLowest = -9223372036854775808.0L;
  if (!(aValue >= kLowest && aValue < -kLowest)) return std::nullopt;
  // The default rounding mode, to nearest with halves to even.
  return static_cast<int64_t>(std::nearbyintl(aValue));
}
