#include <gtest/gtest.h>

#include <string>

#include "platform/winapi/core/CodePages.h"
#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Locale.h"
#include "platform/winapi/core/StringCompare.h"
#include "tests/support/CodePageScope.h"

namespace {

int Compare(LCID aLocale, DWORD aFlags, const std::u16string& aS1, const std::u16string& aS2) {
  return CompareStringW(aLocale, aFlags, aS1.data(), static_cast<int>(aS1.size()), aS2.data(),
                        static_cast<int>(aS2.size()));
}

std::u16string Upper(std::u16string aText) {
  EXPECT_EQ(CharUpperBuffW(aText.data(), static_cast<DWORD>(aText.size())), aText.size());
  return aText;
}

std::string UpperAnsi(std::string aText) {
  EXPECT_EQ(CharUpperBuffA(aText.data(), static_cast<DWORD>(aText.size())), aText.size());
  return aText;
}

}  // namespace

TEST(CompareString, OrdersByTheLocale) {
  struct TCase {
    LCID Locale;
    DWORD Flags;
    std::u16string S1, S2;
    int Expected;
  };
  const TCase cases[] = {
      {LOCALE_USER_DEFAULT, NORM_IGNORECASE, u"Plik", u"PLIK", CSTR_EQUAL},
      {LOCALE_USER_DEFAULT, NORM_IGNORECASE, u"\u017C\u00F3\u0142w", u"\u017B\u00D3\u0141W", CSTR_EQUAL},
      {LOCALE_USER_DEFAULT, 0, u"plik", u"Plik", CSTR_LESS_THAN},
      {LOCALE_USER_DEFAULT, NORM_IGNORECASE, u"a", u"B", CSTR_LESS_THAN},
      {LOCALE_USER_DEFAULT, NORM_IGNORECASE, u"b", u"A", CSTR_GREATER_THAN},
      {LOCALE_USER_DEFAULT, NORM_IGNORECASE, u"", u"a", CSTR_LESS_THAN},
      {LOCALE_USER_DEFAULT, NORM_IGNORECASE, u"cote", u"c\u00F4te", CSTR_LESS_THAN},
      {LOCALE_INVARIANT, NORM_IGNORECASE, u"abc", u"ABD", CSTR_LESS_THAN},
      // Polish sorts z-dot as a letter of its own after z; English as a z with an accent.
      {0x0415, 0, u"\u017Caba", u"zebra", CSTR_GREATER_THAN},
      {0x0409, 0, u"\u017Caba", u"zebra", CSTR_LESS_THAN},
  };
  for (const TCase& c : cases) EXPECT_EQ(Compare(c.Locale, c.Flags, c.S1, c.S2), c.Expected) << c.Locale;
}

TEST(CompareString, TheUserDefaultFollowsTheUsersLocale) {
  SetUserDefaultLCID(0x0415);
  EXPECT_EQ(Compare(LOCALE_USER_DEFAULT, 0, u"\u017Caba", u"zebra"), CSTR_GREATER_THAN);
  SetUserDefaultLCID(0x0409);
  EXPECT_EQ(Compare(LOCALE_USER_DEFAULT, 0, u"\u017Caba", u"zebra"), CSTR_LESS_THAN);
  SetUserDefaultLCID(0);
}

TEST(CompareString, CountsAndTerminators) {
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0, u"abcdef", 3, u"abc", -1), CSTR_EQUAL);
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0, u"abc", -1, u"abcd", -1), CSTR_LESS_THAN);
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0, u"x", 0, u"", -1), CSTR_EQUAL);
}

TEST(CompareString, Failures) {
  SetLastError(0);
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0, nullptr, 1, u"a", 1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0, u"a", -2, u"a", 1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0x1000, u"a", 1, u"a", 1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
  EXPECT_EQ(CompareStringW(0xFFFF, 0, u"a", 1, u"a", 1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(CompareString, AnsiTextInTheAnsiCodePage) {
  TCodePageScope scope(1250);
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "\xBF\xF3\xB3w", -1, "\xAF\xD3\xA3W", 4), CSTR_EQUAL);
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "File", 4, "file", 4), CSTR_EQUAL);
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "", 0, "a", 1), CSTR_LESS_THAN);
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, std::string("a\0b", 3).data(), 3, "a", 1),
            CSTR_GREATER_THAN);
}

TEST(CharUpperBuff, WideTextKeepsItsLength) {
  EXPECT_EQ(Upper(u"za\u017C\u00F3\u0142\u0107 stra\u00DFe"), u"ZA\u017B\u00D3\u0141\u0106 STRA\u00DFE");
  EXPECT_EQ(Upper(u"\U00010428x"), u"\U00010400X");
  EXPECT_EQ(Upper(std::u16string(u"a\0b", 3)), std::u16string(u"A\0B", 3));
  EXPECT_EQ(Upper(u"\xD801"), u"\xD801");
}

TEST(CharUpperBuff, AnsiTextInTheAnsiCodePage) {
  {
    TCodePageScope scope(1250);
    EXPECT_EQ(UpperAnsi(std::string("za\xBF\xF3\xB3\xE6\0x", 8)), std::string("ZA\xAF\xD3\xA3\xC6\0X", 8));
    EXPECT_EQ(UpperAnsi("\xDF"), "\xDF");
  }
  {
    TCodePageScope scope(CP_UTF8);
    EXPECT_EQ(UpperAnsi("\xC5\xBC\xC3\xB3\xC5\x82w"), "\xC5\xBB\xC3\x93\xC5\x81W");
    // Dotless i upper-cases to a one-byte letter: only the ASCII letters change then.
    EXPECT_EQ(UpperAnsi("\xC4\xB1" "a"), "\xC4\xB1" "A");
  }
}
