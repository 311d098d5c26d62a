// kvhost plot run as a program: what it prints, its exit status, and the files it refuses.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/host/DeepSheet.h"
#include "tests/host/HostRun.h"
#include "tests/support/TestFiles.h"
#include "tests/support/XvfbDisplay.h"

namespace {

using testing::HasSubstr;

class KvPlotCommand : public testing::Test {
 protected:
  void SetUp() override {
    fFolder = std::filesystem::path(testing::TempDir()) / ("kvplot." + std::to_string(getpid()));
    std::filesystem::create_directories(fFolder);
  }
  void TearDown() override { std::filesystem::remove_all(fFolder); }

  // Binary mode keeps the bytes as given. The temporary stream is closed at the end of the
  // statement, so the file is complete before kvhost reads it.
  std::string Write(const std::string& aName, const std::string& aText) {
    const std::filesystem::path path = fFolder / aName;
    std::ofstream(path, std::ios::binary) << aText;
    return path.string();
  }
  // A file that cannot be opened reads as an empty string, so a comparison with an expected
  // program fails if the file is missing.
  std::string Read(const std::string& aPath) {
    std::ifstream file(aPath, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  std::string Target() const { return (fFolder / "out.opt").string(); }

  std::filesystem::path fFolder;
};

const std::string kTestModule = ZK_BIN_DIR "/kvtest_plugin.so";
// Two sheets of 100 by 100 without cuts. In the program each size is written in hexadecimal, so
// 100 appears as 64.
const std::string kTwoSheets = R"({"sheets": [
  {"material": {"kind": 2}, "dimensions": [100, 100, 0, 0, 0, 0], "cuts": []},
  {"material": {"kind": 2}, "dimensions": [100, 100, 0, 0, 0, 0], "cuts": []}]})";

TEST_F(KvPlotCommand, RefusesABrokenSolutionFileAndTouchesNoOutput) {
  // Each problem gives the line and column, both counted from 1, and the path of the value inside
  // the solution. The first text is 12 characters long, so its end is column 13. A missing member
  // is reported at the closing brace of its object, column 49 in the second case. 4294967296 is 2
  // to the power of 32 and does not fit a 32-bit integer.
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"{\"sheets\": [", "line 1, column 13: sheets[0]: not valid JSON: invalid value, at the end"},
      {R"({"sheets": [{"material": {"kind": 2}, "cuts": []}]})", "line 1, column 49: sheets[0].dimensions: missing"},
      {R"({"sheets": [{"material": {"kind": 2}, "dimensions": [0,0,0,0,0,0], "cuts": [[0,0,0,0]]},
                      {"material": {"kind": 2}, "dimensions": [0,0,0,0,0,0], "cuts": [[0,0,4294967296,0]]}]})",
       "line 2, column 92: sheets[1].cuts[0][2]: not a 32-bit integer: 4294967296"},
      {R"({"sheets": [{"material": {"kind": "2D"}, "dimensions": [0,0,0,0,0,0], "cuts": []}]})",
       "line 1, column 35: sheets[0].material.kind: not a material kind"},
      {R"({"sheets": [{"material": {"kind": 2}, "dimensions": [0,0,0,0,0,0], "cuts": [[1,2,3,1e400]]}]})",
       "line 1, column 84: sheets[0].cuts[0][3]: not valid JSON: number too big to be stored in double, at: 1e400]]}]}"},
      {R"({"sheets": [], "sheets": []})", "line 1, column 16: sheets: duplicate key"},
      {"{\"sheets\": [], \"\x1b[2J\": 1}", "line 1, column 17: solution: not valid JSON: invalid escape character in string, at: \\x1B[2J"},
  };
  // A program from an earlier run. Comparing it after each refusal shows that the output was
  // neither emptied nor replaced.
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
  std::filesystem::create_directory(fFolder / "folder.json");
  // The path as passed and the path as shown differ in the last case, where the line break and the
  // escape character are each shown as a space. The folder can be found but not read, so its
  // message differs from that of a missing file.
  const struct {
    std::string path, shown, problem;
  } unreadable[] = {
      {(fFolder / "missing.json").string(), (fFolder / "missing.json").string(), "cannot open the file"},
      {(fFolder / "folder.json").string(), (fFolder / "folder.json").string(), "cannot read the file: Is a directory"},
      {(fFolder / "two\nlines\x1B[2J.json").string(), (fFolder / "two lines [2J.json").string(),
       "cannot open the file"}};
  for (const auto& c : unreadable) {
    const TRun run = RunHost({"plot", c.path, (fFolder / "new.opt").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "kvhost: " + c.shown + ": " + c.problem + "\n");
    EXPECT_FALSE(std::filesystem::exists(fFolder / "new.opt"));
  }
  const TRun zeros = RunHost({"plot", "/dev/zero", (fFolder / "new.opt").string()});
  EXPECT_EQ(zeros.exitCode, 2);
  EXPECT_THAT(zeros.err, testing::StartsWith("kvhost: /dev/zero: line 1, column 1: solution: not valid JSON: a NUL byte"));
  EXPECT_FALSE(std::filesystem::exists(fFolder / "new.opt"));
}

