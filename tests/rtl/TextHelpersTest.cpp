#include <gtest/gtest.h>

#include "platform/rtl/AnsiText.h"
#include "platform/rtl/LocaleStrings.h"
#include "platform/rtl/SystemErrors.h"
#include "platform/winapi/core/CodePages.h"
#include "platform/winapi/core/Errors.h"
#include "tests/support/CodePageScope.h"

TEST(AnsiText, ConvertsInTheAnsiCodePageOrAGivenOne) {
  TCodePageScope scope(1250);
  EXPECT_EQ(AnsiToString("\xB3\xF3\xBF"), u"\u0142\u00F3\u017C");
  EXPECT_EQ(StringToAnsi(u"\u0142\u00F3\u017C"), "\xB3\xF3\xBF");
  EXPECT_EQ(StringToAnsi(u"\u0142", 1252), "?");
  EXPECT_EQ(AnsiToString("\xC5\x82", CP_UTF8), u"\u0142");
  EXPECT_EQ(AnsiToString(std::string("a\0b", 3)), String(u"a\0b", 3));
  EXPECT_EQ(AnsiToString(""), u"");
  EXPECT_EQ(StringToAnsi(u""), "");
}

// Units below 0x80 are their own bytes in most code pages, not in every one: Johab has the won
// sign where the others have the backslash, and no backslash at all. The code pages take turns,
// so that what is known of one is not taken for another.
TEST(AnsiText, TextOfUnitsBelow0x80IsWrittenAsTheCodePageHasThem) {
  const struct {
    UINT codePage;
    const char* bytes;
  } cases[] = {{1252, "C:\\Log.txt"}, {1361, "C:?Log.txt"}, {CP_UTF8, "C:\\Log.txt"}, {1361, "C:?Log.txt"}};
  for (const auto& c : cases) EXPECT_EQ(StringToAnsi(u"C:\\Log.txt", c.codePage), c.bytes) << c.codePage;
}

TEST(LocaleStrings, CompareAndUpperCase) {
  EXPECT_LT(AnsiCompareText(u"abc", u"ABD"), 0);
  EXPECT_EQ(AnsiCompareText(u"Plik", u"PLIK"), 0);
  EXPECT_GT(AnsiCompareText(u"b", u"A"), 0);
  EXPECT_LT(AnsiCompareStr(u"plik", u"Plik"), 0);
  EXPECT_EQ(AnsiCompareStr(u"Plik", u"Plik"), 0);
  EXPECT_EQ(AnsiUpperCase(u"plik \u017C\u00F3\u0142w"), u"PLIK \u017B\u00D3\u0141W");
}

TEST(SysErrorMessage, TheTextWithoutItsEnd) {
  EXPECT_EQ(SysErrorMessage(ERROR_FILE_NOT_FOUND), u"The system cannot find the file specified");
  EXPECT_EQ(SysErrorMessage(0xDEADBEEF), u"");
}

TEST(RaiseLastOSError, NamesTheLastErrorWithItsText) {
  SetLastError(ERROR_FILE_NOT_FOUND);
  try {
    RaiseLastOSError();
  } catch (const EOSError& e) {
    EXPECT_EQ(e.ErrorCode(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(e.Message(), u"System Error.  Code: 2.\r\nThe system cannot find the file specified");
    return;
  }
  ADD_FAILURE() << "no EOSError";
}
