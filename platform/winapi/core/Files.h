#pragma once
// Files: opening with access and share modes, reading, writing, seeking, deleting, renaming.
// Paths are UTF-16 with '/' delimiters. Sharing is kept in one table of the process: an
// opening conflicts with another open handle of the same file as the system's rules say.
#include <string>

#include "platform/winapi/core/WinTypes.h"

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD DELETE = 0x00010000;

constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD FILE_SHARE_DELETE = 0x4;

constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// The stand-in's own flag: opening does not wait for the other end of a pipe (without one it
// fails); the handle's reads and writes wait as any other's do.
constexpr DWORD FILE_FLAG_OPEN_NO_WAIT = 0x00400000;

constexpr DWORD FILE_TYPE_UNKNOWN = 0;
constexpr DWORD FILE_TYPE_DISK = 1;
constexpr DWORD FILE_TYPE_CHAR = 2;
constexpr DWORD FILE_TYPE_PIPE = 3;

constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

// Opens or creates a file; INVALID_HANDLE_VALUE with the last error on failure. Security
// attributes, overlapped use and template files are not supported (they must be nil), and of
// the flags and attributes only FILE_ATTRIBUTE_NORMAL and FILE_FLAG_OPEN_NO_WAIT are known;
// others are ignored. When OPEN_ALWAYS or CREATE_ALWAYS finds the file, the last error is
// ERROR_ALREADY_EXISTS, else 0. Opening a pipe waits for its other end, as the system's open
// does, unless FILE_FLAG_OPEN_NO_WAIT is given; other file calls go on.
HANDLE CreateFileW(LPCWSTR aFileName, DWORD aDesiredAccess, DWORD aShareMode, LPSECURITY_ATTRIBUTES aSecurityAttributes,
                   DWORD aCreationDisposition, DWORD aFlagsAndAttributes, HANDLE aTemplateFile);
// What the open file is: FILE_TYPE_DISK for a regular file, FILE_TYPE_CHAR for a device (block
// devices too), FILE_TYPE_PIPE for a pipe or a socket. FILE_TYPE_UNKNOWN for anything else, and
// with the last error set when aFile is no open file.
DWORD GetFileType(HANDLE aFile);
// Closes a file handle or a process handle.
BOOL CloseHandle(HANDLE aObject);

BOOL ReadFile(HANDLE aFile, void* aBuffer, DWORD aNumberOfBytesToRead, DWORD* aNumberOfBytesRead,
              LPOVERLAPPED aOverlapped);
BOOL WriteFile(HANDLE aFile, const void* aBuffer, DWORD aNumberOfBytesToWrite, DWORD* aNumberOfBytesWritten,
               LPOVERLAPPED aOverlapped);
BOOL FlushFileBuffers(HANDLE aFile);

DWORD SetFilePointer(HANDLE aFile, LONG aDistanceToMove, LONG* aDistanceToMoveHigh, DWORD aMoveMethod);
BOOL SetFilePointerEx(HANDLE aFile, LARGE_INTEGER aDistanceToMove, LARGE_INTEGER* aNewFilePointer, DWORD aMoveMethod);
// Cuts or extends the file at the current position.
BOOL SetEndOfFile(HANDLE aFile);
DWORD GetFileSize(HANDLE aFile, DWORD* aFileSizeHigh);
BOOL GetFileSizeEx(HANDLE aFile, LARGE_INTEGER* aFileSize);

// Fails with ERROR_SHARING_VIOLATION while a handle that does not share deleting is open,
// and with ERROR_ACCESS_DENIED for a read-only file.
BOOL DeleteFileW(LPCWSTR aFileName);
// Renames a file, replacing an existing one only with MOVEFILE_REPLACE_EXISTING. The file, and
// a file it replaces, must not be open without FILE_SHARE_DELETE; a read-only file is not replaced.
BOOL MoveFileExW(LPCWSTR aExistingFileName, LPCWSTR aNewFileName, DWORD aFlags);
BOOL MoveFileW(LPCWSTR aExistingFileName, LPCWSTR aNewFileName);
// Creates one folder; ERROR_ALREADY_EXISTS when the name is taken, ERROR_PATH_NOT_FOUND when
// its parent is missing. Security attributes must be nil.
BOOL CreateDirectoryW(LPCWSTR aPathName, LPSECURITY_ATTRIBUTES aSecurityAttributes);
// FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_READONLY (no write permission) or
// FILE_ATTRIBUTE_NORMAL; INVALID_FILE_ATTRIBUTES with the last error when there is no such file.
DWORD GetFileAttributesW(LPCWSTR aFileName);

// How a writer of whole files reaches a file that the user named (the stand-in's own call).
enum TWriteWay : uint8_t {
  wwReplaceWhole,  // a new file beside it, renamed over it when complete
  wwInPlace,       // opened, emptied and written where it is
};
// Follows aFileName's symbolic links to the file they name, aTarget (which may not exist yet),
// and answers how to write it: wwReplaceWhole for a regular file with one link in a folder
// the caller may replace it in, and for a file yet to be made; wwInPlace for anything else
// (a pipe, a device, a file with more links, a file in a folder the caller may not write).
// A link of the system's own to an open file whose text is no name of it (/proc/self/fd/N and
// /dev/stdout for a pipe: "pipe:[N]", a socket, a deleted file) ends the following: aTarget is
// then aFileName itself, written in place, since only that name opens the file.
// FALSE with the last error when the name cannot be followed: ERROR_CANT_RESOLVE_FILENAME for
// a loop of links.
BOOL ResolveWriteTargetW(LPCWSTR aFileName, std::u16string& aTarget, TWriteWay& aWay);
