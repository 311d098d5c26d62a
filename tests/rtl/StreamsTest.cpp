/*
 * Tests streams over memory, over files, and over files that are replaced only on commit. The file
 * tests work in a folder owned by the fixture and compare the bytes on disk and often the number
 * of entries, which reveals temporary files left behind. A safe stream normally writes to a
 * temporary file beside the target and puts it in place on Commit; targets with several hard
 * links, pipes and devices are written directly instead. MessageOf and TFileSizeLimit let the
 * tests compare error texts and provoke a write failure.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/rtl/Streams.h"
#include "platform/winapi/core/Files.h"
#include "platform/winapi/core/PendingFiles.h"
#include "tests/support/NonPlainFiles.h"
#include "tests/support/TestFiles.h"

namespace {

// Catches only Error and what derives from it; another exception escapes and fails the test.
// Without an exception the empty result also fails the caller's comparison.
template <class Error>
String MessageOf(const std::function<void()>& aCall) {
  try {
    aCall();
  } catch (const Error& error) {
    return error.Message();
  }
  ADD_FAILURE() << "no exception";
  return String();
}

// Rewinds first and leaves the position at the end, so a later write would append.
std::string Bytes(TStream& aStream) {
  std::string bytes(static_cast<size_t>(aStream.Size()), '\0');
  aStream.SetPosition(0);
  aStream.ReadBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  return bytes;
}

// Lowers the file size limit of the process for one scope, so that writes past it fail.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t aBytes) {
    getrlimit(RLIMIT_FSIZE, &fPrevious);
    // Ignored before the limit drops, because the default action of SIGXFSZ ends the process; with
    // the signal ignored, the write fails with an error code instead.
    fPreviousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = fPrevious;
    // Only the soft limit moves: an unprivileged process could not raise a lowered hard limit
    // again.
    limit.rlim_cur = aBytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
  ~TFileSizeLimit() {
    // The limit goes back up before the old handler returns, so the default action cannot strike
    // in between.
    setrlimit(RLIMIT_FSIZE, &fPrevious);
    signal(SIGXFSZ, fPreviousHandler);
  }

 private:
  rlimit fPrevious{};
  sighandler_t fPreviousHandler;
};

}  // namespace

TEST(TMemoryStream, ReadsWritesAndSeeks) {
  TMemoryStream stream;
  stream.WriteBuffer("hello", 5);
  EXPECT_EQ(stream.Size(), 5);
  EXPECT_EQ(stream.Seek(2, soBeginning), 2);
  char buffer[8] = {};
  EXPECT_EQ(stream.Read(buffer, 8), 3);
  EXPECT_EQ(std::string(buffer, 3), "llo");
  EXPECT_EQ(stream.Read(buffer, 1), 0);
  EXPECT_EQ(stream.Seek(-1, soBeginning), -1);
  EXPECT_EQ(stream.Position(), 5) << "a refused seek does not move";
  // Seeking past the end is allowed; the write at 7 then makes the size 8, with zeros at 5 and 6.
  EXPECT_EQ(stream.Seek(2, soEnd), 7);
  stream.WriteBuffer("!", 1);
  EXPECT_EQ(Bytes(stream), std::string("hello\0\0!", 8)) << "a gap fills with zeros";
  stream.SetSize(2);
  EXPECT_EQ(Bytes(stream), "he");
  stream.Clear();
  EXPECT_EQ(stream.Size(), 0);
  EXPECT_EQ(stream.Position(), 0);
}

TEST(TMemoryStream, ShortReadsRaise) {
  TMemoryStream stream;
  stream.WriteBuffer("ab", 2);
  stream.SetPosition(0);
  char buffer[4];
  EXPECT_EQ(MessageOf<EReadError>([&] { stream.ReadBuffer(buffer, 3); }), u"Stream read error");
  // Asking for no bytes is not a short read, and a negative count reads nothing instead of
  // raising.
  stream.ReadBuffer(buffer, 0);
  EXPECT_EQ(stream.Read(buffer, -1), 0);
}

class FileStreams : public ::testing::Test {
 protected:
  TTestFolder fFolder;
};

TEST_F(FileStreams, CreateWriteAndReadBack) {
  const String name = fFolder.Wide(u"out.bin");
  {
    TFileStream stream(name, fmCreate);
    stream.WriteBuffer("abcdef", 6);
    EXPECT_EQ(stream.FileName(), name);
  }
  EXPECT_EQ(ReadBytes(fFolder.Native(u"out.bin")), "abcdef");
  TFileStream stream(name, fmOpenReadWrite);
  EXPECT_EQ(stream.Size(), 6);
  stream.SetSize(3);
  EXPECT_EQ(Bytes(stream), "abc");
  EXPECT_EQ(stream.Seek(-1, soBeginning), -1);
}

TEST_F(FileStreams, OpenErrorsNameTheFullFileAndTheCause) {
  const String missing = fFolder.Wide(u"none.bin");
  EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream(missing, fmOpenRead); }),
            u"Cannot open file \"" + missing + u"\". The system cannot find the file specified");
  const String inMissing = fFolder.Wide(u"none/x.bin");
  EXPECT_EQ(MessageOf<EFCreateError>([&] { TFileStream(inMissing, fmCreate); }),
            u"Cannot create file \"" + inMissing + u"\". The system cannot find the path specified");

  // The working directory belongs to the whole process, so it is put back for later tests. The
  // relative name must come out absolute and without its dot.
  const std::string previous = std::filesystem::current_path();
  std::filesystem::current_path(fFolder.Native(u""));
  EXPECT_EQ(MessageOf<EFOpenError>([] { TFileStream(u"./none.bin", fmOpenRead); }),
            u"Cannot open file \"" + Utf8ToString(std::filesystem::current_path().string()) +
                u"/none.bin\". The system cannot find the file specified");
  std::filesystem::current_path(previous);
}

TEST_F(FileStreams, ShareModes) {
  const String name = fFolder.Wide(u"shared.bin");
  WriteBytes(fFolder.Native(u"shared.bin"), "x");
  // Two readers that both deny writing can coexist; a writer cannot join them, even one that
  // denies nothing itself.
  TFileStream reader(name, fmOpenRead | fmShareDenyWrite);
  TFileStream secondReader(name, fmOpenRead | fmShareDenyWrite);
  EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream(name, fmOpenWrite | fmShareDenyNone); }),
            u"Cannot open file \"" + name +
                u"\". The process cannot access the file because it is being used by another process");
  EXPECT_THROW(TFileStream(name, fmCreate), EFCreateError);
  // The refused creation must not have emptied the file.
  EXPECT_EQ(ReadBytes(fFolder.Native(u"shared.bin")), "x");
  EXPECT_EQ(MessageOf<EWriteError>([&] { reader.WriteBuffer("y", 1); }), u"Stream write error");
  EXPECT_THROW(TFileStream(name, fmOpenRead | 0x50), EFOpenError);
}

TEST_F(FileStreams, ExclusiveCreationKeepsOthersOut) {
  const String name = fFolder.Wide(u"own.bin");
  TFileStream writer(name, fmCreate | fmShareExclusive);
  EXPECT_THROW(TFileStream(name, fmOpenRead | fmShareDenyNone), EFOpenError);
}

class SafeFileStream : public ::testing::Test {
 protected:
  SafeFileStream() : fTarget(fFolder.Wide(u"target.txt")) { WriteBytes(fFolder.Native(u"target.txt"), "old"); }

  TTestFolder fFolder;
  String fTarget;
};

TEST_F(SafeFileStream, CommitReplacesTheTarget) {
  TSafeFileStream stream(fTarget);
  stream.WriteBuffer("new text", 8);
  EXPECT_EQ(ReadBytes(fFolder.Native(u"target.txt")), "old") << "the target is untouched until the commit";
  // The target and the temporary file beside it.
  EXPECT_EQ(fFolder.EntryCount(), 2u);
  stream.Commit();
  // A second commit does nothing and does not raise.
  stream.Commit();
  EXPECT_EQ(ReadBytes(fFolder.Native(u"target.txt")), "new text");
  EXPECT_EQ(fFolder.EntryCount(), 1u);
}

TEST_F(SafeFileStream, CreatesAMissingTarget) {
  const String name = fFolder.Wide(u"fresh.txt");
  TSafeFileStream stream(name);
  stream.Commit();
  EXPECT_EQ(ReadBytes(fFolder.Native(u"fresh.txt")), "");
}

TEST_F(SafeFileStream, WithoutCommitNothingChanges) {
  {
    // The destructor at the end of the block discards the temporary file.
    TSafeFileStream stream(fTarget);
    stream.WriteBuffer("half", 4);
  }
  EXPECT_EQ(ReadBytes(fFolder.Native(u"target.txt")), "old");
  EXPECT_EQ(fFolder.EntryCount(), 1u);
}

TEST_F(SafeFileStream, AFailedWriteRaisesWithTheReasonAndFailsTheCommit) {
  TSafeFileStream stream(fTarget);
  const String reason = u"Cannot write file \"" + fTarget + u"\". The file size exceeds the limit allowed and cannot be saved";
  {
    // The limit holds for every file of the process, so its scope covers just the write that must
    // fail.
    TFileSizeLimit limit(4);
    EXPECT_EQ(MessageOf<EWriteError>([&] { stream.Write("0123456789", 10); }), reason);
  }
  EXPECT_EQ(stream.Write("x", 1), 1) << "the stream itself can still take bytes";
  // The first failure is remembered: the later good write does not clear it, since the file would
  // lack bytes. The temporary file is gone afterwards although the stream still exists.
  EXPECT_EQ(MessageOf<EWriteError>([&] { stream.Commit(); }), reason);
  EXPECT_EQ(ReadBytes(fFolder.Native(u"target.txt")), "old");
  EXPECT_EQ(fFolder.EntryCount(), 1u);
}

TEST_F(SafeFileStream, ALockedTargetFailsTheCommit) {
  TSafeFileStream stream(fTarget);
  stream.WriteBuffer("new", 3);
  // Opened after the stream, so the lock is met only at the commit.
  TFileStream reader(fTarget, fmOpenRead | fmShareDenyWrite);
  EXPECT_EQ(MessageOf<EFCreateError>([&] { stream.Commit(); }),
            u"Cannot create file \"" + fTarget + u"\". Access is denied");
  EXPECT_EQ(ReadBytes(fFolder.Native(u"target.txt")), "old");
  EXPECT_EQ(fFolder.EntryCount(), 1u);
}

TEST_F(SafeFileStream, AMissingFolderFailsAtOnce) {
  const String name = fFolder.Wide(u"none/target.txt");
  EXPECT_EQ(MessageOf<EFCreateError>([&] { TSafeFileStream stream(name); }),
            u"Cannot create file \"" + name + u"\". The system cannot find the path specified");
}

TEST_F(SafeFileStream, TheTemporaryFileIsExclusive) {
  TSafeFileStream stream(fTarget);
  // rfind at position 0 tests for a prefix: the temporary name starts with .~ in the folder of the
  // target.
  EXPECT_EQ(stream.TempFileName().rfind(fFolder.Wide(u".~"), 0), 0u);
  EXPECT_THROW(TFileStream(stream.TempFileName(), fmOpenRead | fmShareDenyNone), EFOpenError);
}

// What a signal handler deletes: the temporary file of a stream not yet committed, and not the
// name that a committed stream had.
TEST_F(SafeFileStream, TheTemporaryFileIsPendingUntilTheCommit) {
  TSafeFileStream committed(fTarget);
  const std::string formerTemp = StringToUtf8(committed.TempFileName());
  committed.WriteBuffer("new", 3);
  // This stream stays alive to the end of the test, so it is the commit, not the destructor, that
  // must withdraw the name from the pending ones.
  committed.Commit();
  WriteBytes(formerTemp, "another file");
  TSafeFileStream pending(fFolder.Wide(u"second.txt"));
  pending.WriteBuffer("half", 4);
  DeletePendingFiles();
  EXPECT_FALSE(std::filesystem::exists(StringToUtf8(pending.TempFileName())));
  EXPECT_EQ(ReadBytes(formerTemp), "another file");
  EXPECT_EQ(ReadBytes(fFolder.Native(u"target.txt")), "new");
  // target.txt and the other file; second.txt was never created.
  EXPECT_EQ(fFolder.EntryCount(), 2u);
}

TEST_F(SafeFileStream, ANameAsLongAsTheFolderTakesIsReplaced) {
  // 255 is the usual limit for a file name, so a temporary name made by lengthening this one would
  // be refused.
  const String name(255, u'n');
  WriteBytes(fFolder.Native(name), "old");
  TSafeFileStream stream(fFolder.Wide(name));
  stream.WriteBuffer("new", 3);
  stream.Commit();
  EXPECT_EQ(ReadBytes(fFolder.Native(name)), "new");
}

TEST_F(SafeFileStream, ALinkStaysALinkAndItsFileIsReplaced) {
  namespace fs = std::filesystem;
  fs::create_directory(fFolder.Native(u"real"));
  WriteBytes(fFolder.Native(u"real/file.txt"), "old");
  fs::create_symlink("real/file.txt", fFolder.Native(u"link.txt"));
  fs::create_symlink("link.txt", fFolder.Native(u"link2.txt"));
  // The file of this link does not exist yet but its folder does, so the commit can create it.
  fs::create_symlink("real/missing.txt", fFolder.Native(u"dangling.txt"));
  for (const char16_t* link : {u"link.txt", u"link2.txt", u"dangling.txt"}) {
    SCOPED_TRACE(StringToUtf8(link));
    TSafeFileStream stream(fFolder.Wide(link));
    stream.WriteBuffer("new", 3);
    stream.Commit();
    EXPECT_TRUE(fs::is_symlink(fFolder.Native(link)));
    EXPECT_EQ(ReadBytes(fFolder.Native(link)), "new");
  }
  EXPECT_EQ(ReadBytes(fFolder.Native(u"real/file.txt")), "new");
  EXPECT_EQ(ReadBytes(fFolder.Native(u"real/missing.txt")), "new");
}

TEST_F(SafeFileStream, TheReplacedFileKeepsItsPermissions) {
  namespace fs = std::filesystem;
  // This is mode 0640. The new file takes the target's place, so it must take over the mode too.
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(fFolder.Native(u"target.txt"), mode);
  TSafeFileStream stream(fTarget);
  stream.Commit();
  EXPECT_EQ(fs::status(fFolder.Native(u"target.txt")).permissions(), mode);
}

// Targets that a replacement would destroy are written where they are.

TEST_F(SafeFileStream, AFileWithMoreLinksIsWrittenInPlace) {
  namespace fs = std::filesystem;
  // Replacing the name would leave second.txt with the old content, so the stream writes in place.
  // That gives up the rollback: the old bytes are gone once it opens.
  fs::create_hard_link(fFolder.Native(u"target.txt"), fFolder.Native(u"second.txt"));
  TSafeFileStream stream(fTarget);
  EXPECT_EQ(stream.TempFileName(), u"");
  EXPECT_EQ(ReadBytes(fFolder.Native(u"target.txt")), "") << "emptied when opened";
  stream.WriteBuffer("new", 3);
  stream.Commit();
  EXPECT_EQ(ReadBytes(fFolder.Native(u"second.txt")), "new");
  EXPECT_EQ(fs::hard_link_count(fFolder.Native(u"target.txt")), 2u);
  EXPECT_EQ(fFolder.EntryCount(), 2u);
}

TEST_F(SafeFileStream, APipeGetsTheBytesAndStaysAPipe) {
  // Opening a pipe for writing normally waits for a reader, so the reader comes first; the block
  // then closes the stream before the bytes are collected.
  TFifoReader reader(fFolder.Native(u"pipe"));
  ASSERT_TRUE(reader.Made());
  {
    TSafeFileStream stream(fFolder.Wide(u"pipe"));
    stream.WriteBuffer("new text", 8);
    stream.Commit();
  }
  EXPECT_EQ(reader.Bytes(), "new text");
  EXPECT_TRUE(IsFifo(fFolder.Native(u"pipe")));
  EXPECT_EQ(fFolder.EntryCount(), 2u);
}

TEST_F(SafeFileStream, ADeviceStaysADeviceAndItsFailuresAreReported) {
  const std::string null = fFolder.Native(u"null"), full = fFolder.Native(u"full");
  // Creating device nodes takes privileges, so the test skips itself where that is refused. On
  // Linux 1, 3 is the null device and 1, 7 the one that is always full.
  if (const std::string why = MakeCharDevice(null, 1, 3); !why.empty()) GTEST_SKIP() << why;
  ASSERT_EQ(MakeCharDevice(full, 1, 7), "");
  {
    TSafeFileStream stream(fFolder.Wide(u"null"));
    stream.WriteBuffer("new", 3);
    stream.Commit();
  }
  EXPECT_TRUE(IsCharDevice(null));
  {
    TSafeFileStream stream(fFolder.Wide(u"full"));
    EXPECT_EQ(MessageOf<EWriteError>([&] { stream.WriteBuffer("new", 3); }),
              u"Cannot write file \"" + fFolder.Wide(u"full") + u"\". There is not enough space on the disk");
  }
  EXPECT_TRUE(IsCharDevice(full));
  EXPECT_EQ(fFolder.EntryCount(), 3u);
}

TEST_F(SafeFileStream, ALoopOfLinksOrALinkIntoAMissingFolderFailsAndTheLinksStay) {
  namespace fs = std::filesystem;
  MakeLinkLoop(fFolder.Path());
  // Unlike a dangling link into an existing folder, this one leaves no place to create the file.
  fs::create_symlink("none/file.txt", fFolder.Native(u"away"));
  const struct {
    const char16_t* name;
    const char16_t* reason;
  } cases[] = {{u"loop1", u"The name of the file cannot be resolved by the system"},
               {u"loop1/file.txt", u"The name of the file cannot be resolved by the system"},
               {u"away", u"The system cannot find the path specified"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.name));
    EXPECT_EQ(MessageOf<EFCreateError>([&] { TSafeFileStream stream(fFolder.Wide(c.name)); }),
              u"Cannot create file \"" + fFolder.Wide(c.name) + u"\". " + c.reason);
  }
  EXPECT_EQ(fs::read_symlink(fFolder.Native(u"loop1")), "loop2");
  EXPECT_EQ(fs::read_symlink(fFolder.Native(u"loop2")), "loop1");
  EXPECT_EQ(fs::read_symlink(fFolder.Native(u"away")), "none/file.txt");
  // target.txt and the three links: no attempt left a temporary file.
  EXPECT_EQ(fFolder.EntryCount(), 4u);
}
