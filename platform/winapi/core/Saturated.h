#pragma once
// Sums held within the 32-bit range instead of overflowing.
#include <cstdint>

#include "platform/winapi/core/WinTypes.h"

// a + b, held within the 32-bit range.
constexpr LONG SaturatedSum(int64_t a, int64_t b) {
  const int64_t sum = a + b;
  return static_cast<LONG>(sum < INT32_MIN ? INT32_MIN : sum > INT32_MAX ? INT32_MAX : sum);
}
