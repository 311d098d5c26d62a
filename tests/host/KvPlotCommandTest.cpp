// kvhost plot run as a program: what it prints, its exit status, and the files it refuses.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/host/HostRun.h"

namespace {

using testing::HasSubstr;

class KvPlotCommand : public testing::Test {
 protected:
  void SetUp() override {
    fFolder = std::filesystem::path(testing::TempDir()) / ("kvplot." + std::to_string(getpid()));
    std::filesystem::create_directories(fFolder);
  }
  void TearDown() override { std::filesystem::remove_all(fFolder); }

  std::string Write(const std::string& aName, const std::string& aText) {
    const std::filesystem::path path = fFolder / aName;
    std::ofstream(path, std::ios::binary) << aText;
    return path.string();
  }
  std::string Read(const std::string& aPath) {
    std::ifstream file(aPath, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  std::string Target() const { return (fFolder / "out.opt").string(); }

  std::filesystem::path fFolder;
};

const std::string theTestModule = ZK_BIN_DIR "/kvtest_plugin.so";
const std::string theTwoSheets = R"({"sheets": [
  {"material": {"kind": 2}, "dimensions": [100, 100, 0, 0, 0, 0], "cuts": []},
  {"material": {"kind": 2}, "dimensions": [100, 100, 0, 0, 0, 0], "cuts": []}]})";

TEST_F(KvPlotCommand, RefusesABrokenSolutionFileAndTouchesNoOutput) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"{\"sheets\": [", "not valid JSON: "},
      {R"({"sheets": [{"material": {"kind": 2}, "cuts": []}]})", "sheets[0].dimensions: missing"},
      {R"({"sheets": [{"material": {"kind": 2}, "dimensions": [0,0,0,0,0,0], "cuts": [[0,0,0,0]]},
                      {"material": {"kind": 2}, "dimensions": [0,0,0,0,0,0], "cuts": [[0,0,4294967296,0]]}]})",
       "sheets[1].cuts[0][2]: not a 32-bit integer"},
      {R"({"sheets": [{"material": {"kind": "2D"}, "dimensions": [0,0,0,0,0,0], "cuts": []}]})",
       "sheets[0].material.kind: not a material kind"},
  };
  Write("out.opt", "old program\r\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    const std::string solution = Write("solution.json", c.text);
    const TRun run = RunHost({"plot", solution, Target()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, HasSubstr("kvhost: " + solution + ": " + c.problem));
    EXPECT_EQ(Read(Target()), "old program\r\n");
  }
  const TRun run = RunHost({"plot", (fFolder / "missing.json").string(), (fFolder / "new.opt").string()});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "kvhost: " + (fFolder / "missing.json").string() + ": cannot open the file\n");
  EXPECT_FALSE(std::filesystem::exists(fFolder / "new.opt"));
}

TEST_F(KvPlotCommand, CommandLineMistakesShowTheUsage) {
  const std::string solution = Write("solution.json", theTwoSheets);
  for (const std::vector<std::string>& args : {std::vector<std::string>{"plot", solution},
                                               {"plot", solution, Target(), "extra"},
                                               {"plot", solution, Target(), "--language"},
                                               {"plot", solution, Target(), "--language", "0x10000"},
                                               {"plot", solution, Target(), "--language", "12ab"},
                                               {"plot", solution, Target(), "--language", "1", "--language", "2"}}) {
    const TRun run = RunHost(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("usage: kvhost plot SOLUTION.json OUT.opt"));
  }
  EXPECT_FALSE(std::filesystem::exists(Target()));
}

TEST_F(KvPlotCommand, ExitStatusFollowsTheResult) {
  const std::string solution = Write("solution.json", theTwoSheets);
  const struct {
    const char* mode;
    int exitCode;
    const char* out;
    const char* err;
  } cases[] = {
      {"", 1, "Result: prNotSupported\nSheet 1: not plotted\nSheet 2: not plotted\n", ""},
      {"plot-failed", 1, "Result: prFailed\nSheet 1: plotted\nSheet 2: not plotted\n", ""},
      {"plot-raises", 3, "Sheet 1: plotted\nSheet 2: not plotted\n",
       "kvhost: BatchSavePlot failed with status 0x8000FFFF\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    const TRun run = RunHost({"plot", "--module", theTestModule, solution, Target()}, c.mode);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

TEST_F(KvPlotCommand, PlotsTheDemoSolution) {
  const TRun run = RunHost({"plot", ZK_SOURCE_DIR "/examples/demo.json", Target()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "Result: prDone\nSheet 1: plotted\nSheet 2: not plotted\nSheet 3: not plotted\nSheet 4: plotted\n"
            "Sheet 5: plotted\n");
  EXPECT_EQ(Read(Target()),
            "[P1H1RC8AR8CAx14y14X3E8Y3E8Z1F4Z1F4Y4D8X898]\r\n"
            "[P1H2RAF0R816x1Ey1EX578Y3E8Z2BCW1F4Q15ERFARFAQ15EW1F4Z2BCY41FX569Y4B0Y357]\r\n"
            "[P1H3R988R4C4x0y0X988Y262Z320Z320Z348Y262]\r\n"
            "[P0H0]\r\n");
}

}  // namespace
