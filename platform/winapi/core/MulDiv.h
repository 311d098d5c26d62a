#pragma once
// aNumber * aNumerator / aDenominator with a 64-bit product, rounded to the nearest integer,
// halves away from zero; -1 for a zero denominator or a result outside 32 bits.
#include <cstdint>

int32_t MulDiv(int32_t aNumber, int32_t aNumerator, int32_t aDenominator);
// The same, but a result outside 32 bits is held at the end of the range it passed (-1 still
// for a zero denominator).
int32_t SaturatedMulDiv(int32_t aNumber, int32_t aNumerator, int32_t aDenominator);
