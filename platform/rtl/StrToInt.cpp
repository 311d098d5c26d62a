#include "platform/rtl/StrToInt.h"

namespace {

int DigitValue(char16_t aChar, unsigned aBase) {
  int value = -1;
  if (aChar >= u'0' && aChar <= u'9') value = aChar - u'0';
  else if (aChar >= u'A' && aChar <= u'F') value = aChar - u'A' + 10;
  else if (aChar >= u'a' && aChar <= u'f') value = aChar - u'a' + 10;
  return value >= 0 && static_cast<unsigned>(value) < aBase ? value : -1;
}

}  // namespace

bool TryStrToInt(std::u16string_view aText, int32_t& aValue) {
  size_t i = 0;
  while (i < aText.size() && aText[i] == u' ') ++i;
  bool negative = false;
  if (i < aText.size() && (aText[i] == u'+' || aText[i] == u'-')) negative = aText[i++] == u'-';
  unsigned base = 10;
  if (i < aText.size() && aText[i] == u'$') {
    base = 16;
    ++i;
  } else if (i + 1 < aText.size() && aText[i] == u'0' && (aText[i + 1] == u'x' || aText[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  if (i == aText.size()) return false;
  // Decimal: at most 2^31 (negative) or 2^31 - 1; hexadecimal: any 32 bits.
  const uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
  uint64_t magnitude = 0;
  for (; i < aText.size(); ++i) {
    const int digit = DigitValue(aText[i], base);
    if (digit < 0) return false;
    magnitude = magnitude * base + static_cast<unsigned>(digit);
    if (magnitude > limit) return false;
  }
  const auto bits = static_cast<uint32_t>(magnitude);
  aValue = static_cast<int32_t>(negative ? 0u - bits : bits);
  return true;
}
