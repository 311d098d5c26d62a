#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Foundation/uDvFileStream.h"
#include "Foundation/uDvLog.h"
#include "Foundation/uDvLogDebugOutput.h"
#include "Foundation/uDvLogFileOutput.h"
#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Files.h"
#include "tests/Foundation/LogRecorder.h"
#include "tests/support/CodePageScope.h"
#include "tests/support/NonPlainFiles.h"
#include "tests/support/TestFiles.h"

namespace {

class LogFile : public ::testing::Test {
 protected:
  std::string Native(const String& aName) const { return fFolder.Native(aName); }
  std::string Log() const { return ReadBytes(Native(u"Log.txt")); }
  std::string Old() const { return ReadBytes(Native(u"Log.old.txt")); }
  bool Exists(const String& aName) const { return std::filesystem::exists(Native(aName)); }

  TTestFolder fFolder;
  TCodePageScope fCodePage{1252};
  TDvLogFileOutput fOutput{fFolder.Wide(u"Log.txt")};
};

TEST_F(LogFile, LinesAreAppendedInTheAnsiCodePageWithCrLf) {
  EXPECT_FALSE(Exists(u"Log.txt")) << "nothing before the first line";
  fOutput.Print(u"first");
  fOutput.Print(u"za\u017C\u00F3\u0142\u0107");
  fOutput.Print(u"");
  EXPECT_EQ(Log(), "first\r\nza?\xF3??\r\n\r\n");
  TDvLogFileOutput again(fFolder.Wide(u"Log.txt"));
  EXPECT_THROW(again.Print(u"second writer"), EFCreateError) << "the file is locked against writers";
  EXPECT_EQ(ReadBytes(Native(u"Log.txt")).size(), 17u) << "readers may read it";
}

TEST_F(LogFile, AnExistingFileIsAppendedTo) {
  WriteBytes(Native(u"Log.txt"), "old\r\n");
  fOutput.Print(u"new");
  EXPECT_EQ(Log(), "old\r\nnew\r\n");
}

TEST_F(LogFile, MovedAsideOnceItGrowsPastFourMebibytes) {
  const struct {
    int64_t before;
    bool rotatesAtOnce;
  } cases[] = {{4194300, true}, {4194294, false}, {4194303, true}, {0, false}};
  for (const auto& c : cases) {
    TDvLogFileOutput output(fFolder.Wide(u"Log.txt"));
    WriteBytes(Native(u"Log.txt"), std::string(static_cast<size_t>(c.before), 'x'));
    WriteBytes(Native(u"Log.old.txt"), "previous generation");
    output.Print(u"8 bytes!");
    if (c.rotatesAtOnce) {
      EXPECT_FALSE(Exists(u"Log.txt")) << c.before;
      EXPECT_EQ(Old().size(), static_cast<size_t>(c.before + 10));
      output.Print(u"next");
      EXPECT_EQ(Log(), "next\r\n");
    } else {
      EXPECT_EQ(Log().size(), static_cast<size_t>(c.before + 10));
      EXPECT_EQ(Old(), "previous generation");
    }
    std::filesystem::remove(Native(u"Log.txt"));
  }
}

TEST_F(LogFile, AFileOfExactlyFourMebibytesRotatesWithTheNextLine) {
  WriteBytes(Native(u"Log.txt"), std::string(4194294, 'x'));
  fOutput.Print(u"8 bytes!");
  EXPECT_EQ(Log().size(), 4194304u);
  fOutput.Print(u"x");
  EXPECT_EQ(Old().size(), 4194307u);
  EXPECT_FALSE(Exists(u"Log.txt"));
}

TEST_F(LogFile, OldNameIsTakenFromTheFileNamePartOnly) {
  const struct {
    String name, old;
  } cases[] = {{u"My.Logs/Log", u"My.Logs/Log.old"}, {u"My.Logs/Log.txt", u"My.Logs/Log.old.txt"},
               {u"My.Logs/a.b.c", u"My.Logs/a.b.old.c"}};
  std::filesystem::create_directory(Native(u"My.Logs"));
  for (const auto& c : cases) {
    WriteBytes(Native(c.name), std::string(4194304, 'x'));
    TDvLogFileOutput output(fFolder.Wide(c.name));
    output.Print(u"x");
    EXPECT_TRUE(Exists(c.old)) << StringToUtf8(c.old);
    EXPECT_FALSE(Exists(c.name));
  }
}

TEST_F(LogFile, FailedRotationIsReportedAndRetriedWithTheNextLine) {
  TDebugOutputRecorder debug;
  std::filesystem::create_directory(Native(u"Log.old.txt"));
  WriteBytes(Native(u"Log.txt"), std::string(4194304, 'x'));
  fOutput.Print(u"one");
  fOutput.Print(u"two");
  EXPECT_EQ(Log().size(), 4194304u + 10);
  const String deleteMessage = u"Failed to delete old log file " + fFolder.Wide(u"Log.old.txt") + u"!\r\n";
  EXPECT_EQ(debug.Texts(), (std::vector<String>{deleteMessage, deleteMessage}));

  std::filesystem::remove(Native(u"Log.old.txt"));
  const HANDLE reader = CreateFileW(fFolder.Wide(u"Log.txt").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  fOutput.Print(u"three");
  EXPECT_EQ(debug.Texts().back(), u"Failed to rename log file from " + fFolder.Wide(u"Log.txt") + u" to " +
                                      fFolder.Wide(u"Log.old.txt") + u"!\r\n");
  CloseHandle(reader);
  fOutput.Print(u"four");
  EXPECT_FALSE(Exists(u"Log.txt"));
  EXPECT_EQ(Old().substr(4194304), "one\r\ntwo\r\nthree\r\nfour\r\n");
}

TEST_F(LogFile, AFileThatCannotBeOpenedRaisesAndIsTriedAgain) {
  TDvLogFileOutput output(fFolder.Wide(u"missing/Log.txt"));
  try {
    output.Print(u"x");
    FAIL() << "no exception";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(), u"Failed to create file \"" + fFolder.Wide(u"missing/Log.txt") + u"\"!");
  }
  std::filesystem::create_directory(Native(u"missing"));
  output.Print(u"y");
  EXPECT_EQ(ReadBytes(Native(u"missing/Log.txt")), "y\r\n");
}

TEST_F(LogFile, ANamedPipeIsRefusedAtOnceAndLeftAPipe) {
  ASSERT_EQ(mkfifo(Native(u"Log.txt").c_str(), 0600), 0);
  TDebugOutputRecorder debug;
  TDvLog log;
  log.AddOutput(new TDvLogFileOutput(fFolder.Wide(u"Log.txt")));
  log.Print(u"to nobody");  // would wait for a reader for ever
  ASSERT_EQ(debug.Texts().size(), 1u);
  EXPECT_NE(debug.Texts()[0].find(u"Failed to create file \"" + fFolder.Wide(u"Log.txt") + u"\"!"), String::npos);
  EXPECT_TRUE(IsFifo(Native(u"Log.txt")));
}

TEST_F(LogFile, ASymbolicLinkToARegularFileIsMovedAsideAndAPlainFileStarted) {
  WriteBytes(Native(u"elsewhere.txt"), std::string(4194304, 'x'));
  std::filesystem::create_symlink(Native(u"elsewhere.txt"), Native(u"Log.txt"));
  fOutput.Print(u"past");
  EXPECT_TRUE(std::filesystem::is_symlink(Native(u"Log.old.txt"))) << "the link itself is moved";
  EXPECT_FALSE(Exists(u"Log.txt"));
  fOutput.Print(u"new");
  EXPECT_FALSE(std::filesystem::is_symlink(Native(u"Log.txt")));
  EXPECT_EQ(Log(), "new\r\n");
  EXPECT_EQ(ReadBytes(Native(u"elsewhere.txt")).substr(4194304), "past\r\n");
}

TEST_F(LogFile, AnOldNameThatIsALinkLeadingNowhereIsReplaced) {
  std::filesystem::create_symlink(Native(u"gone.txt"), Native(u"Log.old.txt"));
  WriteBytes(Native(u"Log.txt"), std::string(4194304, 'x'));
  fOutput.Print(u"past");
  EXPECT_FALSE(std::filesystem::is_symlink(Native(u"Log.old.txt")));
  EXPECT_EQ(Old().size(), 4194310u);
  EXPECT_FALSE(Exists(u"Log.txt"));
}

TEST_F(LogFile, ALinkToADeviceOrAPipeStaysALink) {
  std::filesystem::create_symlink("/dev/null", Native(u"Log.txt"));
  for (int i = 0; i < 3; ++i) fOutput.Print(std::u16string(1000, u'x'));
  EXPECT_TRUE(std::filesystem::is_symlink(Native(u"Log.txt")));
  EXPECT_FALSE(Exists(u"Log.old.txt"));

  ASSERT_EQ(mkfifo(Native(u"pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink(Native(u"pipe"), Native(u"Pipe.txt"));
  TDvLogFileOutput toPipe(fFolder.Wide(u"Pipe.txt"));
  EXPECT_THROW(toPipe.Print(u"to nobody"), EFCreateError);
  EXPECT_TRUE(std::filesystem::is_symlink(Native(u"Pipe.txt")));
  EXPECT_TRUE(IsFifo(Native(u"pipe")));
}

// Log.txt turns from a regular file into a named pipe and back as fast as a thread can do it,
// while new outputs open it: a pipe is refused whenever it is what was opened, also when it
// came between a look at the name and the opening.
TEST_F(LogFile, APipePutInTheFilesPlaceWhileItIsOpenedIsRefused) {
  const std::string log = Native(u"Log.txt"), plain = Native(u"plain"), pipe = Native(u"pipe"), next = Native(u"next");
  WriteBytes(plain, "");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // A reader that stays, so that a writer's opening never waits, and holds what got through.
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::atomic<bool> done = false;
  std::atomic<int> swaps = 0;
  std::thread swapper([&] {
    for (int i = 0; !done; ++i, ++swaps) {
      link((i % 2 ? plain : pipe).c_str(), next.c_str());
      rename(next.c_str(), log.c_str());
    }
  });
  while (swaps == 0) std::this_thread::yield();
  int refused = 0, written = 0;
  while (refused + written < 2000 || swaps < 2000) {
    TDvLogFileOutput output(fFolder.Wide(u"Log.txt"));
    try {
      output.Print(u"x");
      ++written;
    } catch (const EFCreateError&) {
      ++refused;
    }
  }
  done = true;
  swapper.join();
  char bytes[64];
  EXPECT_LE(read(reader, bytes, sizeof bytes), 0) << "a line went into the pipe";
  close(reader);
  EXPECT_EQ(ReadBytes(plain).size(), 3u * static_cast<size_t>(written));
}

TEST(LogFileDevice, AFailedWriteIsReported) {
  TDebugOutputRecorder debug;
  TDvLogFileOutput output(u"/dev/full");
  output.Print(u"lost");
  EXPECT_EQ(debug.Texts(), (std::vector<String>{u"Failed to write to log file /dev/full!\r\n"}));
}

TEST_F(LogFile, EveryLineIsKeptInOneOfTheTwoFiles) {
  constexpr int kThreads = 8, kLines = 400;
  WriteBytes(Native(u"Log.txt"), std::string(4194304 - 30000, 'x') + "\r\n");
  TDvLog log;
  log.AddOutput(new TDvLogFileOutput(fFolder.Wide(u"Log.txt")));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&log, t] {
      for (int i = 0; i < kLines; ++i) log.Print(u"thread %d line %d", {t, i});
    });
  for (auto& thread : threads) thread.join();
  const std::string all = Old() + Log();
  EXPECT_GT(Old().size(), 4194304u);
  std::vector<int> next(kThreads, 0);
  size_t at = all.find("\r\n") + 2;
  for (size_t end; (end = all.find("\r\n", at)) != std::string::npos; at = end + 2) {
    int t = -1, i = -1;
    ASSERT_EQ(std::sscanf(all.substr(at, end - at).c_str(), "thread %d line %d", &t, &i), 2) << all.substr(at, end - at);
    EXPECT_EQ(i, next[t]++);
  }
  EXPECT_EQ(at, all.size());
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kLines);
}

TEST(LogDebug, EveryMessageGetsCrLf) {
  TDebugOutputRecorder debug;
  TDvLogDebugOutput output;
  output.Print(u"line");
  output.Print(u"");
  EXPECT_EQ(debug.Texts(), (std::vector<String>{u"line\r\n", u"\r\n"}));
}

TEST(DvFileStream, OpensWithTheGivenModes) {
  const TTestFolder folder;
  const String name = folder.Wide(u"f.bin");
  EXPECT_THROW(TDvFileStream(name, GENERIC_READ, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL), EFCreateError);
  {
    TDvFileStream stream(name, GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(stream.Position(), 0);
    EXPECT_EQ(stream.Write("abc", 3), 3);
    EXPECT_THROW(TDvFileStream(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, 0), EFCreateError)
        << "share mode 0 keeps everyone out";
  }
  TDvFileStream reader(name, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  char bytes[4] = {};
  EXPECT_EQ(reader.Read(bytes, 4), 3);
  EXPECT_STREQ(bytes, "abc");
}

}  // namespace
