/*
 * Carries out Windows file calls on POSIX descriptors. CreateFileW opens a path and enters the
 * descriptor, with the access and share mode asked for and the file's identity, in a table of the
 * process; the handle it answers is the key of that entry. Calls on a handle copy the entry out,
 * check its access and work on the descriptor without the table's lock. Opening, deleting and
 * moving compare share modes against the table while holding the lock, so sharing is enforced
 * among the files opened here. Helpers that read errno must directly follow the failed call.
 */
#include "platform/winapi/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Sync.h"
#include "platform/winapi/core/Processes.h"
#include "platform/winapi/core/Utf8.h"

namespace {

// Device and inode together identify a file whatever path led to it, so two hard links to one file
// share one sharing state.
struct TFileId {
  dev_t Dev;
  ino_t Ino;
  bool operator==(const TFileId&) const = default;
};

// Access and Share keep what the opening asked for, as later openings are checked against both.
// The table entry owns Fd, which CloseHandle closes; copies of the entry merely borrow it.
struct TOpenFile {
  int Fd;
  DWORD Access;
  DWORD Share;
  TFileId Id;
};

// The open files of the process by handle value.
struct TFileTable {
  std::mutex Lock;
  std::unordered_map<uintptr_t, TOpenFile> Files;
  // Grows by 4 per opening (0x1000, 0x1004, 0x1008) and does not go back on closing, so a stale
  // handle does not turn into a later file's handle.
  uintptr_t Next = 0x1000;
};

// Never destroyed: files may still be closed while the process shuts down.
TFileTable& Table() {
  static TFileTable* table = new TFileTable;
  return *table;
}

BOOL Fail(DWORD aError) {
  SetLastError(aError);
  return false;
}

// Reads errno, so no other call may come between the failure and this one.
BOOL FailErrno(DWORD aOther) { return Fail(ErrorFromErrno(errno, aOther)); }

TFileId IdOf(const struct stat& aStat) { return {aStat.st_dev, aStat.st_ino}; }

// A file nobody may write counts as read-only: it cannot be deleted or replaced either.
bool IsReadOnly(const struct stat& aStat) { return !S_ISDIR(aStat.st_mode) && !(aStat.st_mode & 0222); }

// One side's access that the other side's share mode does not allow.
bool Denies(DWORD aAccess, DWORD aShare) {
  // GENERIC_WRITE against a share mode of FILE_SHARE_READ alone is denied; GENERIC_READ against it
  // is not.
  return ((aAccess & GENERIC_READ) && !(aShare & FILE_SHARE_READ)) ||
         ((aAccess & GENERIC_WRITE) && !(aShare & FILE_SHARE_WRITE)) ||
         ((aAccess & DELETE) && !(aShare & FILE_SHARE_DELETE));
}

constexpr DWORD kDataAccess = GENERIC_READ | GENERIC_WRITE | DELETE;

// With the table locked: whether aId is open in a way that aAccess with aShare conflicts with.
// Openings without data access take no part in sharing.
bool InConflict(const TFileTable& aTable, const TFileId& aId, DWORD aAccess, DWORD aShare) {
  if (!(aAccess & kDataAccess)) return false;
  // The check runs both ways. A reader that shares just reading conflicts with a file already open
  // for writing, even if that writer shares everything.
  for (const auto& [handle, file] : aTable.Files)
    if (file.Id == aId && (file.Access & kDataAccess) && (Denies(aAccess, file.Share) || Denies(file.Access, aShare)))
      return true;
  return false;
}

std::string NativePath(LPCWSTR aFileName) { return Utf16ToUtf8(aFileName); }

// "/a/b" gives "/a", "/b" gives "/" and a bare "b" gives ".", the current folder.
std::string FolderOf(const std::string& aPath) {
  const size_t slash = aPath.rfind('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : aPath.substr(0, slash));
}

bool FolderExists(const std::string& aPath) {
  struct stat info;
  return stat(FolderOf(aPath).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The error of a failed call on aPath: a missing file or a missing folder as the system tells them.
BOOL FailOnPath(const std::string& aPath, DWORD aOther) {
  // ENOENT alone does not say what is missing. For "/x/y" the answer is ERROR_PATH_NOT_FOUND when
  // "/x" is no folder, else ERROR_FILE_NOT_FOUND.
  if (errno == ENOENT && !FolderExists(aPath)) return Fail(ERROR_PATH_NOT_FOUND);
  return FailErrno(aOther);
}

// Copies the entry so that the caller can do slow work without the lock. The copy does not keep
// the descriptor open.
bool Find(HANDLE aFile, TOpenFile& aOpen) {
  TFileTable& table = Table();
  std::lock_guard guard(table.Lock);
  const auto found = table.Files.find(reinterpret_cast<uintptr_t>(aFile));
  if (found == table.Files.end()) return false;
  aOpen = found->second;
  return true;
}

// The open file behind aFile, which must have been opened with aAccess (0: any access).
bool Open(HANDLE aFile, DWORD aAccess, TOpenFile& aOpen) {
  if (!Find(aFile, aOpen)) return Fail(ERROR_INVALID_HANDLE);
  // Each requested bit must have been asked for at the opening; with aAccess 0 the test passes for
  // any handle.
  if ((aOpen.Access & aAccess) != aAccess) return Fail(ERROR_ACCESS_DENIED);
  return true;
}

// Whether the caller may put another file in aFile's place in its folder: write access to the
// folder, and in a folder that keeps others' files (sticky) ownership of the file or folder.
bool MayReplaceIn(const std::string& aFolder, const struct stat& aFile) {
  struct stat folder;
  // Replacing an entry needs write permission on the folder, and search permission to reach it.
  // AT_EACCESS tests the effective user, the same one that geteuid answers below.
  if (faccessat(AT_FDCWD, aFolder.c_str(), W_OK | X_OK, AT_EACCESS) != 0 || stat(aFolder.c_str(), &folder) != 0)
    return false;
  const uid_t user = geteuid();
  return !(folder.st_mode & S_ISVTX) || user == 0 || user == aFile.st_uid || user == folder.st_uid;
}

// The text of the symbolic link aPath; false with errno set when it cannot be read.
bool ReadLink(const std::string& aPath, std::string& aText) {
  for (size_t size = 256;; size *= 2) {
    aText.resize(size);
    const ssize_t length = readlink(aPath.c_str(), aText.data(), size);
    if (length < 0) return false;
    // readlink cuts a long text without an error, so a result that fills the buffer may be
    // incomplete. With size 256 a length of 255 is accepted, while 256 leads to another try with
    // 512.
    if (static_cast<size_t>(length) < size) {
      aText.resize(static_cast<size_t>(length));
      return true;
    }
  }
}

// Whether the symbolic link aLink opens a file that its text aText does not name: one of the
// system's own links to an open file (/proc/PID/fd/N), whose text is "pipe:[N]" and the like.
bool NamesAnotherFile(const std::string& aLink, const std::string& aText) {
  struct stat opened, named;
  // Both stat calls follow links, so the comparison is between final files. A link that opens
  // nothing answers false, and its text is then followed as usual.
  return stat(aLink.c_str(), &opened) == 0 && (stat(aText.c_str(), &named) != 0 || IdOf(named) != IdOf(opened));
}

// O_TRUNC is left out even for the truncating dispositions: CreateFileW empties the file itself
// after the sharing check. OPEN_EXISTING and TRUNCATE_EXISTING add no flag, so a missing file
// makes open fail.
int OpenFlags(DWORD aAccess, DWORD aDisposition) {
  int flags = O_CLOEXEC | O_NOCTTY;
  if ((aAccess & GENERIC_READ) && (aAccess & GENERIC_WRITE))
    flags |= O_RDWR;
  else if (aAccess & GENERIC_WRITE)
    flags |= O_WRONLY;
  else
    flags |= O_RDONLY;
  // O_EXCL makes open fail if the file appears after CreateFileW has looked for it.
  if (aDisposition == CREATE_NEW) flags |= O_CREAT | O_EXCL;
  if (aDisposition == CREATE_ALWAYS || aDisposition == OPEN_ALWAYS) flags |= O_CREAT;
  return flags;
}

// Moves the file position; aLimit bounds the new position (the 32-bit call's range).
BOOL Move(HANDLE aFile, int64_t aDistance, DWORD aMoveMethod, int64_t aLimit, int64_t& aPosition) {
  TOpenFile file;
  if (!Open(aFile, 0, file)) return false;
  int64_t base = 0;
  if (aMoveMethod == FILE_CURRENT) {
    base = lseek(file.Fd, 0, SEEK_CUR);
  } else if (aMoveMethod == FILE_END) {
    struct stat info;
    base = fstat(file.Fd, &info) == 0 ? info.st_size : -1;
  } else if (aMoveMethod != FILE_BEGIN) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  // A base of -1 means that lseek or fstat failed, as lseek does on a pipe.
  if (base < 0) return FailErrno(ERROR_INVALID_HANDLE);
  int64_t target = 0;
  // Checked before the descriptor moves, so a refused call leaves the position alone. From base 10
  // a distance of -11 gives -1 and ERROR_NEGATIVE_SEEK; a sum beyond 64 bits or above aLimit gives
  // ERROR_INVALID_PARAMETER.
  if (__builtin_add_overflow(base, aDistance, &target) || target > aLimit) return Fail(ERROR_INVALID_PARAMETER);
  if (target < 0) return Fail(ERROR_NEGATIVE_SEEK);
  if (lseek(file.Fd, target, SEEK_SET) < 0) return FailErrno(ERROR_INVALID_PARAMETER);
  aPosition = target;
  return true;
}

}  // namespace

// Checks the arguments, opens the file without the lock, then takes the lock to settle sharing,
// truncate and enter the handle. Once open has succeeded, a failure must close the descriptor, as
// no table entry owns it yet.
HANDLE CreateFileW(LPCWSTR aFileName, DWORD aDesiredAccess, DWORD aShareMode, LPSECURITY_ATTRIBUTES aSecurityAttributes,
                   DWORD aCreationDisposition, DWORD aFlagsAndAttributes, HANDLE aTemplateFile) {
  const bool truncates = aCreationDisposition == CREATE_ALWAYS || aCreationDisposition == TRUNCATE_EXISTING;
  // Security attributes and template files are not supported, so a non-nil value is refused.
  // TRUNCATE_EXISTING needs GENERIC_WRITE because ftruncate works on a writable descriptor.
  if (!aFileName || aSecurityAttributes || aTemplateFile || aCreationDisposition < CREATE_NEW ||
      aCreationDisposition > TRUNCATE_EXISTING ||
      (aCreationDisposition == TRUNCATE_EXISTING && !(aDesiredAccess & GENERIC_WRITE)) ||
      (aShareMode & ~(FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::string path = NativePath(aFileName);
  if (path.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  struct stat before;
  // Must be asked before open, which may create the file and so hide whether it was there. The
  // result also decides the last error at the end.
  const bool existed = stat(path.c_str(), &before) == 0;
  if (existed && S_ISDIR(before.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  if (existed && aCreationDisposition == CREATE_NEW) {
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
  }
  // Opening may wait (a pipe for its other end), so not while the table is locked.
  const bool noWait = aFlagsAndAttributes & FILE_FLAG_OPEN_NO_WAIT;
  // The mode 0666 is reduced by the process's umask. It matters when the call creates the file.
  const int fd = open(path.c_str(), OpenFlags(aDesiredAccess, aCreationDisposition) | (noWait ? O_NONBLOCK : 0), 0666);
  if (fd < 0) {
    FailOnPath(path, ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  TFileTable& table = Table();
  // Held from the conflict check until the entry is in the table; otherwise two conflicting
  // openings could both pass the check.
  std::lock_guard guard(table.Lock);
  struct stat info;
  DWORD error = ERROR_SUCCESS;
  // O_NONBLOCK was wanted for the opening alone. It is cleared again so that later reads and
  // writes wait as usual.
  const int flags = noWait ? fcntl(fd, F_GETFL) : 0;
  // The order of this chain matters: fstat supplies the identity for the sharing check, and
  // truncation comes last so that a refused opening leaves the content untouched. A size of 0,
  // which a pipe reports too, skips ftruncate.
  if (flags < 0 || (noWait && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0))
    error = ErrorFromErrno(errno, ERROR_ACCESS_DENIED);
  else if (fstat(fd, &info) != 0)
    error = ErrorFromErrno(errno, ERROR_ACCESS_DENIED);
  else if (InConflict(table, IdOf(info), aDesiredAccess, aShareMode))
    error = ERROR_SHARING_VIOLATION;
  else if (truncates && info.st_size != 0 && ftruncate(fd, 0) != 0)
    error = ErrorFromErrno(errno, ERROR_ACCESS_DENIED);
  if (error != ERROR_SUCCESS) {
    // The error number was saved beforehand, since close may change errno.
    close(fd);
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  const uintptr_t handle = table.Next;
  table.Next += 4;
  table.Files.emplace(handle, TOpenFile{fd, aDesiredAccess, aShareMode, IdOf(info)});
  const bool reportsExisting = aCreationDisposition == OPEN_ALWAYS || aCreationDisposition == CREATE_ALWAYS;
  // ERROR_ALREADY_EXISTS accompanies a valid handle here: it tells the caller that an existing
  // file was opened or emptied, not that the call failed.
  SetLastError(existed && reportsExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return reinterpret_cast<HANDLE>(handle);
}

// FILE_TYPE_UNKNOWN is both the failure answer and a possible result; the last error,
// ERROR_SUCCESS after a result, tells them apart.
DWORD GetFileType(HANDLE aFile) {
  TOpenFile file;
  struct stat info;
  if (!Open(aFile, 0, file)) return FILE_TYPE_UNKNOWN;
  if (fstat(file.Fd, &info) != 0) {
    FailErrno(ERROR_INVALID_HANDLE);
    return FILE_TYPE_UNKNOWN;
  }
  SetLastError(ERROR_SUCCESS);
  if (S_ISREG(info.st_mode)) return FILE_TYPE_DISK;
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return FILE_TYPE_CHAR;
  if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) return FILE_TYPE_PIPE;
  return FILE_TYPE_UNKNOWN;
}

// Takes the entry out under the lock and closes the descriptor after releasing it, so a slow close
// does not hold up other files. Of two threads closing the same handle, one finds the entry and
// the other does not. A handle that is not in the table is offered to the process handles and then
// to the mutexes.
BOOL CloseHandle(HANDLE aObject) {
  TFileTable& table = Table();
  int fd = -1;
  {
    std::lock_guard guard(table.Lock);
    const auto found = table.Files.find(reinterpret_cast<uintptr_t>(aObject));
    if (found != table.Files.end()) {
      fd = found->second.Fd;
      table.Files.erase(found);
    }
  }
  if (fd < 0) return CloseProcessHandle(aObject) || CloseMutexHandle(aObject) ? TRUE : Fail(ERROR_INVALID_HANDLE);
  // EINTR counts as closed, because on Linux the descriptor is already released and a second close
  // could hit a new file with the same number. After another error the handle is gone too.
  if (close(fd) != 0 && errno != EINTR) return FailErrno(ERROR_WRITE_FAULT);
  return true;
}

BOOL ReadFile(HANDLE aFile, void* aBuffer, DWORD aNumberOfBytesToRead, DWORD* aNumberOfBytesRead,
              LPOVERLAPPED aOverlapped) {
  // Set before the checks, so that a refused call reports 0 bytes.
  if (aNumberOfBytesRead) *aNumberOfBytesRead = 0;
  TOpenFile file;
  if (!Open(aFile, GENERIC_READ, file)) return false;
  if (aOverlapped || (!aBuffer && aNumberOfBytesToRead)) return Fail(ERROR_INVALID_PARAMETER);
  DWORD done = 0;
  // Goes on after short reads, as pipes give them, until the request is filled or the input ends.
  // Asking for 16 bytes where 10 are left succeeds with a count of 10; at the very end the call
  // succeeds with 0.
  while (done < aNumberOfBytesToRead) {
    const ssize_t count = read(file.Fd, static_cast<char*>(aBuffer) + done, aNumberOfBytesToRead - done);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      // Bytes read before the error have already moved the file position, so their count is
      // reported with the failure.
      if (aNumberOfBytesRead) *aNumberOfBytesRead = done;
      return FailErrno(ERROR_READ_FAULT);
    }
    done += static_cast<DWORD>(count);
  }
  if (aNumberOfBytesRead) *aNumberOfBytesRead = done;
  return true;
}

BOOL WriteFile(HANDLE aFile, const void* aBuffer, DWORD aNumberOfBytesToWrite, DWORD* aNumberOfBytesWritten,
               LPOVERLAPPED aOverlapped) {
  if (aNumberOfBytesWritten) *aNumberOfBytesWritten = 0;
  TOpenFile file;
  if (!Open(aFile, GENERIC_WRITE, file)) return false;
  if (aOverlapped || (!aBuffer && aNumberOfBytesToWrite)) return Fail(ERROR_INVALID_PARAMETER);
  DWORD done = 0;
  while (done < aNumberOfBytesToWrite) {
    const ssize_t count = write(file.Fd, static_cast<const char*>(aBuffer) + done, aNumberOfBytesToWrite - done);
    if (count < 0 && errno == EINTR) continue;
    // A write that takes 0 bytes is reported as a full disk, since trying again could loop
    // forever. The count still tells how much was written before.
    if (count <= 0) {
      if (aNumberOfBytesWritten) *aNumberOfBytesWritten = done;
      return count == 0 ? Fail(ERROR_DISK_FULL) : FailErrno(ERROR_WRITE_FAULT);
    }
    done += static_cast<DWORD>(count);
  }
  if (aNumberOfBytesWritten) *aNumberOfBytesWritten = done;
  return true;
}

BOOL FlushFileBuffers(HANDLE aFile) {
  TOpenFile file;
  if (!Open(aFile, GENERIC_WRITE, file)) return false;
  // A device that cannot be synchronised (EINVAL) holds nothing to flush.
  if (fsync(file.Fd) != 0 && errno != EINVAL) return FailErrno(ERROR_WRITE_FAULT);
  return true;
}

DWORD SetFilePointer(HANDLE aFile, LONG aDistanceToMove, LONG* aDistanceToMoveHigh, DWORD aMoveMethod) {
  // With a high half the low half is unsigned: high -1 and low -1 make -1, but high 0 and low -1
  // make 4294967295. Without one, aDistanceToMove is signed by itself, so -1 moves one byte back.
  const int64_t distance =
      aDistanceToMoveHigh
          ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*aDistanceToMoveHigh)) << 32) |
                                 static_cast<uint32_t>(aDistanceToMove))
          : aDistanceToMove;
  int64_t position = 0;
  // The lower limit keeps 0xFFFFFFFF, the failure answer, from being a position when the caller
  // gave no room for a high half.
  if (!Move(aFile, distance, aMoveMethod, aDistanceToMoveHigh ? INT64_MAX : 0xFFFFFFFE, position))
    return INVALID_SET_FILE_POINTER;
  if (aDistanceToMoveHigh) *aDistanceToMoveHigh = static_cast<LONG>(position >> 32);
  // With a high half the low 32 bits may equal INVALID_SET_FILE_POINTER on success, so the caller
  // needs a cleared error to tell.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(position);
}

BOOL SetFilePointerEx(HANDLE aFile, LARGE_INTEGER aDistanceToMove, LARGE_INTEGER* aNewFilePointer, DWORD aMoveMethod) {
  int64_t position = 0;
  if (!Move(aFile, aDistanceToMove.QuadPart, aMoveMethod, INT64_MAX, position)) return false;
  if (aNewFilePointer) aNewFilePointer->QuadPart = position;
  return true;
}

// The current position becomes the size and is not itself moved. At position 100 a file of 40
// bytes grows to 100, the new part reading as zeros.
BOOL SetEndOfFile(HANDLE aFile) {
  TOpenFile file;
  if (!Open(aFile, GENERIC_WRITE, file)) return false;
  const off_t position = lseek(file.Fd, 0, SEEK_CUR);
  if (position < 0 || ftruncate(file.Fd, position) != 0) return FailErrno(ERROR_WRITE_FAULT);
  return true;
}

BOOL GetFileSizeEx(HANDLE aFile, LARGE_INTEGER* aFileSize) {
  TOpenFile file;
  if (!Open(aFile, 0, file)) return false;
  if (!aFileSize) return Fail(ERROR_INVALID_PARAMETER);
  struct stat info;
  if (fstat(file.Fd, &info) != 0) return FailErrno(ERROR_INVALID_HANDLE);
  aFileSize->QuadPart = info.st_size;
  return true;
}

DWORD GetFileSize(HANDLE aFile, DWORD* aFileSizeHigh) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(aFile, &size)) return INVALID_FILE_SIZE;
  if (aFileSizeHigh) *aFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(size.QuadPart) >> 32);
  // The low half of a large size may equal INVALID_FILE_SIZE; the cleared error marks it as a
  // result.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size.QuadPart);
}

BOOL DeleteFileW(LPCWSTR aFileName) {
  if (!aFileName) return Fail(ERROR_INVALID_PARAMETER);
  const std::string path = NativePath(aFileName);
  TFileTable& table = Table();
  // Held until unlink is done, so that no opening enters the table between the conflict check and
  // the removal.
  std::lock_guard guard(table.Lock);
  struct stat info;
  // lstat does not follow a symbolic link, which matches unlink: the link is removed and its
  // target stays.
  if (lstat(path.c_str(), &info) != 0) return FailOnPath(path, ERROR_FILE_NOT_FOUND);
  // unlink goes by the folder's permissions and would remove a read-only file, so this rule has to
  // be applied here.
  if (S_ISDIR(info.st_mode) || IsReadOnly(info)) return Fail(ERROR_ACCESS_DENIED);
  // The deletion itself shares everything, so a conflict comes from an opening with data access
  // that did not grant FILE_SHARE_DELETE.
  if (InConflict(table, IdOf(info), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE))
    return Fail(ERROR_SHARING_VIOLATION);
  if (unlink(path.c_str()) != 0) return FailOnPath(path, ERROR_ACCESS_DENIED);
  return true;
}

BOOL MoveFileExW(LPCWSTR aExistingFileName, LPCWSTR aNewFileName, DWORD aFlags) {
  if (!aExistingFileName || !aNewFileName || (aFlags & ~MOVEFILE_REPLACE_EXISTING)) return Fail(ERROR_INVALID_PARAMETER);
  const std::string from = NativePath(aExistingFileName);
  const std::string to = NativePath(aNewFileName);
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  TFileTable& table = Table();
  std::lock_guard guard(table.Lock);
  struct stat source;
  if (lstat(from.c_str(), &source) != 0) return FailOnPath(from, ERROR_FILE_NOT_FOUND);
  if (InConflict(table, IdOf(source), DELETE, kShareAll)) return Fail(ERROR_SHARING_VIOLATION);
  struct stat target;
  // A target with the source's identity is the same file, so it needs no permission to replace.
  if (lstat(to.c_str(), &target) == 0 && IdOf(target) != IdOf(source)) {
    // rename replaces an existing file without asking, so the flag, the read-only rule and sharing
    // must be checked before it.
    if (!(aFlags & MOVEFILE_REPLACE_EXISTING)) return Fail(ERROR_ALREADY_EXISTS);
    if (S_ISDIR(target.st_mode) || IsReadOnly(target) || InConflict(table, IdOf(target), DELETE, kShareAll)) return Fail(ERROR_ACCESS_DENIED);
  }
  // The source was found above, so a missing path now points to the target's folder. A move to
  // another file system gives ERROR_NOT_SAME_DEVICE; nothing is copied instead.
  if (std::rename(from.c_str(), to.c_str()) != 0) return FailOnPath(to, ERROR_ACCESS_DENIED);
  return true;
}

BOOL MoveFileW(LPCWSTR aExistingFileName, LPCWSTR aNewFileName) { return MoveFileExW(aExistingFileName, aNewFileName, 0); }

BOOL CreateDirectoryW(LPCWSTR aPathName, LPSECURITY_ATTRIBUTES aSecurityAttributes) {
  if (!aPathName || aSecurityAttributes) return Fail(ERROR_INVALID_PARAMETER);
  const std::string path = NativePath(aPathName);
  if (path.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  if (mkdir(path.c_str(), 0777) != 0) {
    // Handled apart because ErrorFromErrno would turn EEXIST into ERROR_FILE_EXISTS.
    if (errno == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
    return FailOnPath(path, ERROR_ACCESS_DENIED);
  }
  return true;
}

DWORD GetFileAttributesW(LPCWSTR aFileName) {
  if (!aFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  const std::string path = NativePath(aFileName);
  struct stat info;
  if (path.empty() || stat(path.c_str(), &info) != 0) {
    // An empty path skips stat, so errno is set by hand for FailOnPath, which then answers
    // ERROR_FILE_NOT_FOUND.
    if (path.empty()) errno = ENOENT;
    FailOnPath(path, ERROR_FILE_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  if (S_ISDIR(info.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  return IsReadOnly(info) ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
}

// Follows symbolic links one by one to the path of the final file, so that a replacement puts a
// new file there and leaves the links in place. aTarget and aWay are set on success and untouched
// on failure.
BOOL ResolveWriteTargetW(LPCWSTR aFileName, std::u16string& aTarget, TWriteWay& aWay) {
  if (!aFileName) return Fail(ERROR_INVALID_PARAMETER);
  std::string path = NativePath(aFileName);
  if (path.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  constexpr int kMaxLinks = 40;  // the system's own bound on a chain of links
  struct stat info;
  bool exists = false;
  for (int links = 0;; ++links) {
    if (lstat(path.c_str(), &info) != 0) {
      if (errno != ENOENT) return FailErrno(ERROR_ACCESS_DENIED);
      break;  // a file yet to be made
    }
    if (!S_ISLNK(info.st_mode)) {
      exists = true;
      break;
    }
    std::string link;
    // A chain of 40 links is still followed; a 41st, or a loop, ends here.
    if (links == kMaxLinks) return Fail(ERROR_CANT_RESOLVE_FILENAME);
    if (!ReadLink(path, link)) return FailErrno(ERROR_ACCESS_DENIED);
    const size_t slash = path.rfind('/');
    // A relative text counts from the link's own folder: "/a/b" with the text "c" leads to "/a/c".
    // An absolute text, or a link without a folder in its path, is used as it is.
    std::string next = link.starts_with('/') || slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
    if (NamesAnotherFile(path, next)) {
      // Following the text would miss the file that is really open, so the caller gets its own
      // name back and writes through it.
      aTarget = aFileName;
      aWay = wwInPlace;
      return true;
    }
    path = std::move(next);
  }
  // For a new file info holds nothing usable and is not looked at. Replacing a file with several
  // hard links would leave its other names on the old content, and replacing a device or pipe
  // would put a plain file in its place, so these are written in place.
  const bool whole = !exists || (S_ISREG(info.st_mode) && info.st_nlink == 1 && MayReplaceIn(FolderOf(path), info));
  aTarget = Utf8ToUtf16(path);
  aWay = whole ? wwReplaceWhole : wwInPlace;
  return true;
}
