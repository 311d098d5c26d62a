/*
 * Checks how charsets, ANSI code pages and locales map to each other. TranslateCharsetInfo is
 * tried from the three kinds of source, and GetLocaleInfoW is asked for a locale's code page as
 * text. The two agree on locales found in both tables: 0x0415 leads to 1250 either way, and
 * 0x0439, whose code page is reported as 0, has no charset.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/winapi/core/CodePages.h"
#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Locale.h"
#include "platform/winapi/gdi/FontCharsets.h"

namespace {

// TranslateCharsetInfo takes these sources by value in its pointer parameter, so the number itself
// becomes the pointer. It must not be dereferenced.
DWORD* Value(DWORD aValue) { return reinterpret_cast<DWORD*>(static_cast<uintptr_t>(aValue)); }

TEST(FontCharsets, TranslateCharsetInfoBySourceKind) {
  // The locales 0x0C1A and 0x081A share the language in their low ten bits, 0x1A, yet need 1251
  // and 1250: the sublanguage has to take part in the lookup. The last row has an unknown source
  // kind.
  const struct {
    DWORD flags, source;
    bool known;
    UINT charset, codePage;
  } cases[] = {
      {TCI_SRCCHARSET, ANSI_CHARSET, true, 0, 1252},
      {TCI_SRCCHARSET, EASTEUROPE_CHARSET, true, 238, 1250},
      {TCI_SRCCHARSET, SHIFTJIS_CHARSET, true, 128, 932},
      {TCI_SRCCHARSET, DEFAULT_CHARSET, false, 0, 0},
      {TCI_SRCCHARSET, 3, false, 0, 0},
      {TCI_SRCCODEPAGE, 1250, true, 238, 1250},
      {TCI_SRCCODEPAGE, 1251, true, 204, 1251},
      {TCI_SRCCODEPAGE, 874, true, 222, 874},
      {TCI_SRCCODEPAGE, 65001, false, 0, 0},
      {TCI_SRCCODEPAGE, 0, false, 0, 0},
      {TCI_SRCLOCALE, 0x0415, true, 238, 1250},
      {TCI_SRCLOCALE, 0x0419, true, 204, 1251},
      {TCI_SRCLOCALE, 0x0409, true, 0, 1252},
      {TCI_SRCLOCALE, 0x0411, true, 128, 932},
      {TCI_SRCLOCALE, 0x0C1A, true, 204, 1251},
      {TCI_SRCLOCALE, 0x081A, true, 238, 1250},
      {TCI_SRCLOCALE, 0x0439, false, 0, 0},
      {3, 0, false, 0, 0},
  };
  for (const auto& c : cases) {
    // The 77s match no expected charset or code page, so the checks below pass only if the call
    // filled the fields.
    CHARSETINFO info{77, 77, {}};
    EXPECT_EQ(TranslateCharsetInfo(Value(c.source), &info, c.flags) != FALSE, c.known) << c.flags << " " << c.source;
    if (c.known) {
      EXPECT_EQ(info.ciCharset, c.charset) << c.source;
      EXPECT_EQ(info.ciACP, c.codePage) << c.source;
      EXPECT_NE(info.fs.fsCsb[0], 0u);
    }
  }
  EXPECT_FALSE(TranslateCharsetInfo(Value(0), nullptr, TCI_SRCCHARSET));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(FontCharsets, TheThaiAndJohabCodePagesConvert) {
  for (const UINT codePage : {874u, 1361u}) EXPECT_TRUE(IsValidCodePage(codePage)) << codePage;
  char bytes[4] = {};
  EXPECT_EQ(WideCharToMultiByte(874, 0, u"\u0E01", 1, bytes, 4, nullptr, nullptr), 1);
  // Written as a char literal because char may be signed: the byte would then be negative and
  // unequal to the integer 0xA1.
  EXPECT_EQ(bytes[0], '\xA1');
}

TEST(FontCharsets, DefaultAnsiCodePageOfALocale) {
  // Three outcomes are told apart: a code page, the text "0" for a known locale that has none, and
  // failure for an unknown locale. Among the rows with language 4, 0x0804 and 0x1004 give 936
  // while 0x0404 and 0x0C04 give 950, so here too the sublanguage decides.
  const struct {
    LCID locale;
    const char16_t* text;  // nil: the call fails
  } cases[] = {
      {0x0409, u"1252"}, {0x0415, u"1250"}, {0x0419, u"1251"}, {0x0408, u"1253"}, {0x041F, u"1254"},
      {0x040D, u"1255"}, {0x0401, u"1256"}, {0x0426, u"1257"}, {0x042A, u"1258"}, {0x041E, u"874"},
      {0x0411, u"932"},  {0x0804, u"936"},  {0x0412, u"949"},  {0x0404, u"950"},  {0x0C04, u"950"},
      {0x1004, u"936"},  {0x0439, u"0"},    {LOCALE_INVARIANT, u"1252"},          {0xFFFF, nullptr},
  };
  for (const auto& c : cases) {
    char16_t text[10] = {u'x'};
    const int length = GetLocaleInfoW(c.locale, LOCALE_IDEFAULTANSICODEPAGE, text, 10);
    if (!c.text) {
      EXPECT_EQ(length, 0) << std::hex << c.locale;
      EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
      continue;
    }
    EXPECT_EQ(std::u16string(text), c.text) << std::hex << c.locale;
    // The answer counts the terminator: "1252" gives 5.
    EXPECT_EQ(length, static_cast<int>(std::u16string(c.text).size()) + 1);
  }
  // Four characters hold the digits of "1252" but not the terminator, so the call fails; asked
  // with size 0 below, it answers the 5 needed.
  char16_t small[4];
  EXPECT_EQ(GetLocaleInfoW(0x0409, LOCALE_IDEFAULTANSICODEPAGE, small, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(GetLocaleInfoW(0x0409, LOCALE_IDEFAULTANSICODEPAGE, nullptr, 0), 5);
}

}  // namespace
