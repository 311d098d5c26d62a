/*
 * Writes through a log object and compares the lines its outputs receive with the expected text.
 * The fixture attaches an output that records into a vector, so a test writes first and then
 * inspects that vector. Where the prefix matters, a clock scope fixes both the time and the thread
 * id. The later tests add a failing output, eight writing threads and a forked child, whose line
 * comes back through a pipe.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Foundation/uDvLog.h"
#include "Foundation/uDvSystem.h"
#include "platform/rtl/Format.h"
#include "platform/winapi/core/Processes.h"
#include "tests/Foundation/LogRecorder.h"
#include "tests/support/LocalClockScope.h"

namespace {

// The third field is the day of the week, so this is Tuesday (2), the 5th, at 14:07:09.
constexpr SYSTEMTIME kMarch5th{2024, 3, 2, 5, 14, 7, 9, 0};

class Log : public ::testing::Test {
 protected:
  Log() { fLog.AddOutput(new TRecordingOutput(fLines)); }

  // Declared before fLog, so it is built first and destroyed last: the output handed over in the
  // constructor writes into it.
  std::vector<String> fLines;
  TDvLog fLog;
};

TEST_F(Log, LineHoldsTimeLevelThreadAndMessage) {
  const TLocalClockScope clock(kMarch5th, 3900);
  fLog.Error(u"Cannot open %s", {u"a.txt"});
  fLog.Info(u"Cannot open %s", {u"a.txt"});
  fLog.Print(u"Cannot open %s", {u"a.txt"});
  // Three calls leave two lines: Info lies beyond the default threshold, and Print writes the bare
  // message without a prefix. Thread id 3900 is F3C in hexadecimal, padded to eight digits.
  EXPECT_EQ(fLines, (std::vector<String>{u"2024-03-05 14:07:09 ERROR[00000F3C]: Cannot open a.txt", u"Cannot open a.txt"}));
}

TEST_F(Log, SmallThreadIdsArePaddedAndNumbersZeroFilled) {
  const TLocalClockScope clock(SYSTEMTIME{987, 1, 0, 2, 3, 4, 5, 600}, 5);
  fLog.Warning(u"w");
  // Takes over from the first scope while both are alive. The 999 milliseconds must not round
  // 23:59:59 up into the next year.
  const TLocalClockScope wide(SYSTEMTIME{2025, 12, 0, 31, 23, 59, 59, 999}, 0xABCDEF12);
  fLog.FatalError(u"f");
  EXPECT_EQ(fLines, (std::vector<String>{u"0987-01-02 03:04:05 WARNING[00000005]: w",
                                         u"2025-12-31 23:59:59 FATAL ERROR[ABCDEF12]: f"}));
}

TEST_F(Log, LevelAgainstThreshold) {
  using TWrite = void (TDvLog::*)(const String&);
  // Indexed by level, so the order must follow the enumeration from llFatalError to llDebug. The
  // pointer type selects the overloads that take a message alone.
  const TWrite writers[] = {&TDvLog::FatalError, &TDvLog::Error, &TDvLog::Warning, &TDvLog::Info, &TDvLog::Debug};
  for (int threshold = llFatalError; threshold <= llDebug; ++threshold) {
    fLog.SetLogLevel(static_cast<TDvLogLevel>(threshold));
    for (int level = llFatalError; level <= llDebug; ++level) {
      fLines.clear();
      (fLog.*writers[level])(u"m");
      // With the threshold at llWarning, for example, the first three writers leave one line each
      // and Info and Debug leave none.
      EXPECT_EQ(fLines.size(), level <= threshold ? 1u : 0u) << "level " << level << " threshold " << threshold;
      if (!fLines.empty()) {
        EXPECT_NE(fLines[0].find(String(LogLevelNames[level]) + u"["), String::npos);
      }
    }
  }
}

TEST_F(Log, WarningIsTheDefaultThreshold) {
  EXPECT_EQ(TDvLog().LogLevel(), llWarning);
}

TEST_F(Log, MessagesWithoutArgumentsAreNotFormatted) {
  const TLocalClockScope clock(kMarch5th, 1);
  fLog.Error(u"100%% sure");
  fLog.Error(u"100%% sure", {});
  fLog.Print(u"100%% sure");
  // Unlike Error, Print formats even when its argument list is empty, so the doubled percent sign
  // shrinks to one here.
  fLog.Print(u"100%% sure", {});
  EXPECT_EQ(fLines, (std::vector<String>{u"2024-03-05 14:07:09 ERROR[00000001]: 100%% sure",
                                         u"2024-03-05 14:07:09 ERROR[00000001]: 100%% sure", u"100%% sure",
                                         u"100% sure"}));
}

TEST_F(Log, AFormatThatDoesNotFitRaisesAndWritesNothing) {
  EXPECT_THROW(fLog.Error(u"%d", {u"text"}), EConvertError);
  EXPECT_THROW(fLog.Print(u"%s %s", {u"one"}), EConvertError);
  EXPECT_TRUE(fLines.empty());
  fLog.Error(u"after");
  EXPECT_EQ(fLines.size(), 1u) << "the lock was given back";
}

TEST_F(Log, OutputsGetEachLineInTheirOrder) {
  std::vector<String> second;
  fLog.AddOutput(new TRecordingOutput(second));
  fLog.Print(u"one");
  fLog.Print(u"two");
  EXPECT_EQ(fLines, (std::vector<String>{u"one", u"two"}));
  EXPECT_EQ(second, fLines);
  EXPECT_EQ(fLog.OutputCount(), 2);
  // Two outputs make 0 and 1 the valid indexes; these calls try the first value past either end.
  EXPECT_THROW(fLog.Outputs(2), EListError);
  EXPECT_THROW(fLog.Outputs(-1), EListError);
}

TEST_F(Log, AFailingOutputReachesNeitherTheCallerNorTheOthers) {
  TDvLog log;
  std::vector<String> after;
  // Added first, so a line has to get past the failure to reach the recorder behind it.
  log.AddOutput(new TFailingOutput);
  log.AddOutput(new TRecordingOutput(after));
  TDebugOutputRecorder debug;
  EXPECT_NO_THROW(log.Error(u"line"));
  EXPECT_NO_THROW(log.Print(u"text"));
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[1], u"text");
  // One report for each of the two writes.
  EXPECT_EQ(debug.Texts(), (std::vector<String>(2, u"TDvLog - Log output failed: output broken\r\n")));
}

TEST_F(Log, LinesFromManyThreadsNeverInterleave) {
  constexpr int kThreads = 8, kLines = 500;
  // The default threshold would drop every Debug line.
  fLog.SetLogLevel(llDebug);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([this, t] {
      for (int i = 0; i < kLines; ++i) fLog.Debug(u"thread %d line %d", {t, i});
    });
  // The vector is read below without a lock, so all writers must have ended by then.
  for (auto& thread : threads) thread.join();
  ASSERT_EQ(fLines.size(), static_cast<size_t>(kThreads * kLines));
  // The next line number expected from each thread. Lines of different threads may alternate, but
  // those of one thread must count 0, 1, 2 up to 499.
  std::vector<int> next(kThreads, 0);
  for (const String& line : fLines) {
    const size_t at = line.find(u": thread ");
    ASSERT_NE(at, String::npos) << StringToUtf8(line);
    int t = 0, i = 0;
    ASSERT_EQ(std::sscanf(StringToUtf8(line.substr(at)).c_str(), ": thread %d line %d", &t, &i), 2);
    EXPECT_EQ(i, next[t]++) << "each thread's lines arrive whole and in order";
  }
}

// The child's one thread is numbered as the child process, not as the thread that forked it,
// whose number the parent's line already asked for.
TEST_F(Log, AForkedChildsLinesCarryItsOwnThreadId) {
  fLog.Error(u"parent");
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(channel[0]);
    // Lands in the child's copy of fLines, which the parent cannot see, hence the pipe.
    fLog.Error(u"child");
    const std::string line = StringToUtf8(fLines.back());
    // Leaves at once, so the child does not go on to run the remaining tests or the exit handlers
    // inherited from the parent.
    _exit(write(channel[1], line.data(), line.size()) == static_cast<ssize_t>(line.size()) ? 0 : 1);
  }
  // While the parent held this end open, the read loop below would never meet the end of the data.
  close(channel[1]);
  std::string childLine;
  char buffer[256];
  for (ssize_t count; (count = read(channel[0], buffer, sizeof buffer)) > 0;) childLine.append(buffer, static_cast<size_t>(count));
  close(channel[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto idText = [](DWORD aId) { return StringToUtf8(Format(u"[%0.8x]", {aId})); };
  ASSERT_EQ(fLines.size(), 1u);
  EXPECT_NE(StringToUtf8(fLines[0]).find("ERROR" + idText(GetCurrentThreadId()) + ": parent"), std::string::npos);
  EXPECT_NE(childLine.find("ERROR" + idText(static_cast<DWORD>(child)) + ": child"), std::string::npos) << childLine;
}

}  // namespace