TEST_F(KvPlotCommand, CommandLineMistakesShowTheUsage) {
  const std::string solution = Write("solution.json", kTwoSheets);
  // The mistakes are a missing output, an argument too many, --language without a value and three
  // bad uses of it: 0x10000 is one more than 16 bits hold, 12ab has hexadecimal digits without the
  // 0x in front, and the option may be given once.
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
  // None of the rejected command lines got as far as creating the output.
  EXPECT_FALSE(std::filesystem::exists(Target()));
}

TEST_F(KvPlotCommand, RefusesAnEmptyOutputPath) {
  const TRun run = RunHost({"plot", Write("solution.json", kTwoSheets), ""});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_THAT(run.err, testing::StartsWith("kvhost: OUT.opt is an empty path\nusage: "));
}

TEST_F(KvPlotCommand, AnOutputPathThatIsNotUtf8IsWrittenUnderItsOwnName) {
  const std::string solution = Write("solution.json", kTwoSheets);
  // On Linux a file name is a string of bytes, so 0xFF, which never occurs in UTF-8, is a valid
  // part of a name.
  const std::filesystem::path badFolder = fFolder / "bad\xff";
  std::filesystem::create_directory(badFolder);
  // Three ways of not being UTF-8: a byte that cannot occur, an overlong form of the slash, and a
  // three-byte sequence cut off after two. The last also runs in a folder with such a name.
  // Converting the path to text and back would lose these bytes and put the program under another
  // name.
  const struct {
    std::filesystem::path folder;
    std::string out;
  } cases[] = {{fFolder, "out\xff.opt"}, {fFolder, "out\xc0\xaf.opt"}, {badFolder, "out\xe2\x82.opt"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    const TRun run = RunHost({"plot", solution, c.out}, "", c.folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // H counts the sheets from 1, R64R64 is 100 by 100, and the record [P0H0] closes the program.
    EXPECT_EQ(Read((c.folder / c.out).string()), "[P1H1R64R64x0y0]\r\n[P1H2R64R64x0y0]\r\n[P0H0]\r\n");
  }
}

TEST_F(KvPlotCommand, ExitStatusFollowsTheResult) {
  const std::string solution = Write("solution.json", kTwoSheets);
  // The test module has no language file.
  const std::string noLanguage = "Language: none, its language file cannot be read\n";
  // The test plug-in does not plot in its ordinary mode, so plot ends with 1 even though no call
  // failed.
  const std::string notSupported = "Result: prNotSupported\nSheet 1: not plotted\nSheet 2: not plotted\n" + noLanguage;
  // 1 stands for a plug-in that does not start or answers that it failed, 3 for a call that
  // returns a failing status. So finalize-raises gives 3 here, while info ends with 1 in the same
  // mode. Standard output stays empty as long as the plug-in has not started; after that the
  // sheets and the language are listed even when the plot fails.
  const struct {
    std::string module;
    const char* mode;
    int exitCode;
    std::string out;
    std::string err;
  } cases[] = {
      {kTestModule, "", 1, notSupported, ""},
      {kTestModule, "plot-failed", 1, "Result: prFailed\nSheet 1: plotted\nSheet 2: not plotted\n" + noLanguage, ""},
      // A failing status of a plug-in call.
      {kTestModule, "plot-raises", 3, "Sheet 1: plotted\nSheet 2: not plotted\n" + noLanguage,
       "kvhost: BatchSavePlot failed with status 0x8000FFFF\n"},
      {kTestModule, "finalize-raises", 3, notSupported, "kvhost: Finalize failed with status 0x8000FFFF\n"},
      // A plug-in that does not load, start or finish.
      {ZK_BIN_DIR "/missing.so", "", 1, "", "kvhost: module not found: " ZK_BIN_DIR "/missing.so\n"},
      {ZK_BIN_DIR "/libwinapi.so", "", 1, "",
       "kvhost: module " ZK_BIN_DIR "/libwinapi.so has no entry point KvpInitialize\n"},
      {kTestModule, "initialize-raises", 1, "", "kvhost: KvpInitialize failed: OLE error 8000FFFF\n"},
      {kTestModule, "entry-throws-other", 1, "", "kvhost: KvpInitialize failed with an unknown exception\n"},
      {kTestModule, "finalize-failed", 1, notSupported, "kvhost: Finalize answered prFailed\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    const TRun run = RunHost({"plot", "--module", c.module, solution, Target()}, c.mode);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

TEST_F(KvPlotCommand, PlotsTheDemoSolution) {
  const TRun run = RunHost({"plot", ZK_SOURCE_DIR "/examples/demo.json", Target()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Sheets that cannot be plotted do not stop the rest: sheets 2 and 3 are passed over and 4 and 5
  // still follow.
  EXPECT_EQ(run.out,
            "Result: prDone\nSheet 1: plotted\nSheet 2: not plotted\nSheet 3: not plotted\nSheet 4: plotted\n"
            "Sheet 5: plotted\nLanguage: English (0x0409)\n");
  // H numbers the plotted sheets and not those of the solution, so sheets 1, 4 and 5 become H1, H2
  // and H3 without a gap.
  EXPECT_EQ(Read(Target()),
            "[P1H1RC8AR8CAx14y14X3E8Y3E8Z1F4Z1F4Y4D8X898]\r\n"
            "[P1H2RAF0R816x1Ey1EX578Y3E8Z2BCW1F4Q15ERFARFAQ15EW1F4Z2BCY41FX569Y4B0Y357]\r\n"
            "[P1H3R988R4C4x0y0X988Y262Z320Z320Z348Y262]\r\n"
            "[P0H0]\r\n");
}

TEST_F(KvPlotCommand, ASheetThatCannotBePlottedSaysWhyOnStandardError) {
  const std::string solution = Write("solution.json", kDeepSheet);
  const TRun run = RunHost({"plot", "--headless", solution, Target()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "Result: prDone\nSheet 1: not plotted\nLanguage: English (0x0409)\n");
  // Once: the error box that says the same is answered without a line of its own. The decimal
  // separator is the user's.
  EXPECT_THAT(run.err, testing::MatchesRegex(
                           "Zodadid 352-ZID: Error in sheet 1 \\(280.0 x 207.0\\): The cut tree is too deep\\.\n"));
  // With its only sheet left out, the program is still written and consists of the closing record
  // alone.
  EXPECT_EQ(Read(Target()), "[P0H0]\r\n");
}

class KvPlotOnADisplay : public TXvfbTest {};

// The sheet's error box is a real window: kvhost goes on, and writes the file, once it is closed.
TEST_F(KvPlotOnADisplay, EachSheetErrorBoxWaitsForTheUser) {
  const TTestFolder folder;
  const std::string solution = folder.Native(u"deep.json");
  WriteBytes(solution, kDeepSheet);
  const std::string target = folder.Native(u"out.opt");
  TChild kvhost({std::string(ZK_BIN_DIR) + "/kvhost", "plot", solution, target}, display, true);
  // With --sync, xdotool waits until a window with exactly this title exists. The ASSERT ends the
  // test when there is none, since the key press below would then reach no box.
  ASSERT_FALSE(Xdotool({"search", "--sync", "--name", "^Zodadid 352-ZID$"}).empty());
  // Has to stand between the appearance of the window and the key press, the span in which kvhost
  // waits for the user.
  EXPECT_FALSE(std::filesystem::exists(target)) << "not before the box is closed";
  // Answers the box from the keyboard, after which kvhost carries on to its result line.
  Xdotool({"key", "Return"});
  EXPECT_EQ(kvhost.Line(), "Result: prDone");
  EXPECT_EQ(kvhost.Wait(), 0);
  EXPECT_EQ(ReadBytes(target), "[P0H0]\r\n");
}

}  // namespace
