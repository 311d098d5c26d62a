#include "platform/rtl/Streams.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

#include "platform/rtl/FilePaths.h"
#include "platform/rtl/SystemErrors.h"
#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Files.h"
#include "platform/winapi/core/PendingFiles.h"

namespace {

constexpr char kReadError[] = "Stream read error";
constexpr char kWriteError[] = "Stream write error";

// The file name as messages show it: absolute and without "." and ".." steps.
String ExpandFileName(const String& aFileName) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(StringToUtf8(aFileName), error);
  if (error) return aFileName;
  return Utf8ToString(full.lexically_normal().string());
}

// "Cannot open file \"%s\". %s" and its kin, with the system's text of aCode.
template <class Error>
Error FileError(const char* aWhat, const String& aFileName, DWORD aCode = GetLastError()) {
  return Error(u"Cannot " + Utf8ToString(aWhat) + u" file \"" + ExpandFileName(aFileName) + u"\". " +
               SysErrorMessage(aCode));
}

DWORD ShareMode(uint16_t aMode) {
  switch (aMode & 0xF0) {
    case fmShareDenyWrite: return FILE_SHARE_READ;
    case fmShareDenyRead: return FILE_SHARE_WRITE;
    case fmShareDenyNone: return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default: return 0;
  }
}

HANDLE OpenFile(const String& aFileName, uint16_t aMode) {
  if ((aMode & fmCreate) == fmCreate)
    return CreateFileW(aFileName.c_str(), GENERIC_READ | GENERIC_WRITE, ShareMode(aMode), nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  static constexpr DWORD kAccess[] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE};
  if ((aMode & 3) > fmOpenReadWrite || (aMode & 0xF0) > fmShareDenyNone) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  return CreateFileW(aFileName.c_str(), kAccess[aMode & 3], ShareMode(aMode), nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A new temporary file in the folder of aFileName, for exclusive writing, kept pending under
// aPendingKey. Its name is short, so that any name the folder takes can be replaced. The name
// is kept before the file is made, so that no signal finds the file without its name.
HANDLE CreateTempFile(const String& aFileName, String& aTempName, DWORD& aPendingKey) {
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  std::random_device random;
  HANDLE handle = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
    aTempName = ExtractFilePath(aFileName) + u".~";
    for (uint32_t bits = random(), i = 0; i < 8; ++i, bits >>= 4) aTempName += kDigits[bits & 0xF];
    aTempName += u".tmp";
    aPendingKey = KeepPendingFileW(aTempName.c_str());
    if (aPendingKey == 0) break;
    handle = CreateFileW(aTempName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) break;
    const DWORD error = GetLastError();
    ForgetPendingFile(std::exchange(aPendingKey, 0));
    SetLastError(error);
    if (error != ERROR_FILE_EXISTS) break;
  }
  return handle;
}

// The file named aFileName, opened where it is to be written and emptied.
HANDLE OpenInPlace(const String& aFileName) {
  return CreateFileW(aFileName.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The replacement keeps the permissions of a writable file that it replaces.
void TakeOverPermissions(const String& aReplaced, const String& aReplacement) {
  std::error_code error;
  const std::filesystem::file_status replaced = std::filesystem::status(StringToUtf8(aReplaced), error);
  const auto writable = std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                        std::filesystem::perms::others_write;
  if (error || !std::filesystem::is_regular_file(replaced) ||
      (replaced.permissions() & writable) == std::filesystem::perms::none)
    return;
  // Only the read, write and execute bits: the new file is the writer's, not the old owner's.
  std::filesystem::permissions(StringToUtf8(aReplacement), replaced.permissions() & std::filesystem::perms::all, error);
}

}  // namespace

// TStream

int64_t TStream::Size() {
  const int64_t position = Seek(0, soCurrent);
  const int64_t size = Seek(0, soEnd);
  Seek(position, soBeginning);
  return size;
}

void TStream::ReadBuffer(void* aBuffer, int32_t aCount) {
  if (aCount != 0 && Read(aBuffer, aCount) != aCount) throw EReadError(kReadError);
}

void TStream::WriteBuffer(const void* aBuffer, int32_t aCount) {
  if (aCount != 0 && Write(aBuffer, aCount) != aCount) throw EWriteError(kWriteError);
}

// THandleStream

int32_t THandleStream::Read(void* aBuffer, int32_t aCount) {
  DWORD done = 0;
  if (aCount <= 0) return 0;
  ReadFile(fHandle, aBuffer, static_cast<DWORD>(aCount), &done, nullptr);
  return static_cast<int32_t>(done);
}

int32_t THandleStream::Write(const void* aBuffer, int32_t aCount) {
  DWORD done = 0;
  if (aCount <= 0) return 0;
  WriteFile(fHandle, aBuffer, static_cast<DWORD>(aCount), &done, nullptr);
  return static_cast<int32_t>(done);
}

int64_t THandleStream::Seek(int64_t aOffset, TSeekOrigin aOrigin) {
  LARGE_INTEGER position{};
  if (!SetFilePointerEx(fHandle, LARGE_INTEGER{aOffset}, &position, static_cast<DWORD>(aOrigin))) return -1;
  return position.QuadPart;
}

void THandleStream::SetSize(int64_t aNewSize) {
  if (Seek(aNewSize, soBeginning) != aNewSize || !SetEndOfFile(fHandle)) throw EStreamError(SysErrorMessage(GetLastError()));
}

// TFileStream

TFileStream::TFileStream(const String& aFileName, uint16_t aMode)
    : THandleStream(OpenFile(aFileName, aMode)), fFileName(aFileName) {
  if (fHandle != INVALID_HANDLE_VALUE) return;
  if ((aMode & fmCreate) == fmCreate) throw FileError<EFCreateError>("create", aFileName);
  throw FileError<EFOpenError>("open", aFileName);
}

TFileStream::~TFileStream() {
  if (fHandle != INVALID_HANDLE_VALUE) CloseHandle(fHandle);
}

// TMemoryStream

int32_t TMemoryStream::Read(void* aBuffer, int32_t aCount) {
  if (aCount <= 0 || fPosition < 0 || fPosition >= Size()) return 0;
  const int32_t count = static_cast<int32_t>(std::min<int64_t>(aCount, Size() - fPosition));
  std::memcpy(aBuffer, fData.data() + fPosition, static_cast<size_t>(count));
  fPosition += count;
  return count;
}

int32_t TMemoryStream::Write(const void* aBuffer, int32_t aCount) {
  if (aCount <= 0 || fPosition < 0 || fPosition > INT64_MAX - aCount) return 0;
  const int64_t end = fPosition + aCount;
  if (end > Size()) fData.resize(static_cast<size_t>(end));
  std::memcpy(fData.data() + fPosition, aBuffer, static_cast<size_t>(aCount));
  fPosition = end;
  return aCount;
}

int64_t TMemoryStream::Seek(int64_t aOffset, TSeekOrigin aOrigin) {
  const int64_t base = aOrigin == soBeginning ? 0 : (aOrigin == soCurrent ? fPosition : Size());
  if (aOffset < -base || aOffset > INT64_MAX - base) return -1;
  fPosition = base + aOffset;
  return fPosition;
}

void TMemoryStream::SetSize(int64_t aNewSize) {
  if (aNewSize < 0) throw EStreamError(kWriteError);
  fData.resize(static_cast<size_t>(aNewSize));
}

void TMemoryStream::Clear() {
  fData.clear();
  fData.shrink_to_fit();
  fPosition = 0;
}

// TSafeFileStream

TSafeFileStream::TSafeFileStream(const String& aFileName)
    : THandleStream(INVALID_HANDLE_VALUE), fFileName(aFileName) {
  TWriteWay way = wwReplaceWhole;
  if (!ResolveWriteTargetW(aFileName.c_str(), fTargetName, way)) throw FileError<EFCreateError>("create", aFileName);
  fHandle = way == wwInPlace ? OpenInPlace(fTargetName) : CreateTempFile(fTargetName, fTempFileName, fPendingKey);
  if (fHandle == INVALID_HANDLE_VALUE) throw FileError<EFCreateError>("create", aFileName);
}

TSafeFileStream::~TSafeFileStream() {
  if (!fCommitted) Discard();
}

int32_t TSafeFileStream::Write(const void* aBuffer, int32_t aCount) {
  const int32_t done = THandleStream::Write(aBuffer, aCount);
  if (aCount > 0 && done != aCount) {
    fWriteError = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_WRITE_FAULT;
    throw FileError<EWriteError>("write", fFileName, fWriteError);
  }
  return done;
}

void TSafeFileStream::Commit() {
  if (fCommitted) return;
  if (fWriteError == ERROR_SUCCESS && !FlushFileBuffers(fHandle)) fWriteError = GetLastError();
  const HANDLE handle = std::exchange(fHandle, INVALID_HANDLE_VALUE);
  if (!CloseHandle(handle) && fWriteError == ERROR_SUCCESS) fWriteError = GetLastError();
  if (fWriteError != ERROR_SUCCESS) {
    Discard();
    throw FileError<EWriteError>("write", fFileName, fWriteError);
  }
  if (!fTempFileName.empty()) {
    TakeOverPermissions(fTargetName, fTempFileName);
    if (!MoveFileExW(fTempFileName.c_str(), fTargetName.c_str(), MOVEFILE_REPLACE_EXISTING)) {
      const EFCreateError error = FileError<EFCreateError>("create", fFileName);
      Discard();
      throw error;
    }
    ForgetPendingFile(std::exchange(fPendingKey, 0));
  }
  fCommitted = true;
}

void TSafeFileStream::Discard() {
  if (fHandle != INVALID_HANDLE_VALUE) CloseHandle(fHandle);
  fHandle = INVALID_HANDLE_VALUE;
  if (!fTempFileName.empty()) DeleteFileW(fTempFileName.c_str());
  ForgetPendingFile(std::exchange(fPendingKey, 0));
  fTempFileName.clear();
}
