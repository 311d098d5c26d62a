/*
 * Checks the computer and account names against gethostname and the password database, and the
 * buffer sizes the calls report. On success the size parameter comes back as the length without
 * the terminator, on a short buffer as the length needed with it. The helpers rely on the first
 * rule to build their strings.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <string>

#include "platform/rtl/RtlString.h"
#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Users.h"

namespace {

String ComputerName() {
  WCHAR buffer[256];
  DWORD size = 256;
  EXPECT_TRUE(GetComputerNameW(buffer, &size));
  return String(buffer, size);
}

String SamName() {
  WCHAR buffer[512];
  ULONG size = 512;
  EXPECT_TRUE(GetUserNameExW(NameSamCompatible, buffer, &size));
  return String(buffer, size);
}

}  // namespace

TEST(Users, ComputerNameIsTheHostUpToItsFirstDot) {
  // One byte is held back and the array is zeroed, so the name stays terminated even if it is cut.
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  std::string expected(host);
  // Without a dot, find gives npos and substr keeps the whole name. For example, "box.lan" becomes
  // "box", then "BOX" below.
  expected = expected.substr(0, expected.find('.'));
  // The cast to unsigned char matters: toupper is undefined for negative values other than EOF.
  for (char& c : expected) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(ComputerName(), Utf8ToString(expected));
}

TEST(Users, SamCompatibleNameIsComputerBackslashUser) {
  EXPECT_EQ(SamName(), ComputerName() + u"\\" + Utf8ToString(getpwuid(geteuid())->pw_name));
}

TEST(Users, ShortBuffersAnswerTheSizeNeeded) {
  const auto length = static_cast<ULONG>(SamName().size());
  WCHAR buffer[512];
  // One short of enough: the characters would fit, but not the terminator.
  ULONG size = length;
  EXPECT_FALSE(GetUserNameExW(NameSamCompatible, buffer, &size));
  EXPECT_EQ(GetLastError(), ERROR_MORE_DATA);
  EXPECT_EQ(size, length + 1);
  DWORD computerSize = 1;
  EXPECT_FALSE(GetComputerNameW(buffer, &computerSize));
  EXPECT_EQ(GetLastError(), ERROR_BUFFER_OVERFLOW);
  EXPECT_EQ(computerSize, ComputerName().size() + 1);
}

TEST(Users, ALocalAccountHasNoOtherNames) {
  for (const EXTENDED_NAME_FORMAT format : {NameUniqueId, NameFullyQualifiedDN, NameUserPrincipal}) {
    WCHAR buffer[512] = {};
    ULONG size = 512;
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(GetUserNameExW(format, buffer, &size)) << format;
    EXPECT_EQ(GetLastError(), ERROR_NONE_MAPPED) << format;
    char ansi[512] = {};
    // The size is both input and output, so it is set again before the second call.
    size = 512;
    EXPECT_FALSE(GetUserNameExA(format, ansi, &size)) << format;
    EXPECT_EQ(GetLastError(), ERROR_NONE_MAPPED) << format;
  }
}

TEST(Users, AnsiNameInBytes) {
  char buffer[512];
  ULONG size = 512;
  ASSERT_TRUE(GetUserNameExA(NameSamCompatible, buffer, &size));
  // The size counts UTF-8 bytes here, which can exceed the number of UTF-16 units in the wide
  // name.
  EXPECT_EQ(std::string(buffer, size), StringToUtf8(SamName()));
}
