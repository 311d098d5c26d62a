/*
 * Keeps one last error number per thread, translates errno values into such numbers and turns the
 * numbers into message texts. The texts come from a constant table that is searched by number, so
 * a number missing there has no message. FormatMessageW copies a text either into the caller's
 * buffer or into one it allocates with malloc, which the caller must hand back to LocalFree. Its
 * own failures replace the last error, so a caller has to fetch the number it wants described
 * before making the call.
 */
#include "platform/winapi/core/Errors.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// A new thread starts with ERROR_SUCCESS and does not see the errors other threads set.
thread_local DWORD tLastError = ERROR_SUCCESS;

// Text views a string literal, so an entry owns nothing and stays valid for the whole run.
struct TMessage {
  DWORD Code;
  std::u16string_view Text;
};

// The texts of the error numbers that this API sets, as the system words them.
constexpr TMessage kMessages[] = {
    {ERROR_SUCCESS, u"The operation completed successfully.\r\n"},
    {ERROR_FILE_NOT_FOUND, u"The system cannot find the file specified.\r\n"},
    {ERROR_PATH_NOT_FOUND, u"The system cannot find the path specified.\r\n"},
    {ERROR_TOO_MANY_OPEN_FILES, u"The system cannot open the file.\r\n"},
    {ERROR_ACCESS_DENIED, u"Access is denied.\r\n"},
    {ERROR_INVALID_HANDLE, u"The handle is invalid.\r\n"},
    {ERROR_NOT_ENOUGH_MEMORY, u"Not enough memory resources are available to process this command.\r\n"},
    {ERROR_NOT_SAME_DEVICE, u"The system cannot move the file to a different disk drive.\r\n"},
    {ERROR_WRITE_PROTECT, u"The media is write protected.\r\n"},
    {ERROR_WRITE_FAULT, u"The system cannot write to the specified device.\r\n"},
    {ERROR_READ_FAULT, u"The system cannot read from the specified device.\r\n"},
    {ERROR_SHARING_VIOLATION, u"The process cannot access the file because it is being used by another process.\r\n"},
    {ERROR_FILE_EXISTS, u"The file exists.\r\n"},
    {ERROR_INVALID_PARAMETER, u"The parameter is incorrect.\r\n"},
    {ERROR_BUFFER_OVERFLOW, u"The file name is too long.\r\n"},
    {ERROR_DISK_FULL, u"There is not enough space on the disk.\r\n"},
    {ERROR_INSUFFICIENT_BUFFER, u"The data area passed to a system call is too small.\r\n"},
    {ERROR_MOD_NOT_FOUND, u"The specified module could not be found.\r\n"},
    {ERROR_PROC_NOT_FOUND, u"The specified procedure could not be found.\r\n"},
    {ERROR_NEGATIVE_SEEK, u"An attempt was made to move the file pointer before the beginning of the file.\r\n"},
    {ERROR_BAD_PATHNAME, u"The specified path is invalid.\r\n"},
    {ERROR_ALREADY_EXISTS, u"Cannot create a file when that file already exists.\r\n"},
    {ERROR_ENVVAR_NOT_FOUND, u"The system could not find the environment option that was entered.\r\n"},
    {ERROR_FILENAME_EXCED_RANGE, u"The filename or extension is too long.\r\n"},
    {ERROR_FILE_TOO_LARGE, u"The file size exceeds the limit allowed and cannot be saved.\r\n"},
    {ERROR_MORE_DATA, u"More data is available.\r\n"},
    {ERROR_NO_MORE_ITEMS, u"No more data is available.\r\n"},
    {ERROR_NOT_OWNER, u"Attempt to release mutex not owned by caller.\r\n"},
    {ERROR_MR_MID_NOT_FOUND,
     u"The system cannot find message text for message number 0x%1 in the message file for %2.\r\n"},
    {ERROR_INVALID_FLAGS, u"Invalid flags.\r\n"},
    {ERROR_BADDB, u"The configuration registry database is corrupt.\r\n"},
    {ERROR_CANTOPEN, u"The configuration registry key could not be opened.\r\n"},
    {ERROR_CANTREAD, u"The configuration registry key could not be read.\r\n"},
    {ERROR_CANTWRITE, u"The configuration registry key could not be written.\r\n"},
    {ERROR_REGISTRY_IO_FAILED,
     u"An I/O operation initiated by the registry failed unrecoverably. The registry could not read in, or write "
     u"out, or flush, one of the files that contain the system's image of the registry.\r\n"},
    {ERROR_KEY_DELETED, u"Illegal operation attempted on a registry key that has been marked for deletion.\r\n"},
    {ERROR_NO_UNICODE_TRANSLATION, u"No mapping for the Unicode character exists in the target multi-byte code page.\r\n"},
    {ERROR_NONE_MAPPED, u"No mapping between account names and security IDs was done.\r\n"},
    {ERROR_INVALID_WINDOW_HANDLE, u"Invalid window handle.\r\n"},
    {ERROR_CANNOT_FIND_WND_CLASS, u"Cannot find window class.\r\n"},
    {ERROR_CLASS_ALREADY_EXISTS, u"Class already exists.\r\n"},
    {ERROR_INVALID_INDEX, u"Invalid index.\r\n"},
    {ERROR_RESOURCE_TYPE_NOT_FOUND, u"The specified resource type cannot be found in the image file.\r\n"},
    {ERROR_RESOURCE_NAME_NOT_FOUND, u"The specified resource name cannot be found in the image file.\r\n"},
    {ERROR_CANT_RESOLVE_FILENAME, u"The name of the file cannot be resolved by the system.\r\n"},
};

