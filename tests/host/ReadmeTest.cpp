// The README's commands as a user copies them: kvhost named by its place in the build, and the
// picture and registry examples run as they stand, in a folder of their own.
#include <stdio.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/winapi/gdi/Png.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/TestFiles.h"

namespace {

using testing::HasSubstr;

const std::string kReadme = ReadBytes(ZK_SOURCE_DIR "/README.md");

// The README's command lines: its indented lines.
std::vector<std::string> CommandLines() {
  std::vector<std::string> lines;
  std::istringstream text(kReadme);
  for (std::string line; std::getline(text, line);)
    if (line.starts_with("    ")) lines.push_back(line.substr(4));
  return lines;
}

// The first command line that holds aPart.
std::string CommandLine(const std::string& aPart) {
  for (const std::string& line : CommandLines())
    if (line.find(aPart) != std::string::npos) return line;
  ADD_FAILURE() << "no command line holds " << aPart;
  return "exit 99";
}

struct TShellRun {
  int exitCode = -1;
  std::string output;  // standard output and error
};

// Runs aLine with the shell in aFolder, where build/bin is the build's programs.
TShellRun RunLine(const std::string& aLine, const TTestFolder& aFolder) {
  std::filesystem::create_directories(aFolder.Path() / "build");
  if (!std::filesystem::exists(aFolder.Path() / "build/bin"))
    std::filesystem::create_directory_symlink(ZK_BIN_DIR, aFolder.Path() / "build/bin");
  const std::string command = "cd '" + aFolder.Path().string() + "' && { " + aLine + "\n} 2>&1";
  TShellRun run;
  if (FILE* shell = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t count; (count = fread(buffer, 1, sizeof buffer, shell)) > 0;) run.output.append(buffer, count);
    const int status = pclose(shell);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return run;
}

TEST(Readme, KvhostIsNamedByItsPlaceInTheBuild) {
  const std::regex command(R"((\S*)kvhost (info|plot|about|--help|-h)\b)");
  size_t count = 0;
  for (std::sregex_iterator i(kReadme.begin(), kReadme.end(), command), end; i != end; ++i, ++count)
    EXPECT_THAT((*i)[1].str(), testing::EndsWith("build/bin/")) << i->str();
  EXPECT_GE(count, 5u);
}

// The picture goes into out/, which the example makes; nothing else is written.
TEST(Readme, ThePictureExampleWritesIntoOut) {
  const TTestFolder folder;
  const TEnvironmentScope registry("ZK_REGISTRY_DB", folder.Native(u"registry.sqlite3").c_str());
  const std::string line = CommandLine("--png");
  EXPECT_THAT(line, HasSubstr(" out/"));
  const TShellRun run = RunLine(line, folder);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  ASSERT_TRUE(std::filesystem::is_directory(folder.Path() / "out"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path() / "out"), {}), 1);
  TRaster picture;
  std::string error;
  EXPECT_TRUE(ReadPngFile(folder.Native(u"out/about.png"), picture, error)) << error;
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    entries.push_back(entry.path().filename().string());
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"build", "out", "registry.sqlite3"}));
}

// Before anything was stored, the line says so (and makes no database); afterwards it lists the
// about box's place.
TEST(Readme, TheRegistryLineSaysWhyBeforeAnythingWasStored) {
  const TTestFolder folder;
  const std::string database = folder.Native(u"registry.sqlite3");
  const TEnvironmentScope registry("ZK_REGISTRY_DB", database.c_str());
  const std::string line = CommandLine("sqlite3");
  const TShellRun before = RunLine(line, folder);
  EXPECT_EQ(before.exitCode, 0) << before.output;
  EXPECT_EQ(before.output, "nothing stored yet: no database " + database + "\n");
  EXPECT_FALSE(std::filesystem::exists(database));

  ASSERT_EQ(RunLine(CommandLine("--png"), folder).exitCode, 0);
  const TShellRun after = RunLine(line, folder);
  EXPECT_EQ(after.exitCode, 0) << after.output;
  EXPECT_THAT(after.output, testing::StartsWith("Software\\Kvhost\\Kalvo\\Window Sizes\\fAbout|Left|4|"));
}

}  // namespace
