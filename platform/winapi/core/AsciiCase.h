#pragma once
// Names that the system compares without regard to the case of their ASCII letters.
#include <algorithm>
#include <string>
#include <string_view>

inline char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

inline std::u16string AsciiLowered(std::u16string_view aText) {
  std::u16string lowered(aText);
  std::ranges::transform(lowered, lowered.begin(), AsciiLower);
  return lowered;
}

inline bool SameAsciiText(std::u16string_view a, std::u16string_view b) {
  return std::ranges::equal(a, b, [](char16_t x, char16_t y) { return AsciiLower(x) == AsciiLower(y); });
}
