#pragma once
// aNumber * aNumerator / aDenominator with a 64-bit product, rounded to the nearest integer,
// halves away from zero; -1 for a zero denominator or a result outside 32 bits.
#include <cstdint>

int32_t MulDiv(int32_t aNumber, int32_t aNumerator, int32_t aDenominator);
