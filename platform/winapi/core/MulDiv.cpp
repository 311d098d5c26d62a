/*
 * Both entry points share one helper that multiplies in 64 bits and rounds, and differ only in
 * what they do with a quotient outside 32 bits. They must turn away a zero denominator first,
 * because the helper divides by it.
 */
#include "platform/winapi/core/MulDiv.h"

#include <cstdlib>

#include "platform/winapi/core/Saturated.h"

namespace {

// The rounded quotient for a denominator other than 0; its magnitude is at most 2^62.
int64_t RoundedQuotient(int32_t aNumber, int32_t aNumerator, int32_t aDenominator) {
  const int64_t product = static_cast<int64_t>(aNumber) * aNumerator;
  // Rounding on magnitudes sends halves away from zero for either sign: -7 * 1 / 2 gives 7 / 2 = 3
  // remainder 1, and as 1 * 2 >= 2 it becomes 4, then -4.
  const uint64_t magnitude = product < 0 ? 0 - static_cast<uint64_t>(product) : static_cast<uint64_t>(product);
  const uint64_t divisor = static_cast<uint64_t>(std::llabs(aDenominator));
  uint64_t quotient = magnitude / divisor;
  if ((magnitude % divisor) * 2 >= divisor) ++quotient;
  const auto result = static_cast<int64_t>(quotient);
  return (product < 0) != (aDenominator < 0) ? -result : result;
}

}  // namespace

int32_t MulDiv(int32_t aNumber, int32_t aNumerator, int32_t aDenominator) {
  if (aDenominator == 0) return -1;
  const int64_t result = RoundedQuotient(aNumber, aNumerator, aDenominator);
  return result < INT32_MIN || result > INT32_MAX ? -1 : static_cast<int32_t>(result);
}

int32_t SaturatedMulDiv(int32_t aNumber, int32_t aNumerator, int32_t aDenominator) {
  return aDenominator == 0 ? -1 : SaturatedSum(RoundedQuotient(aNumber, aNumerator, aDenominator), 0);
}
