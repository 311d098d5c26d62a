// kvhost plot writing to targets that are not plain files with one name, and saying on standard
// error why a target could not be written.
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/host/HostRun.h"
#include "tests/support/NonPlainFiles.h"

namespace {

using testing::HasSubstr;

// Twenty sheets of one cut each: a program of 20 lines and the closing one.
std::string TwentySheets() {
  // JSON allows no comma behind the last element, so each sheet but the first puts one in front of
  // itself.
  std::string sheets;
  for (int i = 0; i < 20; ++i)
    sheets += std::string(i ? "," : "") +
              R"({"material": {"kind": 2}, "dimensions": [3210, 2250, 10, 10, 0, 0], "cuts": [[1010, 10, 1010, 2250]]})";
  return R"({"sheets": [)" + sheets + "]}";
}

// Must stay in step with TwentySheets. Numbers are hexadecimal: the sheet of 3210 by 2250 is
// RC8AR8CA, the cut at 1010 leaves 1000 (X3E8) behind the margin of 10, and the remaining 2200 is
// X898. The sheet number is hexadecimal as well, so sheet 10 is HA, sheet 16 H10 and sheet 20 H14.
std::string TwentyLines() {
  std::string program;
  for (int i = 1; i <= 20; ++i) {
    std::ostringstream line;
    line << "[P1H" << std::hex << std::uppercase << i << "RC8AR8CAx14y14X3E8X898]\r\n";
    program += line.str();
  }
  return program + "[P0H0]\r\n";
}

std::string Read(const std::filesystem::path& aPath) {
  std::ifstream file(aPath, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class KvPlotTargets : public testing::Test {
 protected:
  void SetUp() override {
    fFolder = std::filesystem::path(testing::TempDir()) / ("kvtargets." + std::to_string(getpid()));
    // Entries left by an earlier process with the same number would spoil the counts that the
    // tests take of this folder.
    std::filesystem::remove_all(fFolder);
    std::filesystem::create_directories(fFolder);
    std::filesystem::permissions(fFolder, std::filesystem::perms::all);  // other users too
    fSolution = (fFolder / "solution.json").string();
    // The stream is a temporary and is closed at the end of the statement, so the file is complete
    // before kvhost starts.
    std::ofstream(fSolution) << TwentySheets();
  }
  void TearDown() override {
    std::error_code ignored;
    // Gives the owner write access to the folder again, without which an ordinary user could not
    // delete what is in it. Tests that make no such folder get an error here, which is dropped.
    std::filesystem::permissions(fFolder / "locked", std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(fFolder);
  }

  TRun Plot(const std::filesystem::path& aTarget, std::vector<std::string> aWrapper = {}) {
    return RunHost({"plot", fSolution, aTarget.string()}, "", {}, std::move(aWrapper));
  }
  // Counts the entries to reveal a temporary file left behind. In fFolder the solution file is one
  // of them, so the expected numbers include it.
  size_t EntryCount(const std::filesystem::path& aFolder) const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(aFolder), {}));
  }

  std::filesystem::path fFolder;
  std::string fSolution;
};

TEST_F(KvPlotTargets, APipeGetsTheProgramAndStaysAPipe) {
  // The reader has to exist before kvhost starts, because opening a pipe for writing normally
  // waits until it is opened for reading.
  TFifoReader reader((fFolder / "pipe").string());
  ASSERT_TRUE(reader.Made());
  const TRun run = Plot(fFolder / "pipe");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(reader.Bytes(), TwentyLines());
  // Replacing the target by a finished temporary file would have left a plain file under this
  // name.
  EXPECT_TRUE(IsFifo((fFolder / "pipe").string()));
}

TEST_F(KvPlotTargets, AFileWithASecondNameKeepsBothNames) {
  std::ofstream(fFolder / "out.opt") << "old";
  std::filesystem::create_hard_link(fFolder / "out.opt", fFolder / "second.opt");
  const TRun run = Plot(fFolder / "out.opt");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Read through the second name: had the target been replaced, this name would still lead to the
  // file with "old" and the link count would be 1.
  EXPECT_EQ(Read(fFolder / "second.opt"), TwentyLines());
  EXPECT_EQ(std::filesystem::hard_link_count(fFolder / "out.opt"), 2u);
}

TEST_F(KvPlotTargets, APrivateDeviceStaysADeviceAndAFullOneFailsWithItsReason) {
  // The test makes devices of its own in the test folder, so a kvhost that replaced its target
  // would not take away the machine's /dev/null. Numbers 1, 3 and 1, 7 are Linux's null and full
  // devices. Making them needs rights that the user may not have, in which case the test is
  // skipped.
  const std::filesystem::path null = fFolder / "null", full = fFolder / "full";
  if (const std::string why = MakeCharDevice(null.string(), 1, 3); !why.empty()) GTEST_SKIP() << why;
  ASSERT_EQ(MakeCharDevice(full.string(), 1, 7), "");
  const TRun written = Plot(null);
  EXPECT_EQ(written.exitCode, 0) << written.err;
  EXPECT_TRUE(IsCharDevice(null.string()));
  // The full device accepts being opened and fails on writing for lack of space, so the message
  // says "write" and not "create".
  const TRun failed = Plot(full);
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_THAT(failed.out, testing::StartsWith("Result: prFailed\n"));
  EXPECT_EQ(failed.err, "Zodadid 352-ZID: the program was not saved: Cannot write file \"" + full.string() +
                            "\". There is not enough space on the disk\n");
  EXPECT_TRUE(IsCharDevice(full.string()));
  // The solution and the two devices: neither save left a temporary file.
  EXPECT_EQ(EntryCount(fFolder), 3u);
  EXPECT_TRUE(IsCharDevice("/dev/null"));
}

TEST_F(KvPlotTargets, LinksThatLeadNowhereFailAndStay) {
  MakeLinkLoop(fFolder);
  // The link's target is relative to the link's own folder, and no folder "none" exists there. The
  // missing part is the path and not the file, which is the reason expected below.
  std::filesystem::create_symlink("none/out.opt", fFolder / "away");
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {{"loop1", "The name of the file cannot be resolved by the system"},
               {"away", "The system cannot find the path specified"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TRun run = Plot(fFolder / c.name);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.out, testing::StartsWith("Result: prFailed\n"));
    EXPECT_EQ(run.err, "Zodadid 352-ZID: the program was not saved: Cannot create file \"" +
                           (fFolder / c.name).string() + "\". " + c.reason + "\n");
  }
  EXPECT_EQ(std::filesystem::read_symlink(fFolder / "loop1"), "loop2");
  EXPECT_EQ(std::filesystem::read_symlink(fFolder / "away"), "none/out.opt");
  // The solution, loop1, loop2 and away.
  EXPECT_EQ(EntryCount(fFolder), 4u);
}

// kvhost ignores the signal of the file size limit, so the write fails and the plug-in says so.
TEST_F(KvPlotTargets, AFileSizeLimitFailsTheSaveAndLeavesNoTemporaryFile) {
  std::ofstream(fFolder / "out.opt") << "old";
  // Room for what kvhost prints, not for the whole program.
  const std::string limit = std::to_string(TwentyLines().size() - 100);
  const TRun run = Plot(fFolder / "out.opt", {"prlimit", "--fsize=" + limit, "--"});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_THAT(run.out, testing::StartsWith("Result: prFailed\nSheet 1: plotted\n"));
  EXPECT_EQ(run.err, "Zodadid 352-ZID: the program was not saved: Cannot write file \"" +
                         (fFolder / "out.opt").string() + "\". The file size exceeds the limit allowed and cannot be saved\n");
  // The old content survives because the program goes to a temporary file first, and the target is
  // replaced only after a complete write.
  EXPECT_EQ(Read(fFolder / "out.opt"), "old");
  EXPECT_EQ(EntryCount(fFolder), 2u);
}

// A writable file in a folder that the user may not write, tried as the user nobody: the program
// goes into the file, since it cannot be replaced.
TEST_F(KvPlotTargets, AWritableFileInAReadOnlyFolderIsWrittenInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to run kvhost as the user nobody";
  const std::filesystem::path locked = fFolder / "locked";
  std::filesystem::create_directory(locked);
  std::ofstream(locked / "out.opt") << "old";
  // Set explicitly, since the mode of a newly created file depends on the umask of the test
  // process.
  std::filesystem::permissions(locked / "out.opt", std::filesystem::perms(0666));
  // Without write permission on the folder, nobody can neither create a temporary file there nor
  // rename one over the target.
  std::filesystem::permissions(locked, std::filesystem::perms(0555));
  // --clear-groups drops the supplementary groups of root, which could otherwise still grant
  // access.
  const std::vector<std::string> asNobody = {"setpriv", "--reuid=" + std::to_string(kNobodyUser),
                                             "--regid=" + std::to_string(kNobodyGroup), "--clear-groups", "--"};
  const TRun run = Plot(locked / "out.opt", asNobody);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Read(locked / "out.opt"), TwentyLines());
  EXPECT_EQ(EntryCount(locked), 1u);
  // A file that nobody may not write either stays as it was.
  std::filesystem::permissions(locked / "out.opt", std::filesystem::perms(0644));
  const TRun refused = Plot(locked / "out.opt", asNobody);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "Zodadid 352-ZID: the program was not saved: Cannot create file \"" +
                             (locked / "out.opt").string() + "\". Access is denied\n");
  // The refused run leaves the program of the first run, so the file was not emptied before access
  // was denied.
  EXPECT_EQ(Read(locked / "out.opt"), TwentyLines());
}

