/*
 * Compares text with ICU collators and upper-cases it in place without changing its length. The
 * 8-bit functions go through UTF-16: CompareStringA converts both texts and hands them to
 * CompareStringW, while CharUpperBuffA converts, calls CharUpperBuffW and converts back. Collators
 * are opened on first use and kept for each thread.
 */
#include "platform/winapi/core/StringCompare.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/utf16.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "platform/winapi/core/CodePages.h"
#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Locale.h"

namespace {

// Lets unique_ptr close a collator when its thread's map is destroyed.
struct CollatorClose {
  void operator()(UCollator* aCollator) const { ucol_close(aCollator); }
};
using CollatorPtr = std::unique_ptr<UCollator, CollatorClose>;

// Collators of the calling thread, one per locale and case rule.
UCollator* Collator(const std::string& aLocale, bool aIgnoreCase) {
  // Opening a collator is costly, so each is kept until the thread ends; as no other thread sees
  // it, no lock is needed.
  thread_local std::map<std::pair<std::string, bool>, CollatorPtr> collators;
  auto& slot = collators[{aLocale, aIgnoreCase}];
  if (!slot) {
    UErrorCode status = U_ZERO_ERROR;
    slot.reset(ucol_open(aLocale.c_str(), &status));
    if (U_FAILURE(status)) {
      // The slot stays in the map but empty, so the next call for this locale tries to open it
      // again.
      slot.reset();
      return nullptr;
    }
    // Secondary strength still tells accents apart but not case: "a" equals "A" and differs from
    // "á". Tertiary strength tells case apart too.
    ucol_setStrength(slot.get(), aIgnoreCase ? UCOL_SECONDARY : UCOL_TERTIARY);
  }
  return slot.get();
}

// The text of an 8-bit argument in the ANSI code page; false when it cannot be converted.
bool AnsiToWide(const char* aText, int aCount, std::u16string& aWide) {
  const size_t length = aCount < 0 ? std::strlen(aText) : static_cast<size_t>(aCount);
  aWide.clear();
  // Empty text must succeed here, because a converted length of 0 counts as a failure below.
  if (length == 0) return true;
  const int needed = MultiByteToWideChar(CP_ACP, 0, aText, static_cast<int>(length), nullptr, 0);
  if (needed <= 0) return false;
  aWide.resize(static_cast<size_t>(needed));
  return MultiByteToWideChar(CP_ACP, 0, aText, static_cast<int>(length), aWide.data(), needed) == needed;
}

// UTF-8 and the listed double-byte code pages can use more than one byte for a character; the rest
// are handled byte by byte.
bool IsSingleByte(UINT aCodePage) {
  return aCodePage != CP_UTF8 && aCodePage != 932 && aCodePage != 936 && aCodePage != 949 && aCodePage != 950;
}

// Upper-cases aLength bytes of ANSI text in place when that keeps their number; false otherwise.
bool UpperAnsiRun(char* aText, int aLength) {
  // Invalid bytes make the call fail instead of being replaced, so they are never written back as
  // something else.
  const int units = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, aText, aLength, nullptr, 0);
  if (units <= 0) return false;
  std::u16string wide(static_cast<size_t>(units), u'\0');
  MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, aText, aLength, wide.data(), units);
  CharUpperBuffW(wide.data(), static_cast<DWORD>(units));
  // UTF-8 conversion does not take the used-default argument, so there the strict flag reports
  // what cannot be converted.
  const bool utf8 = GetACP() == CP_UTF8;
  BOOL usedDefault = false;
  std::string bytes(static_cast<size_t>(aLength), '\0');
  const int written = WideCharToMultiByte(CP_ACP, utf8 ? WC_ERR_INVALID_CHARS : 0, wide.data(), units, bytes.data(),
                                          aLength, nullptr, utf8 ? nullptr : &usedDefault);
  // The text is changed only if the result fills exactly the same bytes. In UTF-8 the dotless "ı"
  // takes two bytes but its capital "I" one, so such a run is left untouched.
  if (written != aLength || usedDefault) return false;
  std::memcpy(aText, bytes.data(), bytes.size());
  return true;
}

}  // namespace

