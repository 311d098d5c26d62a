/*
 * Orders two strings by the system's locale collation, and falls back on comparing code units when
 * that call fails or a length does not fit an int.
 */
#include "platform/rtl/LocaleStrings.h"

#include <limits>

#include "platform/winapi/core/StringCompare.h"

namespace {

int Compare(DWORD aFlags, const String& aS1, const String& aS2) {
  constexpr size_t kMax = static_cast<size_t>(std::numeric_limits<int>::max());
  if (aS1.size() <= kMax && aS2.size() <= kMax) {
    const int result = CompareStringW(LOCALE_USER_DEFAULT, aFlags, aS1.data(), static_cast<int>(aS1.size()),
                                      aS2.data(), static_cast<int>(aS2.size()));
    // CompareStringW answers 1, 2 or 3, and 0 on failure; taking away CSTR_EQUAL, which is 2,
    // leaves -1, 0 or 1.
    if (result != 0) return result - CSTR_EQUAL;
  }
  const int units = aFlags & NORM_IGNORECASE ? AnsiUpperCase(aS1).compare(AnsiUpperCase(aS2)) : aS1.compare(aS2);
  return (units > 0) - (units < 0);
}

}  // namespace

int AnsiCompareStr(const String& aS1, const String& aS2) { return Compare(0, aS1, aS2); }

int AnsiCompareText(const String& aS1, const String& aS2) { return Compare(NORM_IGNORECASE, aS1, aS2); }

String AnsiUpperCase(const String& aS) {
  String result = aS;
  CharUpperBuffW(result.data(), static_cast<DWORD>(result.size()));
  return result;
}
