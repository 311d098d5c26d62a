// kvhost run as a program: its output, and one line on standard error for every failure.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/KvDebugOutput.h"
#include "tests/host/HostRun.h"
#include "tests/support/NonPlainFiles.h"
#include "tests/support/TestFiles.h"

namespace {

using testing::HasSubstr;

// The test plug-in stands beside the real module in ZK_BIN_DIR, a string literal macro, so the two
// literals join at compile time. RunHost's second argument reaches the plug-in as KVTEST_PLUGIN,
// and modes such as "name-fails" choose which call goes wrong. The cases with an empty mode expect
// its ordinary answers.
const std::string kTestModule = ZK_BIN_DIR "/kvtest_plugin.so";
// Matched to the letter, line breaks included: as the tail of the error output after a command
// line mistake and as the head of the help text. A change to kvhost's usage lines has to be
// repeated here, or both tests fail.
const std::string kUsage =
    "usage: kvhost info [--module PATH] [--language LANGID] [--headless]\n"
    "usage: kvhost plot SOLUTION.json OUT.opt [--module PATH] [--language LANGID] [--headless]\n"
    "usage: kvhost about [--module PATH] [--language LANGID] [--headless] [--png FILE]\n"
    "usage: kvhost --help\n";

TEST(Host, InfoOnTheModuleBesideIt) {
  const TRun run = RunHost({"info"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_THAT(run.out, HasSubstr("Name: Zodadid 352-ZID\nTitle: Zodadid 352-ZID cutting table\n"
                                 "Version: 1.0.0.222 (0x00010000000000DE)\n"));
  // Both forms of the feature set are checked: 0x0900 has bits 8 and 11 set, hence two names.
  EXPECT_THAT(run.out, HasSubstr("Interface version: 15\nProfessional: true\n"
                                 "Features: feBatchSavePlotToFile, feAbout (0x0900)\n"));
}

TEST(Host, InfoShowsThePlotterInformationWhenThereIsOne) {
  const TRun run = RunHost({"info", "--module", kTestModule});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Version: 0.0.0.0 (0x0000000000000000)\n"));  // no version record
  // 0xF001 is bit 0 plus bits 12 to 15. Bit 0 has a name, and the four without one are shown by
  // number instead of being dropped.
  EXPECT_THAT(run.out, HasSubstr("Professional: false\nFeatures: feImport, bit 12, bit 13, bit 14, bit 15 (0xF001)\n"));
  // One contiguous match, so the order, the indentation and the absence of lines in between are
  // checked too. AxisY shows that an enumeration value without a name is printed as its number,
  // and DefaultMirror that an empty set is printed as [].
  EXPECT_THAT(run.out, HasSubstr("Plotter information:\n"
                                 "  PlotterType: ptUnknown\n"
                                 "  MaterialKinds: [mk1D, mk2D]\n"
                                 "  AxisX: adEast\n"
                                 "  AxisY: 7\n"
                                 "  SizeX: 133\n"
                                 "  SizeY: 100\n"
                                 "  CanCrossCuts: false\n"
                                 "  FullCutsOnly: true\n"
                                 "  StripCuts: false\n"
                                 "  CutsDepthOn: false\n"
                                 "  CutsDepth: 0\n"
                                 "  CutsDepthIncMargins: false\n"
                                 "  TwoDimensionMoves: true\n"
                                 "  PrefferedDirection: mdAlongX\n"
                                 "  MarginWest: 5\n"
                                 "  MarginNorth: 5\n"
                                 "  MarginEast: 5\n"
                                 "  MarginSouth: 5\n"
                                 "  BridgeMoveDirection: mdAlongX\n"
                                 "  BridgeSize: 10\n"
                                 "  HeadSize: 10\n"
                                 "  HeadKnifeSpace: 5\n"
                                 "  DefaultRotation: -90\n"
                                 "  DefaultMirror: []\n"));
}

// The same call is made twice, once answered as done and once as failed. After the failure the
// host prints "none" in place of the extension and still ends with 0, so a failed extension query
// does not count as a failure of the command.
TEST(Host, InfoShowsTheExtensionsOfProgramFilesOnlyWhenTheCallIsDone) {
  const TRun done = RunHost({"info", "--module", kTestModule});
  EXPECT_THAT(done.out, HasSubstr("Extensions of kind 2: .sheet (Test program)\n"));
  const TRun failed = RunHost({"info", "--module", kTestModule}, "extensions-failed");
  EXPECT_EQ(failed.exitCode, 0) << failed.err;
  EXPECT_THAT(failed.out, HasSubstr("Extensions of kind 2: none\n"));
}

// The cases follow a module through its life: finding the file, finding its entry point,
// initializing, a call for information, finalizing. In the second case the path holds an escape
// character and a line break. Each becomes a space in the message, so "mis\x1B[2J\nsing.so" is
// shown as "mis [2J sing.so" and the report stays on one line.
TEST(Host, EveryFailureIsOneLineOnStandardError) {
  const struct Case {
    std::vector<std::string> args;
    const char* mode;
    const char* line;
  } cases[] = {
      {{"info", "--module", ZK_BIN_DIR "/missing.so"}, "", "kvhost: module not found: " ZK_BIN_DIR "/missing.so"},
      {{"info", "--module", ZK_BIN_DIR "/mis\x1B[2J\nsing.so"}, "",
       "kvhost: module not found: " ZK_BIN_DIR "/mis [2J sing.so"},
      {{"info", "--module", ZK_BIN_DIR "/libwinapi.so"}, "",
       "kvhost: module " ZK_BIN_DIR "/libwinapi.so has no entry point KvpInitialize"},
      {{"info", "--module", kTestModule}, "initialize-failed",
       "kvhost: KvpInitialize failed: Failed to initialize the plugin!"},
      {{"info", "--module", kTestModule}, "initialize-raises", "kvhost: KvpInitialize failed: OLE error 8000FFFF"},
      {{"info", "--module", kTestModule}, "entry-throws-other",
       "kvhost: KvpInitialize failed with an unknown exception"},
      {{"info", "--module", kTestModule}, "name-fails", "kvhost: GetName failed with status 0x8000FFFF"},
      {{"info", "--module", kTestModule}, "finalize-failed", "kvhost: Finalize answered prFailed"},
      {{"info", "--module", kTestModule}, "finalize-raises", "kvhost: Finalize failed with status 0x8000FFFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const TRun run = RunHost(c.args, c.mode);
    EXPECT_EQ(run.exitCode, 1);
    // Equality, not a substring match, is what proves that a failure gives one line and nothing
    // more.
    EXPECT_EQ(run.err, std::string(c.line) + "\n");
  }
}

// Opening a pipe for reading waits until somebody opens it for writing, and here nobody does. A
// host that opened the module before looking at its type would hang on the first case instead of
// failing it.
TEST(Host, AModuleThatIsNoRegularFileIsRefusedBeforeLoading) {
  const TTestFolder temporary;
  const std::filesystem::path folder = temporary.Path();
  const std::string pipe = (folder / "pipe.so").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Puts the link loop1 into the folder. Following it never reaches a file, so its message carries
  // the system's reason and not "not a regular file".
  MakeLinkLoop(folder);
  const std::filesystem::path loop = folder / "loop1";
  const struct Case {
    std::string module, line;
  } cases[] = {
      {pipe, "kvhost: cannot load module " + pipe + ": not a regular file"},
      {folder.string(), "kvhost: cannot load module " + folder.string() + ": not a regular file"},
      {"/dev/zero", "kvhost: cannot load module /dev/zero: not a regular file"},
      {loop.string(), "kvhost: cannot load module " + loop.string() + ": Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    const TRun run = RunHost({"about", "--headless", "--module", c.module});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, c.line + "\n");
  }
}

TEST(Host, AModuleNamedRelativeToTheCurrentFolderIsThatFile) {
  // The process number in the name keeps test processes that run at the same time out of each
  // other's folders.
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / ("kvrelative." + std::to_string(getpid()));
  const std::filesystem::path modules = folder / "modules";
  std::filesystem::create_directories(modules);
  // The module and its language file go together, because the translated title below depends on
  // finding the .zld file beside the module.
  for (const char* file : {"Zodadid352ZID.so", "Zodadid352ZID.zld"})
    std::filesystem::copy_file(std::filesystem::path(ZK_BIN_DIR) / file, modules / file);
  // The new name makes the last check meaningful: the file has to come from the current folder,
  // which is "modules" for that run.
  std::filesystem::copy_file(kTestModule, modules / "renamed.so");

  // The module finds its language file beside it, so the title is translated.
  const TRun path = RunHost({"info", "--module", "modules/Zodadid352ZID.so"}, "", folder);
  EXPECT_EQ(path.exitCode, 0) << path.err;
  EXPECT_THAT(path.out, HasSubstr("Title: Zodadid 352-ZID cutting table\n"));
  // A file name alone is the file in the current folder, not one on the loader's search path.
  const TRun name = RunHost({"info", "--module", "renamed.so"}, "", modules);
  EXPECT_EQ(name.exitCode, 0) << name.err;
  EXPECT_THAT(name.out, HasSubstr("Name: Test plug-in\n"));
  // The EXPECT checks above do not leave the test when they fail, so the folder is removed in that
  // case too.
  std::filesystem::remove_all(folder);
}

TEST(Host, HeadlessIsAnOptionOfEveryCommand) {
  const TRun run = RunHost({"info", "--headless"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Name: "));
}

// Mistakes in the command line end with status 2, apart from the 1 of a module that fails, and the
// problem comes before the usage. The empty braces of the first case are an empty argument list.
// The -l cases stand before and after the command, since an unknown option has to be named in both
// places.
TEST(Host, CommandLineMistakesAreNamedAndShowTheUsage) {
  const struct Case {
    std::vector<std::string> args;
    const char* problem;
  } cases[] = {
      {{}, "no command given"},
      {{"frob"}, "unknown command frob"},
      {{"info", "--module"}, "--module needs a path"},
      {{"info", "--verbose"}, "unknown option --verbose"},
      {{"info", "-l", "0x0415"}, "unknown option -l"},
      {{"-l", "0x0415", "info"}, "unknown option -l"},
      {{"info", "extra"}, "wrong number of arguments for info"},
      {{"info", "--headless", "--headless"}, "--headless given twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    const TRun run = RunHost(c.args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "kvhost: " + std::string(c.problem) + "\n" + kUsage);
  }
}

// A missing language file is a warning: the text goes to standard error, yet the command finishes
// with 0. The line comes without the "kvhost: " prefix that the host's own failures carry.
TEST(Host, AMissingLanguageFileIsNamedOnStandardError) {
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / ("kvnolanguage." + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // Copied without its .zld file, which is what brings the message about.
  std::filesystem::copy_file(ZK_BIN_DIR "/Zodadid352ZID.so", folder / "Zodadid352ZID.so");
  const TRun run = RunHost({"info", "--module", (folder / "Zodadid352ZID.so").string()});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "Cannot read the language file \"" + (folder / "Zodadid352ZID.zld").string() +
                         "\": The system cannot find the file specified\n");
  std::filesystem::remove_all(folder);
}

// What each command does, the form of a language identifier, --headless and the exit statuses.
TEST(Host, HelpSaysWhatEachCommandAndOptionDoes) {
  // The last case asks for help behind a command that lacks its two file arguments. Help wins over
  // that mistake, so the status is 0 and not 2. The first element spells out the vector type so
  // that the list's element type can be deduced.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"-h"}, {"plot", "-h"}}) {
    const TRun run = RunHost(args);
    EXPECT_EQ(run.exitCode, 0);
    // The help text is pinned at its start, at its end and at chosen passages, which leaves the
    // wording in between free to change.
    EXPECT_THAT(run.out, testing::StartsWith(kUsage + "\nkvhost loads the plug-in module and runs one command on it:\n"
                                                         "  info   shows the plug-in's identity, "));
    EXPECT_THAT(run.out, HasSubstr("\n  plot   has the plug-in write the cutting-table program of the solution file "
                                   "SOLUTION.json to\n         OUT.opt; "));
    EXPECT_THAT(run.out, HasSubstr("\n  about  shows the plug-in's about box; "));
    EXPECT_THAT(run.out, HasSubstr("  --language LANGID  the language that the host shows: a Windows language "
                                   "identifier,\n                     hexadecimal behind 0x (0x0415) or decimal (1045);"));
    EXPECT_THAT(run.out, HasSubstr("\n  --headless         no window reaches the screen, even with an X display"));
    EXPECT_THAT(run.out, testing::EndsWith("\nExit status:\n"
                                           "  0  done\n"
                                           "  1  the module or a call into it failed (plot: the plug-in answered "
                                           "prFailed; no file)\n"
                                           "  2  a bad command line or solution file; nothing was written\n"
                                           "  3  (plot) a call into the plug-in answered a failing status; no file\n"));
    EXPECT_EQ(run.err, "");
  }
}

// PrintableLine is called directly here, without running kvhost. The pair CR LF becomes a single
// space, while a lone escape, bell or tab becomes one space of its own. U+009B shows that the
// control characters above 0x7F are replaced as well, and the last case that letters beyond ASCII
// come out as UTF-8.
TEST(HostDebugOutput, EachTextIsOneLineWithoutControlCharacters) {
  const struct {
    const char16_t* text;
    const char* line;
  } cases[] = {{u"", ""},
               {u"plain", "plain"},
               {u"System Error.  Code: 5.\r\nAccess is denied", "System Error.  Code: 5. Access is denied"},
               {u"\x1B[2Jcleared\a", " [2Jcleared "},
               {u"tab\there\u009Bx", "tab here x"},
               {u"zażółć", "za\u017C\u00F3\u0142\u0107"}};
  for (const auto& c : cases) EXPECT_EQ(PrintableLine(c.text), c.line) << c.line;
}

}  // namespace
