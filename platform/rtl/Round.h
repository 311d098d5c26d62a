#pragma once
// The run-time library's Round: to the nearest integer, a half to the even neighbour.
#include <cstdint>
#include <optional>

// Empty for a value that is not a number, infinite or beyond the signed 64-bit range: such a
// value has no rounded integer.
std::optional<int64_t> Round(long double aValue);