int CompareStringW(LCID aLocale, DWORD aCmpFlags, LPCWSTR aString1, int aCount1, LPCWSTR aString2,
                   int aCount2) {
  if (!aString1 || !aString2 || aCount1 < -1 || aCount2 < -1) return FailWith(ERROR_INVALID_PARAMETER, 0);
  if (aCmpFlags & ~NORM_IGNORECASE) return FailWith(ERROR_INVALID_FLAGS, 0);
  std::string locale;
  if (!IcuLocaleName(aLocale, locale)) return FailWith(ERROR_INVALID_PARAMETER, 0);
  UCollator* collator = Collator(locale, aCmpFlags & NORM_IGNORECASE);
  if (!collator) return FailWith(ERROR_INVALID_PARAMETER, 0);
  // A count of -1 passes straight through, as ICU also reads it as zero-terminated.
  switch (ucol_strcoll(collator, aString1, aCount1, aString2, aCount2)) {
    case UCOL_LESS: return CSTR_LESS_THAN;
    case UCOL_EQUAL: return CSTR_EQUAL;
    default: return CSTR_GREATER_THAN;
  }
}

int CompareStringA(LCID aLocale, DWORD aCmpFlags, const char* aString1, int aCount1, const char* aString2,
                   int aCount2) {
  if (!aString1 || !aString2 || aCount1 < -1 || aCount2 < -1) return FailWith(ERROR_INVALID_PARAMETER, 0);
  std::u16string wide1, wide2;
  if (!AnsiToWide(aString1, aCount1, wide1) || !AnsiToWide(aString2, aCount2, wide2)) return 0;
  // The converted lengths are passed instead of -1, so a NUL inside counted text does not end the
  // comparison.
  return CompareStringW(aLocale, aCmpFlags, wide1.data(), static_cast<int>(wide1.size()), wide2.data(),
                        static_cast<int>(wide2.size()));
}

DWORD CharUpperBuffW(LPWSTR aText, DWORD aLength) {
  if (!aText) return 0;
  for (DWORD i = 0; i < aLength;) {
    // A surrogate pair is mapped as one character. A lead unit at the very end of the range is
    // handled alone, so nothing beyond aLength is read.
    if (U16_IS_LEAD(aText[i]) && i + 1 < aLength && U16_IS_TRAIL(aText[i + 1])) {
      const UChar32 upper = u_toupper(U16_GET_SUPPLEMENTARY(aText[i], aText[i + 1]));
      if (!U_IS_BMP(upper)) {
        aText[i] = U16_LEAD(upper);
        aText[i + 1] = U16_TRAIL(upper);
      }
      i += 2;
    } else {
      const UChar32 upper = u_toupper(aText[i]);
      // u_toupper maps one character to one, so "ß" stays as it is and does not grow to "SS".
      if (U_IS_BMP(upper)) aText[i] = static_cast<char16_t>(upper);
      i += 1;
    }
  }
  return aLength;
}

DWORD CharUpperBuffA(char* aText, DWORD aLength) {
  // The conversions below count in int, so longer text is refused.
  if (!aText || aLength == 0 || aLength > 0x7FFFFFFF) return 0;
  const int length = static_cast<int>(aLength);
  // With one byte per character each byte stands alone: one that has no capital in the code page
  // stays, and its neighbours still change.
  if (IsSingleByte(GetACP())) {
    for (int i = 0; i < length; ++i) UpperAnsiRun(aText + i, 1);
  } else if (!UpperAnsiRun(aText, length)) {
    // The failed attempt wrote nothing, so this starts from the original bytes and raises only
    // ASCII letters.
    for (int i = 0; i < length; ++i)
      if (aText[i] >= 'a' && aText[i] <= 'z') aText[i] = static_cast<char>(aText[i] - 'a' + 'A');
  }
  return aLength;
}