// A pipe named through the process's own open files: /dev/stdout, /proc/self/fd/N, /dev/fd/N.
// A shell gives kvhost a pipe to cat as standard output and as descriptor 3.
TEST_F(KvPlotTargets, APipeNamedThroughTheOpenFilesGetsTheProgram) {
  // The word behind the script becomes $0, so "$@" is kvhost's path with its arguments. 3>&1 makes
  // descriptor 3 a second handle on the pipe to cat. Without pipefail the shell would return the
  // status of cat and hide a failure of kvhost.
  const std::vector<std::string> throughCat = {"bash", "-c", "set -o pipefail; \"$@\" 3>&1 | cat", "bash"};
  for (const char* name : {"/dev/stdout", "/proc/self/fd/3", "/dev/fd/3"}) {
    SCOPED_TRACE(name);
    const TRun run = Plot(name, throughCat);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Searched for and not compared, because kvhost's own result lines go through the same pipe.
    EXPECT_THAT(run.out, HasSubstr(TwentyLines()));
  }
  EXPECT_EQ(EntryCount(fFolder), 1u);
}

TEST_F(KvPlotTargets, TheSolutionFileAsTheProgramFileIsRefused) {
  std::filesystem::create_symlink("solution.json", fFolder / "link.json");
  std::filesystem::create_hard_link(fSolution, fFolder / "second.json");
  // The same file under its own name, through a symbolic link and through a hard link. Comparing
  // path texts would catch only the first, and following links only the first two; the hard link
  // is recognized only by the identity of the file.
  for (const std::filesystem::path& name : {fFolder / "solution.json", fFolder / "link.json", fFolder / "second.json"}) {
    SCOPED_TRACE(name);
    const TRun run = Plot(name);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "kvhost: " + name.string() + ": the program file is the solution file\n");
  }
  // Writing the program would have destroyed the solution that it is made from.
  EXPECT_EQ(Read(fSolution), TwentySheets());
}

// strace sends each signal at kvhost's first write, the program's into the temporary file.
TEST_F(KvPlotTargets, ASignalDuringTheSaveEndsKvhostAndLeavesTheTargetAndNoTemporaryFile) {
  const struct {
    int number;
    const char* name;
  } signals[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
  std::ofstream(fFolder / "out.opt") << "old";
  for (const auto& signal : signals) {
    SCOPED_TRACE(signal.name);
    // when=1 injects the signal at the first write call. strace's own report goes to /dev/null, so
    // that run.err holds nothing but what kvhost printed.
    const TRun run = Plot(fFolder / "out.opt", {"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=write", "-e",
                                                std::string("inject=write:signal=") + signal.name + ":when=1", "--"});
    // RunHost waits for strace, the command it started. strace ends itself with the signal that
    // ended its program, so the number seen here is that of kvhost.
    EXPECT_EQ(run.signal, signal.number) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Read(fFolder / "out.opt"), "old");
    // The solution and the old target. The folder is shared by the three rounds, so a temporary
    // file left by one signal would also show in the later ones.
    EXPECT_EQ(EntryCount(fFolder), 2u);
  }
}

}  // namespace
