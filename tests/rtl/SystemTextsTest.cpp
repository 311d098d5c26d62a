/*
 * Compares what the run-time library reports about the process with what /proc says: parameters
 * with the recorded command line, the module name with the executable's link. The system version
 * is held to fixed numbers, and the last test cuts buffers at their first NUL.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/rtl/ModuleName.h"
#include "platform/rtl/ParamStr.h"
#include "platform/rtl/RtlString.h"
#include "platform/rtl/Win32Version.h"

namespace {

// The command line's arguments as the system recorded them.
std::vector<std::string> Arguments() {
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> arguments;
  // Each argument ends with a NUL, so splitting there keeps spaces and empty arguments: "a\0\0"
  // gives "a" and "".
  for (std::string argument; std::getline(file, argument, '\0');) arguments.push_back(argument);
  return arguments;
}

}  // namespace

TEST(ParamStr, ArgumentsOfTheCommandLine) {
  const std::vector<std::string> arguments = Arguments();
  ASSERT_FALSE(arguments.empty());
  for (size_t i = 0; i < arguments.size(); ++i) EXPECT_EQ(ParamStr(static_cast<int>(i)), Utf8ToString(arguments[i]));
  EXPECT_EQ(ParamStr(static_cast<int>(arguments.size())), u"");
  EXPECT_EQ(ParamStr(-1), u"");
}

TEST(GetModuleName, ExecutableOfAnyLength) {
  EXPECT_EQ(GetModuleName(nullptr), Utf8ToString(std::filesystem::read_symlink("/proc/self/exe").string()));
  EXPECT_EQ(GetModuleName(reinterpret_cast<HMODULE>(0x10)), u"");
}

TEST(Win32Version, TheSystemsVersionKept) {
  TWin32Version& version = Win32Version();
  EXPECT_EQ(version.Platform, 2);
  EXPECT_EQ(version.MajorVersion, 6);
  EXPECT_EQ(version.MinorVersion, 1);
  EXPECT_EQ(version.BuildNumber, 7601);
  EXPECT_EQ(version.CSDVersion, u"Service Pack 1");
  // Win32Version() answers a reference to shared state, so the change below would reach later
  // tests unless this copy is put back.
  const TWin32Version saved = version;
  version.MajorVersion = 4;
  EXPECT_EQ(Win32Version().MajorVersion, 4);
  version = saved;
}

TEST(UpToNul, TextOfABuffer) {
  // The explicit lengths keep the embedded NUL in the view; from the bare literal it would end at
  // "ab".
  const struct {
    std::u16string_view Buffer;
    String Text;
  } cases[] = {
      {std::u16string_view(u"ab\0cd", 5), u"ab"}, {u"abc", u"abc"}, {std::u16string_view(u"\0x", 2), u""}, {u"", u""}};
  for (const auto& c : cases) EXPECT_EQ(UpToNul(c.Buffer), c.Text);
  EXPECT_EQ(UpToNul(std::string_view("ab\0cd", 5)), "ab");
}
