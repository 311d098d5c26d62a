/*
 * Multiplies in 64 bits and divides magnitudes, putting the sign back last, so halves round alike
 * on both sides of zero.
 */
#include "platform/winapi/MulDiv.h"

#include <cstdlib>

int32_t MulDiv(int32_t aNumber, int32_t aNumerator, int32_t aDenominator) {
  if (aDenominator == 0) return -1;
  const int64_t product = static_cast<int64_t>(aNumber) * aNumerator;
  const uint64_t magnitude = product < 0 ? 0 - static_cast<uint64_t>(product) : static_cast<uint64_t>(product);
  const uint64_t divisor = static_cast<uint64_t>(std::llabs(aDenominator));
  uint64_t quotient = magnitude / divisor;
  // 5 * 1 / 2 leaves quotient 2 and remainder 1; 1 * 2 >= 2 makes it 3, and -5 gives -3.
  if ((magnitude % divisor) * 2 >= divisor) ++quotient;
  // A negative result may be one larger in magnitude, down to INT32_MIN.
  if (quotient > static_cast<uint64_t>(INT32_MAX) + ((product < 0) != (aDenominator < 0))) return -1;
  const int64_t result = static_cast<int64_t>(quotient);
  return static_cast<int32_t>((product < 0) != (aDenominator < 0) ? -result : result);
}
