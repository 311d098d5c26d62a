#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Foundation/uDvApplication.h"
#include "Foundation/uDvCodePage.h"
#include "tests/Foundation/LogRecorder.h"
#include "tests/Foundation/SystemScope.h"
#include "tests/support/CodePageScope.h"

namespace {

TEST(DvCodePage, LanguageTableHas124RowsWithLowerCaseCodes) {
  std::set<String> codes;
  for (const TDvLanguage& row : kDvLanguages) {
    codes.insert(row.theSymbol);
    for (const char16_t* c = row.theSymbol; *c; ++c) EXPECT_FALSE(*c >= u'A' && *c <= u'Z') << StringToUtf8(row.theSymbol);
  }
  EXPECT_EQ(std::size(kDvLanguages), 124u);
  EXPECT_EQ(codes.size(), 120u) << "four codes occur twice";
  EXPECT_EQ(String(kDvLanguages[33].theSymbol), u"en-gb");
  EXPECT_EQ(String(kDvLanguages[123].theName), u"Zulu");
}

TEST(DvCodePage, LookupsTakeTheFirstRow) {
  const struct {
    String code;
    uint32_t lcid;
    String name;
  } byCode[] = {
      {u"en", 0x0409, u"English"},          {u"en_us", 0x0409, u"English (United States)"},
      {u"en-gb", 0x0809, u"English (United Kingdom)"}, {u"en_gb", 0, u""},
      {u"EN", 0, u""},                      {u"sr", 0x0C1A, u"Serbian (Cyrillic)"},
      {u"no", 0x0414, u"Norwegian (Bokmal)"}, {u"ko", 0x0412, u"Korean"},
      {u"af", 0x0436, u"Afrikaans"},        {u"zu", 0x0435, u"Zulu"},
      {u"", 0, u""},                        {u"xx", 0, u""},
  };
  for (const auto& c : byCode) {
    EXPECT_EQ(TDvCodePage::LangCodeToLCID(c.code), c.lcid) << StringToUtf8(c.code);
    EXPECT_EQ(TDvCodePage::GetLangNameByLangCode(c.code), c.name) << StringToUtf8(c.code);
  }
  const struct {
    uint32_t lcid;
    String code, name;
  } byLcid[] = {
      {0x0409, u"en", u"English"},           {0x2409, u"en", u"English (Caribbean)"},
      {0x0809, u"en-gb", u"English (United Kingdom)"}, {0x081A, u"sr", u"Serbian (Latin)"},
      {0x0814, u"no", u"Norwegian (Nynorsk)"}, {0x0812, u"ko", u"Korean (Johab)"},
      {0x0415, u"pl", u"Polish"},            {0x1234, u"", u""},
      {0, u"", u""},
  };
  for (const auto& c : byLcid) {
    EXPECT_EQ(TDvCodePage::LCIDToLangCode(c.lcid), c.code) << std::hex << c.lcid;
    EXPECT_EQ(TDvCodePage::GetLangNameByLCID(c.lcid), c.name) << std::hex << c.lcid;
  }
}

TEST(DvCodePage, CharsetsCodePagesAndLocales) {
  const TSystemScope system(TSystemKind::Windows2000);
  const struct {
    uint8_t charset;
    uint32_t codePage;
  } charsets[] = {{0, 1252}, {238, 1250}, {204, 1251}, {161, 1253}, {128, 932}, {222, 874}, {1, 0}, {2, 0}, {99, 0}};
  for (const auto& c : charsets) EXPECT_EQ(TDvCodePage::CharsetToCodePage(c.charset), c.codePage) << int(c.charset);

  const struct {
    LANGID locale;
    uint8_t charset;
    uint32_t codePage;  // after SetLocale on a new object
  } locales[] = {{0x0415, 238, 1250}, {0x0419, 204, 1251}, {0x0409, 0, 1252}, {0x0411, 128, 932},
                 {0x0408, 161, 1253}, {0x0439, 1, 0},      {0xFFFF, 1, 0}};
  for (const auto& c : locales) {
    EXPECT_EQ(TDvCodePage::LocaleToCharset(c.locale), c.charset) << std::hex << c.locale;
    TDvCodePage codePage;
    codePage.SetLocale(c.locale);
    EXPECT_EQ(codePage.Charset(), c.charset) << std::hex << c.locale;
    EXPECT_EQ(codePage.CodePage(), c.codePage) << std::hex << c.locale;
  }
}

TEST(DvCodePage, BeforeWindows2000TheLocaleGoesThroughItsCodePage) {
  for (const TSystemKind kind : {TSystemKind::WindowsNT4, TSystemKind::None}) {
    const TSystemScope system(kind);
    TDvCodePage codePage;
    codePage.SetLocale(0x0415);
    EXPECT_EQ(codePage.CodePage(), 1250u);
    EXPECT_EQ(codePage.Charset(), 238);
    EXPECT_EQ(TDvCodePage::LocaleToCharset(0x0419), 204);
    codePage.SetLocale(0x0439);
    EXPECT_EQ(codePage.CodePage(), 0u) << "a Unicode-only locale answers code page 0";
    EXPECT_EQ(codePage.Charset(), 238) << "which has no charset";
  }
}

TEST(DvCodePage, PropertiesFollowEachOther) {
  TDvCodePage codePage;
  EXPECT_EQ(codePage.Charset(), 1);
  EXPECT_EQ(codePage.CodePage(), 0u);
  codePage.SetCodePage(1250);
  EXPECT_EQ(codePage.Charset(), 238);
  codePage.SetCharset(99);
  EXPECT_EQ(codePage.Charset(), 99);
  EXPECT_EQ(codePage.CodePage(), 1250u) << "an unknown charset leaves the code page";
  codePage.SetCharset(204);
  EXPECT_EQ(codePage.CodePage(), 1251u);
  codePage.SetCodePage(65001);
  EXPECT_EQ(codePage.CodePage(), 65001u);
  EXPECT_EQ(codePage.Charset(), 204) << "an unknown code page leaves the charset";
}

TEST(DvCodePage, ConversionsAtTheScratchBufferEdge) {
  for (const size_t length : {0u, 1u, 1022u, 1023u, 1024u, 1025u, 5000u}) {
    const String text(length, u'\u00E9');
    const AnsiString bytes = TDvCodePage::WideStringToCodePage(text, 1252);
    EXPECT_EQ(bytes, AnsiString(length, '\xE9')) << length;
    EXPECT_EQ(TDvCodePage::CodePageToUnicode(1252, bytes), text) << length;
    const AnsiString utf8 = TDvCodePage::ToAnsiString(text, 65001);
    EXPECT_EQ(utf8.size(), 2 * length);
    EXPECT_EQ(TDvCodePage::ToWideString(utf8, 65001), text) << length;
  }
}

TEST(DvCodePage, TextEndsAtItsFirstNul) {
  EXPECT_EQ(TDvCodePage::WideStringToCodePage(String(u"ab\0cd", 5), 1252), "ab");
  EXPECT_EQ(TDvCodePage::CodePageToUnicode(1252, AnsiString("ab\0cd", 5)), u"ab");
  EXPECT_EQ(TDvCodePage::ToWideString(String(u"ab\0cd", 5)), String(u"ab\0cd", 5)) << "a plain copy";
}

TEST(DvCodePage, RecodingAndTheInstanceCodePage) {
  const TCodePageScope ansi(1252);
  EXPECT_EQ(TDvCodePage::ToAnsiString(AnsiString("\xB9\xE6"), 1250, 65001), "\xC4\x85\xC4\x87");
  TDvCodePage codePage;
  EXPECT_EQ(codePage.WideStringToString(u"\u00E9\u0105"), "\xE9?") << "code page 0 is the system's";
  codePage.SetCodePage(1250);
  EXPECT_EQ(codePage.WideStringToString(u"\u0105"), "\xB9");
  EXPECT_EQ(codePage.StringToWideString("\xB9"), u"\u0105");
  EXPECT_EQ(TDvCodePage::UpperCase(AnsiString("ab\0\xE9", 4)), AnsiString("AB\0\xC9", 4));
  EXPECT_EQ(TDvCodePage::UpperCase(String(u"stra\u00DFe \u00E9")), u"STRA\u00DFE \u00C9") << "as the system upper-cases: one character each";
}

// A failing conversion from 8-bit text writes one error line to the application's log.
class DvCodePageLog : public ::testing::Test {
 protected:
  DvCodePageLog() {
    uDvApplication::Initialization();
    DvApplication->Log()->AddOutput(new TRecordingOutput(fLines));
  }
  ~DvCodePageLog() override { uDvApplication::Finalization(); }

  std::vector<String> fLines;
};

TEST_F(DvCodePageLog, AnUnknownCodePageIsLoggedOnceFromEightBitText) {
  EXPECT_EQ(TDvCodePage::CodePageToUnicode(12345, "abc"), u"");
  ASSERT_EQ(fLines.size(), 1u);
  EXPECT_NE(fLines[0].find(u" ERROR["), String::npos);
  EXPECT_EQ(fLines[0].substr(fLines[0].find(u"]: ") + 3),
            u"TDvCodePage.CodePageToUnicode - Failed to convert with error 0x00000057");
  EXPECT_EQ(TDvCodePage::WideStringToCodePage(u"abc", 12345), "");
  EXPECT_EQ(TDvCodePage::CodePageToUnicode(1252, ""), u"");
  EXPECT_EQ(TDvCodePage::WideStringToCodePage(u"", 1252), "");
  EXPECT_EQ(fLines.size(), 1u) << "nothing else is logged";
}

TEST(DvCodePageWithoutApplication, AFailureLogsNothingAndRaisesNothing) {
  ASSERT_EQ(DvApplication, nullptr);
  EXPECT_EQ(TDvCodePage::CodePageToUnicode(12345, "abc"), u"");
}

}  // namespace