// Answers a pointer into the constant table, or nil for a number without a text.
const TMessage* FindMessage(DWORD aCode) {
  for (const TMessage& message : kMessages)
    if (message.Code == aCode) return &message;
  return nullptr;
}

// The 0 is FormatMessageW's failure answer, a length that no text in the table has.
DWORD Fail(DWORD aErrCode) {
  SetLastError(aErrCode);
  return 0;
}

}  // namespace

DWORD GetLastError() { return tLastError; }

void SetLastError(DWORD aErrCode) { tLastError = aErrCode; }

// Takes errno as a value, so the caller must read it before another call can change it. Several
// values share one number: EACCES, EPERM and EISDIR become ERROR_ACCESS_DENIED.
DWORD ErrorFromErrno(int aErrno, DWORD aOther) {
  switch (aErrno) {
    case 0: return ERROR_SUCCESS;
    // ENOENT does not tell whether the file or a folder on the way is missing; a caller that needs
    // the difference has to look for itself.
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOSPC:
    // A used-up quota counts as a full disk.
    case EDQUOT: return ERROR_DISK_FULL;
    case EFBIG: return ERROR_FILE_TOO_LARGE;
    case ELOOP: return ERROR_CANT_RESOLVE_FILENAME;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    default: return aOther;
  }
}

DWORD FormatMessageW(DWORD aFlags, const void*, DWORD aMessageId, DWORD, LPWSTR aBuffer, DWORD aSize,
                     va_list*) {
  constexpr DWORD kKnownFlags =
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM;
  // The nil check holds for the allocating mode too, since aBuffer is then the address of the
  // caller's pointer. Flags outside the three known ones are refused rather than ignored.
  if (!(aFlags & FORMAT_MESSAGE_FROM_SYSTEM) || (aFlags & ~kKnownFlags) || !aBuffer)
    return Fail(ERROR_INVALID_PARAMETER);
  const TMessage* message = FindMessage(aMessageId);
  if (!message) return Fail(ERROR_MR_MID_NOT_FOUND);
  const std::u16string_view text = message->Text;
  // The text of ERROR_MR_MID_NOT_FOUND holds %1 and %2, so it is given out just with
  // FORMAT_MESSAGE_IGNORE_INSERTS, and then with these marks left as they are.
  if (!(aFlags & FORMAT_MESSAGE_IGNORE_INSERTS) && text.find(u'%') != text.npos)
    return Fail(ERROR_INVALID_PARAMETER);

  // Counts the NUL, while the answer does not. "Access is denied." with CR LF has 19 units: aSize
  // 19 fails with ERROR_INSUFFICIENT_BUFFER, 20 succeeds and answers 19.
  const size_t units = text.size() + 1;
  WCHAR* target = aBuffer;
  if (aFlags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    // When allocating, aSize is a minimum: for a text needing 20 units, 0 gives a buffer of 20 and
    // 64 one of 64. The memory must come from malloc because LocalFree releases it with free.
    target = static_cast<WCHAR*>(std::malloc(sizeof(WCHAR) * (units > aSize ? units : aSize)));
    if (!target) return Fail(ERROR_NOT_ENOUGH_MEMORY);
    *reinterpret_cast<LPWSTR*>(aBuffer) = target;
  } else if (aSize < units) {
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  std::memcpy(target, text.data(), sizeof(WCHAR) * text.size());
  // The copy takes the text alone, so the terminator is written separately.
  target[text.size()] = 0;
  return static_cast<DWORD>(text.size());
}

// A nil aMemory is allowed, since free ignores it.
HLOCAL LocalFree(HLOCAL aMemory) {
  std::free(aMemory);
  return nullptr;
}
