/*
 * Checks the conversions between code page bytes and UTF-16: the texts themselves, invalid input,
 * buffer sizes and error codes. ToWide and ToBytes ask for the size first and then convert into a
 * buffer of exactly that size, while the tests of counts and errors call the API directly. The
 * ANSI code page is a setting that outlasts a call, so tests that depend on it hold a
 * TCodePageScope. Its initial value comes from the environment and is therefore tried in child
 * processes.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/winapi/core/CodePages.h"
#include "platform/winapi/core/Errors.h"
#include "tests/support/CodePageScope.h"

namespace {

// Whole-text conversions through the size query, as callers use the API.
std::u16string ToWide(UINT aCodePage, const std::string& aBytes, DWORD aFlags = 0) {
  // The length is given rather than -1, so embedded NULs are converted and no terminator is added.
  // An empty text and a failed conversion both give 0 and so an empty result.
  const int needed = MultiByteToWideChar(aCodePage, aFlags, aBytes.data(), static_cast<int>(aBytes.size()), nullptr, 0);
  std::u16string wide(static_cast<size_t>(needed), u'\0');
  if (needed > 0) {
    EXPECT_EQ(MultiByteToWideChar(aCodePage, aFlags, aBytes.data(), static_cast<int>(aBytes.size()), wide.data(), needed),
              needed);
  }
  return wide;
}

std::string ToBytes(UINT aCodePage, const std::u16string& aWide, BOOL* aUsedDefault = nullptr,
                    const char* aDefault = nullptr) {
  const int size = static_cast<int>(aWide.size());
  // Both calls get the same default character, so that the size measured is the size written.
  // aUsedDefault holds the outcome of the last call made.
  const int needed = WideCharToMultiByte(aCodePage, 0, aWide.data(), size, nullptr, 0, aDefault, aUsedDefault);
  std::string bytes(static_cast<size_t>(needed), '\0');
  if (needed > 0) {
    EXPECT_EQ(WideCharToMultiByte(aCodePage, 0, aWide.data(), size, bytes.data(), needed, aDefault, aUsedDefault), needed);
  }
  return bytes;
}

struct TSample {
  UINT CodePage;
  std::u16string Text;
  std::string Bytes;
};

}  // namespace

TEST(CodePages, ConvertBothWays) {
  // The UTF-8 sample turns six bytes into three UTF-16 units, as U+1F600 takes a surrogate pair;
  // the one in 932 turns four bytes into two. The last sample gives its lengths because a plain
  // literal would end at the NUL.
  const TSample samples[] = {
      {1250, u"Zażółć gęślą jaźń", "Za\xBF\xF3\xB3\xE6 g\xEA\x9C\x6C\xB9 ja\x9F\xF1"},
      {1252, u"\u20AC caf\u00E9", "\x80 caf\xE9"},
      {1251, u"\u042F", "\xDF"},
      {866, u"\u042F", "\x9F"},
      {932, u"\u65E5\u672C", "\x93\xFA\x96\x7B"},
      {CP_UTF8, u"\u017C\U0001F600", "\xC5\xBC\xF0\x9F\x98\x80"},
      {1252, std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
  };
  for (const TSample& sample : samples) {
    SCOPED_TRACE(sample.CodePage);
    EXPECT_EQ(ToWide(sample.CodePage, sample.Bytes), sample.Text);
    EXPECT_EQ(ToBytes(sample.CodePage, sample.Text), sample.Bytes);
  }
}

TEST(CodePages, ValidCodePages) {
  for (UINT codePage : {65001u, 1250u, 1251u, 1252u, 1253u, 1254u, 1255u, 1256u, 1257u, 1258u, 437u, 850u, 852u, 866u,
                        932u, 936u, 949u, 950u})
    EXPECT_TRUE(IsValidCodePage(codePage)) << codePage;
  // 0 and 1 are CP_ACP and CP_OEMCP, which choose a code page by its role and do not count as one.
  // UTF-16 (1200) and UTF-7 (65000) are not accepted either.
  for (UINT codePage : {0u, 1u, 1200u, 1249u, 1259u, 65000u, 12345u}) EXPECT_FALSE(IsValidCodePage(codePage)) << codePage;
}

TEST(CodePages, AnsiCodePageIsASetting) {
  const UINT initial = GetACP();
  {
    TCodePageScope scope(1250);
    EXPECT_EQ(GetACP(), 1250u);
    // CP_ACP is looked up at the time of the call: 0xB3 is U+0142 in 1250 but would be U+00B3 in
    // 1252.
    EXPECT_EQ(ToWide(CP_ACP, "\xB3"), u"\u0142");
    // A refused code page leaves the earlier one in force.
    EXPECT_FALSE(SetSystemAnsiCodePage(4711));
    EXPECT_EQ(GetACP(), 1250u);
  }
  EXPECT_EQ(GetACP(), initial);
}

// A copy of this program started by AnsiCodePageFromEnvironment exits at once: 0 when the ANSI
// code page is the one it was told to expect.
class TExpectedCodePageChild : public ::testing::Environment {
 public:
  // Global environments are set up before the first test, so the child leaves without reaching the
  // test below and starts no children of its own. Without the variable, as in the parent, nothing
  // happens.
  void SetUp() override {
    if (const char* expected = std::getenv("ZK_EXPECTED_ACP"))
      _exit(GetACP() == std::strtoul(expected, nullptr, 10) ? 0 : 1);
  }
};
// Registered during static initialisation, before the tests are run. GoogleTest takes ownership
// and deletes the object.
const auto* const childEnvironment = ::testing::AddGlobalTestEnvironment(new TExpectedCodePageChild);

TEST(CodePages, AnsiCodePageFromEnvironment) {
  struct TCase {
    const char* Setting;
    const char* Expected;
  };
  // A number that is no supported code page (4711), trailing text (12x) and an empty setting all
  // fall back to 1252.
  for (const TCase& c : {TCase{"1250", "1250"}, TCase{"65001", "65001"}, TCase{"4711", "1252"}, TCase{"12x", "1252"},
                         TCase{"", "1252"}}) {
    // The path holds this process's number because /proc/self would be the shell that runs the
    // command. The setting is quoted so that an empty one is still passed.
    const std::string command = std::string("ZK_ANSI_CODEPAGE='") + c.Setting + "' ZK_EXPECTED_ACP=" + c.Expected +
                                " /proc/" + std::to_string(getpid()) +
                                "/exe >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << c.Setting;
  }
}

TEST(CodePages, InvalidInputIsReplacedUnlessStrict) {
  // 0xC3 announces a second byte that never comes, and 0xFF cannot occur in UTF-8; each becomes
  // one U+FFFD and the good characters around it stay.
  EXPECT_EQ(ToWide(CP_UTF8, "a\xC3"), u"a\uFFFD");
  EXPECT_EQ(ToWide(CP_UTF8, "\xFFz"), u"\uFFFDz");
  SetLastError(0);
  // Strict mode fails in the size query already, before there is a buffer.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xC3", 2, nullptr, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
}

// The bytes of 1252 that have no character stand for the C1 control of the same value, so that
// any 8-bit text survives a round trip.
TEST(CodePages, Cp1252BytesWithoutACharacterAreControls) {
  // Needed for the last check, which converts through CP_ACP.
  const TCodePageScope scope(1252);
  const auto expectRoundTrip = [](UINT aCodePage, const std::u16string& aText, const std::string& aBytes) {
    EXPECT_EQ(ToWide(aCodePage, aBytes), aText);
    // These bytes must also pass in strict mode, so they count as mapped and not as invalid.
    EXPECT_EQ(ToWide(aCodePage, aBytes, MB_ERR_INVALID_CHARS), aText);
    // Starts as true, so that the check below shows the call cleared it.
    BOOL usedDefault = true;
    EXPECT_EQ(ToBytes(aCodePage, aText, &usedDefault), aBytes);
    EXPECT_FALSE(usedDefault);
  };
  std::u16string allText;
  std::string allBytes;
  for (const unsigned char byte : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    SCOPED_TRACE(static_cast<int>(byte));
    const char16_t control = byte;
    expectRoundTrip(1252, u"a" + std::u16string(1, control) + u"z", std::string("a") + static_cast<char>(byte) + "z");
    allText += control;
    allBytes += static_cast<char>(byte);
  }
  SCOPED_TRACE("all five, through the ANSI code page");
  expectRoundTrip(CP_ACP, u"\u20AC" + allText + u"\u00E9", "\x80" + allBytes + "\xE9");
}

TEST(CodePages, UnmappableCharactersBecomeTheDefaultCharacter) {
  BOOL usedDefault = false;
  EXPECT_EQ(ToBytes(1252, u"\u0142a", &usedDefault), "?a");
  EXPECT_TRUE(usedDefault);
  // The surrogate pair is one character and gives one "#", not two.
  EXPECT_EQ(ToBytes(1252, u"\U0001F600", &usedDefault, "#"), "#");
  EXPECT_EQ(ToBytes(1252, u"abc", &usedDefault), "abc");
  EXPECT_FALSE(usedDefault);
  // A lone surrogate has no UTF-8 form and becomes U+FFFD, the bytes EF BF BD. With
  // WC_ERR_INVALID_CHARS, as below, it is an error instead.
  EXPECT_EQ(ToBytes(CP_UTF8, u"a\xD800z"), "a\xEF\xBF\xBDz");

  const char16_t lone[] = u"\xDC00";
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, 1, nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
}

TEST(CodePages, CountsAndBuffers) {
  char16_t wide[8] = {};
  // With -1 the source runs to its NUL, which is converted and counted: "abc" needs 4 units, and a
  // buffer of 3 fails with 0 rather than being reported as partly filled.
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, nullptr, 0), 4);
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, wide, 8), 4);
  // Compared by length, since the terminator would otherwise escape the comparison.
  EXPECT_EQ(std::u16string(wide, 4), std::u16string(u"abc\0", 4));
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, wide, 3), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

  char bytes[8] = {};
  EXPECT_EQ(WideCharToMultiByte(1252, 0, u"ab", -1, bytes, 8, nullptr, nullptr), 3);
  EXPECT_EQ(std::string(bytes, 3), std::string("ab\0", 3));
  EXPECT_EQ(WideCharToMultiByte(1252, 0, u"ab", 2, bytes, 1, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(CodePages, BadArguments) {
  struct TCase {
    const char* Name;
    std::function<int()> Call;
    DWORD Error;
  };
  char16_t wide[4];
  char bytes[4];
  // Each call has a single bad argument, so the error can only come from that one. A nil target is
  // wrong here because its size is 4; with size 0 it would be a size query.
  const TCase cases[] = {
      {"empty source", [&] { return MultiByteToWideChar(1252, 0, "a", 0, wide, 4); }, ERROR_INVALID_PARAMETER},
      {"nil source", [&] { return MultiByteToWideChar(1252, 0, nullptr, 1, wide, 4); }, ERROR_INVALID_PARAMETER},
      {"count below -1", [&] { return MultiByteToWideChar(1252, 0, "a", -2, wide, 4); }, ERROR_INVALID_PARAMETER},
      {"nil target", [&] { return MultiByteToWideChar(1252, 0, "a", 1, nullptr, 4); }, ERROR_INVALID_PARAMETER},
      {"unknown code page", [&] { return MultiByteToWideChar(4711, 0, "a", 1, wide, 4); }, ERROR_INVALID_PARAMETER},
      {"unknown flag", [&] { return MultiByteToWideChar(1252, 0x100, "a", 1, wide, 4); }, ERROR_INVALID_FLAGS},
      {"wide empty source", [&] { return WideCharToMultiByte(1252, 0, u"a", 0, bytes, 4, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"wide unknown code page", [&] { return WideCharToMultiByte(4711, 0, u"a", 1, bytes, 4, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"strict flag outside UTF-8",
       [&] { return WideCharToMultiByte(1252, WC_ERR_INVALID_CHARS, u"a", 1, bytes, 4, nullptr, nullptr); },
       ERROR_INVALID_FLAGS},
      {"default character with UTF-8", [&] { return WideCharToMultiByte(CP_UTF8, 0, u"a", 1, bytes, 4, "?", nullptr); },
       ERROR_INVALID_PARAMETER},
  };
  for (const TCase& c : cases) {
    // Cleared so that an error left by the case before cannot pass for this one's.
    SetLastError(0);
    EXPECT_EQ(c.Call(), 0) << c.Name;
    EXPECT_EQ(GetLastError(), c.Error) << c.Name;
  }
}
