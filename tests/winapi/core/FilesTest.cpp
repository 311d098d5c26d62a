/*
 * Checks the Windows file calls on Linux files: opening with sharing modes and dispositions,
 * reading and seeking, deleting, moving, attributes, pipes, and the choice of how a file is to be
 * written. The Files fixture gives each test a folder of its own with a data.bin of ten bytes. The
 * tests act through the API and verify the outcome through native helpers such as ReadBytes, which
 * the sharing modes do not bind. TOpened closes its handle at the end of a scope, so the scopes
 * decide which openings overlap.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Files.h"
#include "tests/support/NonPlainFiles.h"
#include "tests/support/TestFiles.h"

namespace {

// Closes a handle at the end of a scope.
class TOpened {
 public:
  // Takes over the handle. INVALID_HANDLE_VALUE is accepted, so the result of an opening can be
  // wrapped before it is checked.
  explicit TOpened(HANDLE aHandle) : fHandle(aHandle) {}
  // A copy would close the same handle twice.
  TOpened(const TOpened&) = delete;
  TOpened& operator=(const TOpened&) = delete;
  ~TOpened() {
    if (fHandle != INVALID_HANDLE_VALUE) CloseHandle(fHandle);
  }
  HANDLE Get() const { return fHandle; }
  bool Valid() const { return fHandle != INVALID_HANDLE_VALUE; }

 private:
  HANDLE fHandle;
};

HANDLE Open(const String& aPath, DWORD aAccess, DWORD aShare, DWORD aDisposition = OPEN_EXISTING) {
  return CreateFileW(aPath.c_str(), aAccess, aShare, nullptr, aDisposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

HANDLE OpenWithoutWaiting(const String& aPath, DWORD aAccess) {
  // Read and write are both shared, so that the two ends of a pipe can be open at the same time.
  return CreateFileW(aPath.c_str(), aAccess, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_NO_WAIT, nullptr);
}

// The status flags of each of the process's descriptors open on aPath, as /proc shows them.
std::vector<int> DescriptorFlags(const std::string& aPath) {
  std::vector<int> flags;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    // An entry can be gone between listing and reading, for instance the descriptor of the listing
    // itself. The error code avoids an exception, and the empty path then does not match.
    std::error_code error;
    if (std::filesystem::read_symlink(entry.path(), error) != aPath) continue;
    std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
    // The flags stand in octal after a tab, which stoi skips.
    for (std::string line; std::getline(info, line);)
      if (line.starts_with("flags:")) flags.push_back(std::stoi(line.substr(6), nullptr, 8));
  }
  return flags;
}

// A fresh folder for each test keeps a file that was deleted, truncated or made read-only from
// affecting the next.
class Files : public ::testing::Test {
 protected:
  Files() : fPath(fFolder.Wide(u"data.bin")) { WriteBytes(fFolder.Native(u"data.bin"), "0123456789"); }

  // Declared before fPath, whose initialiser uses it.
  TTestFolder fFolder;
  String fPath;
};

constexpr DWORD kRead = GENERIC_READ;
constexpr DWORD kWrite = GENERIC_WRITE;
constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

// Each opening has to allow the access of the other, whichever came first. In the fourth case the
// reader admits writers, but the writer shares only writing and so denies the reader that is
// already there.
TEST_F(Files, SharingFollowsBothSidesModes) {
  struct TCase {
    DWORD FirstAccess, FirstShare, SecondAccess, SecondShare;
    bool Opens;
  };
  const TCase cases[] = {
      {kRead, FILE_SHARE_READ, kRead, FILE_SHARE_READ, true},                        // two readers denying writers
      {kRead, FILE_SHARE_READ, kWrite, kShareAll, false},                            // a reader denies writers
      {kRead, FILE_SHARE_READ, kRead, 0, false},                                     // a second opener denies the reader
      {kRead, FILE_SHARE_READ | FILE_SHARE_WRITE, kWrite, FILE_SHARE_WRITE, false},  // the writer denies readers
      {kRead, FILE_SHARE_READ | FILE_SHARE_WRITE, kWrite, kShareAll, true},
      {kReadWrite, 0, kRead, kShareAll, false},
      {kWrite, FILE_SHARE_WRITE, kWrite, FILE_SHARE_WRITE, true},
      {0, 0, kReadWrite, kShareAll, true},  // an opening without access shares with everything
  };
  for (const TCase& c : cases) {
    // Both handles are closed at the end of each pass, the second one first, so no case inherits a
    // sharing mode from another.
    TOpened first(Open(fPath, c.FirstAccess, c.FirstShare));
    ASSERT_TRUE(first.Valid());
    TOpened second(Open(fPath, c.SecondAccess, c.SecondShare));
    EXPECT_EQ(second.Valid(), c.Opens) << c.FirstAccess << " " << c.FirstShare << " / " << c.SecondAccess << " "
                                       << c.SecondShare;
    if (!c.Opens) {
      EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    }
  }
  // Share mode 0 tolerates no other opening with access, so this succeeds only when all the
  // handles above have been released.
  TOpened again(Open(fPath, kReadWrite, 0));
  EXPECT_TRUE(again.Valid()) << "closing gives the file free";
}

TEST_F(Files, CreationDispositions) {
  const String missing = fFolder.Wide(u"new.bin");
  struct TCase {
    const char* Name;
    String Path;
    DWORD Disposition;
    bool Opens;
    // Also meaningful when the call succeeds: OPEN_ALWAYS and CREATE_ALWAYS report
    // ERROR_ALREADY_EXISTS for a file that was there.
    DWORD Error;
    const char* Content;  // afterwards
  };
  const TCase cases[] = {
      {"create new on existing", fPath, CREATE_NEW, false, ERROR_FILE_EXISTS, "0123456789"},
      {"open existing", fPath, OPEN_EXISTING, true, ERROR_SUCCESS, "0123456789"},
      {"open always on existing", fPath, OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, "0123456789"},
      {"truncate existing", fPath, TRUNCATE_EXISTING, true, ERROR_SUCCESS, ""},
      {"open missing", missing, OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, nullptr},
      {"truncate missing", missing, TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND, nullptr},
      {"in a missing folder", fFolder.Wide(u"none/x.bin"), CREATE_ALWAYS, false, ERROR_PATH_NOT_FOUND, nullptr},
      {"a folder", fFolder.Wide(u""), OPEN_EXISTING, false, ERROR_ACCESS_DENIED, nullptr},
      {"empty name", u"", OPEN_EXISTING, false, ERROR_PATH_NOT_FOUND, nullptr},
      {"unknown disposition", fPath, 6, false, ERROR_INVALID_PARAMETER, "0123456789"},
  };
  for (const TCase& c : cases) {
    // A value that no case expects, so a successful call must have set the last error itself to
    // pass.
    SetLastError(4711);
    TOpened file(Open(c.Path, kWrite, 0, c.Disposition));
    EXPECT_EQ(file.Valid(), c.Opens) << c.Name;
    EXPECT_EQ(GetLastError(), c.Error) << c.Name;
    // Nil where the case does not concern data.bin.
    if (c.Content) {
      EXPECT_EQ(ReadBytes(fFolder.Native(u"data.bin")), c.Content) << c.Name;
    }
    // Undoes a truncation, as every case expects to begin with the ten bytes.
    WriteBytes(fFolder.Native(u"data.bin"), "0123456789");
  }

  TOpened created(Open(missing, kWrite, 0, CREATE_ALWAYS));
  EXPECT_TRUE(created.Valid());
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  TOpened replaced(Open(fPath, kWrite, 0, CREATE_ALWAYS));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(ReadBytes(fFolder.Native(u"data.bin")), "");
}

TEST_F(Files, ASharingViolationLeavesTheFileAlone) {
  TOpened reader(Open(fPath, kRead, FILE_SHARE_READ));
  // CREATE_ALWAYS would empty the file, so the sharing has to be checked before anything is
  // truncated.
  TOpened writer(Open(fPath, kWrite, kShareAll, CREATE_ALWAYS));
  EXPECT_FALSE(writer.Valid());
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(ReadBytes(fFolder.Native(u"data.bin")), "0123456789");
}

TEST_F(Files, ReadWriteSeekAndSize) {
  TOpened file(Open(fPath, kReadWrite, 0));
  char buffer[16] = {};
  DWORD done = 0;
  ASSERT_TRUE(ReadFile(file.Get(), buffer, 4, &done, nullptr));
  EXPECT_EQ(std::string(buffer, done), "0123");
  // Two before the end of ten bytes is 8. Writing four bytes there extends the file to 12 and
  // leaves the position at its end, so the next read finds nothing.
  EXPECT_EQ(SetFilePointer(file.Get(), -2, nullptr, FILE_END), 8u);
  ASSERT_TRUE(WriteFile(file.Get(), "abcd", 4, &done, nullptr));
  EXPECT_EQ(done, 4u);
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(file.Get(), &high), 12u);
  EXPECT_EQ(high, 0u);
  ASSERT_TRUE(ReadFile(file.Get(), buffer, 4, &done, nullptr));
  EXPECT_EQ(done, 0u) << "at the end a read succeeds with nothing";

  LARGE_INTEGER position{};
  ASSERT_TRUE(SetFilePointerEx(file.Get(), LARGE_INTEGER{5}, &position, FILE_BEGIN));
  // Cuts the file at the current position, 5, not at a size passed in.
  ASSERT_TRUE(SetEndOfFile(file.Get()));
  LARGE_INTEGER size{};
  ASSERT_TRUE(GetFileSizeEx(file.Get(), &size));
  EXPECT_EQ(size.QuadPart, 5);

  // The high part extends the sign: -1 and -6 together are the 64-bit value -6, which from
  // position 5 would lead to -1.
  LONG moveHigh = -1;
  EXPECT_EQ(SetFilePointer(file.Get(), -6, &moveHigh, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  ASSERT_TRUE(SetFilePointerEx(file.Get(), LARGE_INTEGER{0}, &position, FILE_CURRENT));
  EXPECT_EQ(position.QuadPart, 5) << "a failed seek does not move";
  moveHigh = 1;
  // High part 1 and low part 3 make position 0x100000003. Only the low half is returned; the high
  // half comes back through the pointer.
  EXPECT_EQ(SetFilePointer(file.Get(), 3, &moveHigh, FILE_BEGIN), 3u);
  EXPECT_EQ(moveHigh, 1) << "the high part counts";
  EXPECT_EQ(SetFilePointer(file.Get(), 0, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << "beyond the 32-bit range without a high part";
  // 3 is none of the three move methods.
  EXPECT_FALSE(SetFilePointerEx(file.Get(), LARGE_INTEGER{0}, nullptr, 3));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_TRUE(FlushFileBuffers(file.Get()));
}

// A handle can do only what it was opened for, even though the sharing modes here would allow
// both. Flushing and cutting off count as writing.
TEST_F(Files, AccessIsChecked) {
  TOpened reader(Open(fPath, kRead, kShareAll));
  DWORD done = 0;
  char buffer[4];
  EXPECT_FALSE(WriteFile(reader.Get(), "x", 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(FlushFileBuffers(reader.Get()));
  EXPECT_FALSE(SetEndOfFile(reader.Get()));
  TOpened writer(Open(fPath, kWrite, kShareAll));
  EXPECT_FALSE(ReadFile(writer.Get(), buffer, 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(Files, UnknownHandles) {
  // A closed handle is no longer known, so a second close fails instead of reaching some other
  // file.
  HANDLE file = Open(fPath, kRead, 0);
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_FALSE(CloseHandle(file));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  DWORD done = 0;
  EXPECT_FALSE(ReadFile(INVALID_HANDLE_VALUE, &done, 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(GetFileSize(nullptr, nullptr), INVALID_FILE_SIZE);
}

TEST(FilesDevice, AFullDiskFailsTheWrite) {
  // Linux fails every write to /dev/full for lack of space, which gives a full disk without
  // filling one.
  TOpened full(Open(u"/dev/full", kWrite, kShareAll));
  ASSERT_TRUE(full.Valid());
  // Starts as 7 to show that a failed write resets the count.
  DWORD done = 7;
  EXPECT_FALSE(WriteFile(full.Get(), "abc", 3, &done, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
  EXPECT_EQ(done, 0u);
}

TEST_F(Files, DeleteRespectsSharing) {
  {
    // Deleting needs FILE_SHARE_DELETE from whoever has the file open; sharing reads is not
    // enough.
    TOpened reader(Open(fPath, kRead, FILE_SHARE_READ));
    EXPECT_FALSE(DeleteFileW(fPath.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  }
  {
    // With deletion shared the file goes although it is still open, and the name is free once the
    // handle is closed.
    TOpened reader(Open(fPath, kRead, kShareAll));
    EXPECT_TRUE(DeleteFileW(fPath.c_str()));
  }
  EXPECT_FALSE(DeleteFileW(fPath.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(DeleteFileW(fFolder.Wide(u"none/x").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(DeleteFileW(fFolder.Wide(u"").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

// The error tells which side stands in the way: an open target gives ERROR_ACCESS_DENIED, an open
// source ERROR_SHARING_VIOLATION. Neither attempt may change the target.
TEST_F(Files, MoveReplacesOnlyWhenAsked) {
  const String other = fFolder.Wide(u"other.bin");
  WriteBytes(fFolder.Native(u"other.bin"), "other");
  EXPECT_FALSE(MoveFileExW(other.c_str(), fPath.c_str(), 0));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  {
    TOpened target(Open(fPath, kRead, FILE_SHARE_READ));
    EXPECT_FALSE(MoveFileExW(other.c_str(), fPath.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  }
  {
    TOpened source(Open(other, kRead, FILE_SHARE_READ));
    EXPECT_FALSE(MoveFileExW(other.c_str(), fPath.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  }
  EXPECT_EQ(ReadBytes(fFolder.Native(u"data.bin")), "0123456789");
  EXPECT_TRUE(MoveFileExW(other.c_str(), fPath.c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(ReadBytes(fFolder.Native(u"data.bin")), "other");
  EXPECT_EQ(GetFileAttributesW(other.c_str()), INVALID_FILE_ATTRIBUTES);

  EXPECT_TRUE(MoveFileW(fPath.c_str(), other.c_str()));
  // The first move took the source away, so this fails for want of a source and not because the
  // target exists.
  EXPECT_FALSE(MoveFileW(fPath.c_str(), other.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(MoveFileExW(other.c_str(), fPath.c_str(), 2));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(Files, ReadOnlyFilesStay) {
  const String other = fFolder.Wide(u"other.bin");
  WriteBytes(fFolder.Native(u"other.bin"), "other");
  // On Linux the folder's permissions decide whether a file can be deleted or replaced, not the
  // file's own. The calls therefore have to look at the file's mode themselves to keep the Windows
  // rule.
  chmod(fFolder.Native(u"data.bin").c_str(), 0444);
  EXPECT_FALSE(DeleteFileW(fPath.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(MoveFileExW(other.c_str(), fPath.c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(ReadBytes(fFolder.Native(u"data.bin")), "0123456789");
}

TEST_F(Files, Attributes) {
  const std::string readOnly = fFolder.Native(u"r\u00F3\u017Ca.txt");
  WriteBytes(readOnly, "x");
  chmod(readOnly.c_str(), 0444);
  // FILE_ATTRIBUTE_NORMAL is given only when there is nothing else to report; a read-only file or
  // a folder has its own attribute alone.
  EXPECT_EQ(GetFileAttributesW(fPath.c_str()), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFileAttributesW(fFolder.Wide(u"r\u00F3\u017Ca.txt").c_str()), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(GetFileAttributesW(fFolder.Wide(u"").c_str()), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesW(fFolder.Wide(u"none.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFileAttributesW(fFolder.Wide(u"none/x.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(Files, OpeningAPipeThatWaitsForItsReaderBlocksNoOtherCall) {
  ASSERT_EQ(mkfifo(fFolder.Native(u"pipe").c_str(), 0666), 0);
  const String pipe = fFolder.Wide(u"pipe");
  HANDLE writer = INVALID_HANDLE_VALUE;
  // Opening a named pipe for writing waits until a reader opens it. If the waiting call held a
  // lock that other openings need, the reader could never come and both would hang.
  std::thread writing([&] { writer = Open(pipe, kWrite, kShareAll); });
  // The writer waits in its opening; the reader's own opening is what ends that wait.
  TOpened reader(Open(pipe, kRead, kShareAll));
  // The thread sets writer, so it can be read only after the join.
  writing.join();
  TOpened written(writer);
  ASSERT_TRUE(reader.Valid());
  ASSERT_TRUE(written.Valid());
  DWORD done = 0;
  EXPECT_TRUE(WriteFile(written.Get(), "abc", 3, &done, nullptr));
  char bytes[3] = {};
  EXPECT_TRUE(ReadFile(reader.Get(), bytes, 3, &done, nullptr));
  EXPECT_EQ(std::string(bytes, 3), "abc");
}

TEST_F(Files, OpeningWithoutWaitingDoesNotWaitForAPipesOtherEnd) {
  ASSERT_EQ(mkfifo(fFolder.Native(u"pipe").c_str(), 0666), 0);
  const String pipe = fFolder.Wide(u"pipe");
  // The order matters: without a reader a writer cannot open at once and fails, while a reader may
  // open alone. The writer then succeeds because the reader is there.
  EXPECT_EQ(OpenWithoutWaiting(pipe, kWrite), INVALID_HANDLE_VALUE) << "no reader";
  TOpened reader(OpenWithoutWaiting(pipe, kRead));
  ASSERT_TRUE(reader.Valid()) << "no writer";
  TOpened writer(OpenWithoutWaiting(pipe, kWrite));
  ASSERT_TRUE(writer.Valid());
  // Not waiting concerns the opening alone. If O_NONBLOCK stayed on the descriptors, later reads
  // and writes would fail where they should wait, so it has to be off on both ends.
  const std::vector<int> flags = DescriptorFlags(fFolder.Native(u"pipe"));
  ASSERT_EQ(flags.size(), 2u);
  for (int flag : flags) EXPECT_EQ(flag & O_NONBLOCK, 0) << "reads and writes wait as ever";
  DWORD done = 0;
  EXPECT_TRUE(WriteFile(writer.Get(), "abc", 3, &done, nullptr));
  char bytes[3] = {};
  EXPECT_TRUE(ReadFile(reader.Get(), bytes, 3, &done, nullptr));
  EXPECT_EQ(std::string(bytes, 3), "abc");
  EXPECT_EQ(GetFileType(writer.Get()), FILE_TYPE_PIPE);
}

TEST_F(Files, TheTypeOfWhatWasOpened) {
  std::filesystem::create_symlink(fFolder.Native(u"data.bin"), fFolder.Native(u"link"));
  const struct {
    String path;
    DWORD type;
  } cases[] = {{fPath, FILE_TYPE_DISK}, {fFolder.Wide(u"link"), FILE_TYPE_DISK}, {u"/dev/null", FILE_TYPE_CHAR}};
  for (const auto& c : cases) {
    TOpened file(Open(c.path, kRead, kShareAll));
    ASSERT_TRUE(file.Valid());
    EXPECT_EQ(GetFileType(file.Get()), c.type) << StringToUtf8(c.path);
    // FILE_TYPE_UNKNOWN may be an answer or a failure, so the last error has to be cleared on
    // success for callers to tell them apart.
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  }
  // Closing leaves the variable's value as it was, but the handle behind it is gone.
  HANDLE closed = Open(fPath, kRead, kShareAll);
  CloseHandle(closed);
  EXPECT_EQ(GetFileType(closed), FILE_TYPE_UNKNOWN);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(Files, AWriteTargetFollowsLinksAndIsReplacedWholeOnlyWhereThatIsSound) {
  namespace fs = std::filesystem;
  fs::create_directory(fFolder.Native(u"sub"));
  WriteBytes(fFolder.Native(u"sub/one.txt"), "1");
  WriteBytes(fFolder.Native(u"two.txt"), "2");
  // Two names for one file: putting a new file in place of one name would leave the other with the
  // old content, so it is written in place.
  fs::create_hard_link(fFolder.Native(u"two.txt"), fFolder.Native(u"two-again.txt"));
  // Replacing a pipe would put a plain file where its reader waits.
  ASSERT_EQ(mkfifo(fFolder.Native(u"pipe").c_str(), 0666), 0);
  // A relative link counts from its own folder, not from the working directory. Links are followed
  // to the end, so that the file is replaced and the link stays.
  fs::create_symlink("sub/one.txt", fFolder.Native(u"link"));
  fs::create_symlink(fFolder.Native(u"link"), fFolder.Native(u"link-to-link"));
  fs::create_symlink("pipe", fFolder.Native(u"link-to-pipe"));
  // Leads to a file that does not exist yet. Its target is still found, so the file can be created
  // there.
  fs::create_symlink("sub/new.txt", fFolder.Native(u"dangling"));
  // A path that does not exist can still be resolved, even in a folder that is not there, as with
  // none/file.txt.
  const struct {
    const char16_t* name;
    const char16_t* target;
    TWriteWay way;
  } cases[] = {
      {u"sub/one.txt", u"sub/one.txt", wwReplaceWhole}, {u"sub/new.txt", u"sub/new.txt", wwReplaceWhole},
      {u"two.txt", u"two.txt", wwInPlace},              {u"pipe", u"pipe", wwInPlace},
      {u"sub", u"sub", wwInPlace},                      {u"link", u"sub/one.txt", wwReplaceWhole},
      {u"link-to-link", u"sub/one.txt", wwReplaceWhole}, {u"link-to-pipe", u"pipe", wwInPlace},
      {u"dangling", u"sub/new.txt", wwReplaceWhole},    {u"none/file.txt", u"none/file.txt", wwReplaceWhole},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.name));
    std::u16string target;
    TWriteWay way = wwInPlace;
    ASSERT_TRUE(ResolveWriteTargetW(fFolder.Wide(c.name).c_str(), target, way));
    EXPECT_EQ(target, fFolder.Wide(c.target));
    EXPECT_EQ(way, c.way);
  }
  std::u16string target;
  TWriteWay way = wwInPlace;
  ASSERT_TRUE(ResolveWriteTargetW(u"/dev/null", target, way));
  EXPECT_EQ(way, wwInPlace);
}

// The process's own links to its open files: a pipe, a socket or a deleted file is reached only
// through the name given; a file that is still there is reached by its own name as before.
TEST_F(Files, AWriteTargetThroughTheOpenFilesOfTheProcess) {
  int pipeEnds[2], sockets[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
  // Unlinked below while open: the file lives on without a name. The link in /proc then shows its
  // old path marked as deleted, and following that text would lead to a different file.
  const int deleted = open(fFolder.Native(u"gone.txt").c_str(), O_WRONLY | O_CREAT, 0666);
  const int kept = open(fFolder.Native(u"data.bin").c_str(), O_RDONLY);
  ASSERT_EQ(unlink(fFolder.Native(u"gone.txt").c_str()), 0);
  const auto openFile = [](int aFd) { return "/proc/self/fd/" + std::to_string(aFd); };
  // An ordinary link that ends at an open pipe. The answer is the name given, as a pipe of this
  // kind has no path of its own.
  std::filesystem::create_symlink(openFile(pipeEnds[1]), fFolder.Native(u"to-pipe"));
  const struct {
    std::string name;
    std::string target;
    TWriteWay way;
  } cases[] = {
      {openFile(pipeEnds[1]), openFile(pipeEnds[1]), wwInPlace},
      {"/dev/fd/" + std::to_string(pipeEnds[1]), "/dev/fd/" + std::to_string(pipeEnds[1]), wwInPlace},
      {fFolder.Native(u"to-pipe"), fFolder.Native(u"to-pipe"), wwInPlace},
      {openFile(sockets[0]), openFile(sockets[0]), wwInPlace},
      {openFile(deleted), openFile(deleted), wwInPlace},
      {openFile(kept), fFolder.Native(u"data.bin"), wwReplaceWhole},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::u16string target;
    // Starts as the opposite of what is expected, so a call that leaves it alone fails the check.
    TWriteWay way = c.way == wwInPlace ? wwReplaceWhole : wwInPlace;
    ASSERT_TRUE(ResolveWriteTargetW(Utf8ToString(c.name).c_str(), target, way));
    EXPECT_EQ(StringToUtf8(target), c.target);
    EXPECT_EQ(way, c.way);
  }
  for (const int fd : {pipeEnds[0], pipeEnds[1], sockets[0], sockets[1], deleted, kept}) close(fd);
}

TEST_F(Files, AWriteTargetThatCannotBeFollowedFails) {
  namespace fs = std::filesystem;
  // Following a loop never arrives, so the call has to give up with an error, also when the loop
  // is only a folder on the way.
  MakeLinkLoop(fFolder.Path());
  fs::create_symlink("self", fFolder.Native(u"self"));
  const struct {
    const char16_t* name;
    DWORD error;
  } cases[] = {{u"loop1", ERROR_CANT_RESOLVE_FILENAME},
               {u"self", ERROR_CANT_RESOLVE_FILENAME},
               {u"loop1/file.txt", ERROR_CANT_RESOLVE_FILENAME},
               {u"data.bin/file.txt", ERROR_PATH_NOT_FOUND}};
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.name));
    std::u16string target;
    TWriteWay way = wwReplaceWhole;
    EXPECT_FALSE(ResolveWriteTargetW(fFolder.Wide(c.name).c_str(), target, way));
    EXPECT_EQ(GetLastError(), c.error);
  }
  std::u16string target;
  TWriteWay way = wwReplaceWhole;
  EXPECT_FALSE(ResolveWriteTargetW(nullptr, target, way));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// A writable file of another user, in folders that the user may or may not replace it in.
// Tried as nobody, so the test runs as root (which alone can become nobody and back).
TEST_F(Files, AFileThatTheFolderDoesNotLetTheUserReplaceIsWrittenInPlace) {
  const std::string folder = fFolder.Native(u"folder");
  const String file = Utf8ToString(folder + "/file.txt");
  std::filesystem::create_directory(folder);
  WriteBytes(StringToUtf8(file), "old");
  // The folder above has to be open to others as well, or nobody could not reach the file at all.
  chmod(fFolder.Native(u"").c_str(), 0755);
  chmod(StringToUtf8(file).c_str(), 0666);
  // Replacing a file takes the right to change its folder. 0555 denies that to nobody, and the
  // sticky bit in 01777 reserves it for the owner of the file or the folder. Only 0777 lets any
  // user replace the file, though the file itself is writable in all three cases.
  const struct {
    mode_t mode;
    TWriteWay way;
  } cases[] = {{0555, wwInPlace}, {01777, wwInPlace}, {0777, wwReplaceWhole}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // Done before the user changes, as nobody may not change the mode of root's folder.
    chmod(folder.c_str(), c.mode);
    std::u16string target;
    TWriteWay way = c.way == wwInPlace ? wwReplaceWhole : wwInPlace;
    // Ends with each pass, so the next chmod runs as root again.
    const TNobodyScope nobody;
    if (!nobody.Active()) GTEST_SKIP() << "needs root, to try the folder as the user nobody";
    ASSERT_TRUE(ResolveWriteTargetW(file.c_str(), target, way));
    EXPECT_EQ(way, c.way);
  }
}

TEST_F(Files, CreateDirectoryMakesOneLevel) {
  EXPECT_TRUE(CreateDirectoryW(fFolder.Wide(u"sub").c_str(), nullptr));
  EXPECT_EQ(GetFileAttributesW(fFolder.Wide(u"sub").c_str()), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_FALSE(CreateDirectoryW(fFolder.Wide(u"sub").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // A plain file of that name gives the same error as a folder would.
  EXPECT_FALSE(CreateDirectoryW(fPath.c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // Only the last part of the path is created; the folder "a" is not made on the way.
  EXPECT_FALSE(CreateDirectoryW(fFolder.Wide(u"a/b").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(CreateDirectoryW(nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}
