#include "platform/rtl/Trim.h"

String Trim(std::u16string_view aText) {
  const auto isBlank = [](char16_t c) { return c <= u' '; };
  while (!aText.empty() && isBlank(aText.front())) aText.remove_prefix(1);
  while (!aText.empty() && isBlank(aText.back())) aText.remove_suffix(1);
  return String(aText);
}
