#pragma once
// Names that the system compares without regard to the case of their ASCII letters.
#include <algorithm>
#include <string_view>

inline bool SameAsciiText(std::u16string_view a, std::u16string_view b) {
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
  return std::ranges::equal(a, b, [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}
