/*
 * Tests that ShellExecuteW hands a link to xdg-open as one untouched argument and refuses names
 * that look like options or hold control characters. The Shell fixture replaces the launcher by
 * one that only records the argument list, so nothing is started. ShellLaunch keeps the real
 * launcher and lets it search a test folder through PATH. Both capture the debug output to check
 * what is reported.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/winapi/user/Shell.h"
#include "platform/winapi/user/Windows.h"
#include "tests/support/DebugCapture.h"
#include "tests/support/SettingScope.h"
#include "tests/support/TestFiles.h"

namespace {

// The returned handle is really a number: above 32 means success, and lower values are error codes
// such as SE_ERR_FNF.
intptr_t Open(LPCWSTR aFile, LPCWSTR aVerb = nullptr) {
  return reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, aVerb, aFile, nullptr, nullptr, SW_SHOWNORMAL));
}

class Shell : public testing::Test {
 protected:
  std::vector<std::vector<std::string>> started;
  TDebugCapture debug;

 private:
  // Declared after started, so it is destroyed before the vector that its launcher writes to.
  const TSettingScope<TShellLauncher> fLauncher{SetShellLauncher, [this](const std::vector<std::string>& aArgv) {
                                                  started.push_back(aArgv);
                                                  return true;
                                                }};
};

TEST_F(Shell, XdgOpenGetsTheLinkAsItsOneArgument) {
  const char16_t* links[] = {
      u"http://example.com/a b?c=1&d='2'",
      u"mailto:x@example.com; rm -rf ~",
      u"file:///tmp/$(touch pwned)`id`|cat>out",
      u"http://zażółć.pl/\"quoted\"",
  };
  for (const char16_t* link : links) EXPECT_GT(Open(link), 32);
  EXPECT_GT(Open(u"http://example.com", u"open"), 32);
  ASSERT_EQ(started.size(), 5u);
  EXPECT_EQ(started[1], (std::vector<std::string>{"xdg-open", "mailto:x@example.com; rm -rf ~"}));
  EXPECT_EQ(started[2], (std::vector<std::string>{"xdg-open", "file:///tmp/$(touch pwned)`id`|cat>out"}));
  EXPECT_EQ(started[3][1], "http://zażółć.pl/\"quoted\"");
  EXPECT_TRUE(debug.lines.empty());
}

TEST_F(Shell, WhatXdgOpenWouldMistakeIsRefused) {
  const struct {
    const char16_t* file;
    const char16_t* verb;
    intptr_t answer;
  } cases[] = {
      {nullptr, nullptr, SE_ERR_FNF},         {u"", nullptr, SE_ERR_FNF},
      {u"--help", nullptr, SE_ERR_FNF},       {u"-x.html", nullptr, SE_ERR_FNF},
      {u"http://a\nb", nullptr, SE_ERR_FNF},  {u"http://a\x7F", nullptr, SE_ERR_FNF},
      {u"http://a", u"print", SE_ERR_NOASSOC},
  };
  for (const auto& c : cases) EXPECT_EQ(Open(c.file, c.verb), c.answer);
  EXPECT_TRUE(started.empty());
  // Six lines for seven cases: not each refusal is logged.
  ASSERT_EQ(debug.lines.size(), 6u);
  EXPECT_EQ(debug.lines[2], u"ShellExecuteW: refused to open \"--help\"");
}

// The real launcher, with a stand-in xdg-open found first in PATH that writes its arguments into
// a pipe the test reads.
class ShellLaunch : public testing::Test {
 protected:
  // Copied into a string, because setenv may invalidate the pointer that getenv returned.
  void SetUp() override { fPath = std::getenv("PATH") ? std::getenv("PATH") : ""; }
  void TearDown() override { setenv("PATH", fPath.c_str(), 1); }

  TDebugCapture debug;
  TTestFolder folder;

 private:
  std::string fPath;
};

TEST_F(ShellLaunch, TheStandInGetsTheLinkAsItsOneArgument) {
  const std::string fifo = folder.Native(u"arguments");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string script = folder.Native(u"xdg-open");
  // printf repeats its format for each argument, so the script writes the argument count and then
  // the arguments, each followed by a bar: 1|link| when the link was not split.
  WriteBytes(script, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + fifo + "'\n");
  chmod(script.c_str(), 0700);
  setenv("PATH", (folder.Path().string() + ":/usr/bin:/bin").c_str(), 1);
  // Must stop the test on failure: with no writer the read of the pipe below would wait forever.
  ASSERT_GT(Open(u"http://example.com/a b;$(id)"), 32);
  const std::string seen = ReadBytes(fifo);  // waits for the stand-in to write and finish
  EXPECT_EQ(seen, "1|http://example.com/a b;$(id)|");
}

TEST_F(ShellLaunch, AMissingXdgOpenIsReportedAndAnswered) {
  setenv("PATH", folder.Path().string().c_str(), 1);
  EXPECT_EQ(Open(u"http://example.com"), SE_ERR_FNF);
  ASSERT_EQ(debug.lines.size(), 1u);
  EXPECT_NE(debug.lines[0].find(u"cannot start xdg-open http://example.com"), std::u16string::npos);
}

}  // namespace
