#pragma once
// Streams: the abstract stream, streams over file handles and files, memory streams, and a
// file stream that replaces its target only when the whole text was written.
#include <cstdint>
#include <vector>

#include "platform/rtl/Exception.h"
#include "platform/rtl/Object.h"
#include "platform/winapi/core/WinTypes.h"

class EStreamError : public Exception {
 public:
  using Exception::Exception;
};
// "Stream read error"
class EReadError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
// "Stream write error"
class EWriteError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EFileStreamError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
// "Cannot create file \"%s\". <system text>"
class EFCreateError : public EFileStreamError {
 public:
  using EFileStreamError::EFileStreamError;
};
// "Cannot open file \"%s\". <system text>"
class EFOpenError : public EFileStreamError {
 public:
  using EFileStreamError::EFileStreamError;
};

enum TSeekOrigin : uint8_t { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
 public:
  // Read and Write answer the number of bytes moved (0 for a count of 0 or less).
  virtual int32_t Read(void* aBuffer, int32_t aCount) = 0;
  virtual int32_t Write(const void* aBuffer, int32_t aCount) = 0;
  // Answers the new position, or -1 when the stream cannot move there.
  virtual int64_t Seek(int64_t aOffset, TSeekOrigin aOrigin) = 0;

  int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(int64_t aPosition) { Seek(aPosition, soBeginning); }
  virtual int64_t Size();
  virtual void SetSize(int64_t aNewSize) = 0;

  // Exactly aCount bytes, or EReadError / EWriteError.
  void ReadBuffer(void* aBuffer, int32_t aCount);
  void WriteBuffer(const void* aBuffer, int32_t aCount);
};

// A stream over a file handle that it does not own.
class THandleStream : public TStream {
 public:
  explicit THandleStream(HANDLE aHandle) : fHandle(aHandle) {}

  int32_t Read(void* aBuffer, int32_t aCount) override;
  int32_t Write(const void* aBuffer, int32_t aCount) override;
  int64_t Seek(int64_t aOffset, TSeekOrigin aOrigin) override;
  // EStreamError with the system's text when the file cannot be cut or extended.
  void SetSize(int64_t aNewSize) override;

  HANDLE Handle() const { return fHandle; }

 protected:
  HANDLE fHandle;
};

// Open modes: one access mode, or'ed with one share mode; fmCreate creates or empties the file
// for reading and writing (its share mode may be or'ed in too).
constexpr uint16_t fmCreate = 0xFF00;
constexpr uint16_t fmOpenRead = 0x0000;
constexpr uint16_t fmOpenWrite = 0x0001;
constexpr uint16_t fmOpenReadWrite = 0x0002;
constexpr uint16_t fmShareCompat = 0x0000;
constexpr uint16_t fmShareExclusive = 0x0010;
constexpr uint16_t fmShareDenyWrite = 0x0020;
constexpr uint16_t fmShareDenyRead = 0x0030;
constexpr uint16_t fmShareDenyNone = 0x0040;

// A stream over a file that it opens and closes.
class TFileStream : public THandleStream {
 public:
  // EFCreateError (fmCreate) or EFOpenError, with the full file name and the system's text.
  TFileStream(const String& aFileName, uint16_t aMode);
  ~TFileStream() override;

  const String& FileName() const { return fFileName; }

 private:
  String fFileName;
};

// A stream over a block of memory that it owns.
class TMemoryStream : public TStream {
 public:
  int32_t Read(void* aBuffer, int32_t aCount) override;
  int32_t Write(const void* aBuffer, int32_t aCount) override;
  int64_t Seek(int64_t aOffset, TSeekOrigin aOrigin) override;
  int64_t Size() override { return static_cast<int64_t>(fData.size()); }
  // New bytes are zero; the position stays.
  void SetSize(int64_t aNewSize) override;

  void Clear();
  const uint8_t* Memory() const { return fData.data(); }
  uint8_t* Memory() { return fData.data(); }

 private:
  std::vector<uint8_t> fData;
  int64_t fPosition = 0;
};

// Writes a file that the user named. A regular file with one link, in a folder the user may
// replace it in, or a file yet to be made, is replaced whole or not at all: the bytes go to a
// new temporary file beside it, which nothing else may open, and Commit flushes, closes and
// renames it over the target, which keeps its permissions; destroyed without a successful
// Commit, the temporary file goes and the target stays as it was. Until then the temporary
// file is a pending file, for DeletePendingFiles when a signal ends the process. Anything else
// (a pipe, a device, a file with more links, a writable file in a folder the user may not
// write) is opened where it is, emptied and written in place, so a device or pipe never becomes
// a regular file. Symbolic links stay: the file they name is written.
class TSafeFileStream : public THandleStream {
 public:
  // EFCreateError when the target cannot be reached (a loop of links, a missing folder) or
  // opened, or the temporary file cannot be created.
  explicit TSafeFileStream(const String& aFileName);
  ~TSafeFileStream() override;

  // A failed write raises EWriteError with the file name and the system's text; so does every
  // Commit after it.
  int32_t Write(const void* aBuffer, int32_t aCount) override;

  // EWriteError after a failed write, flush or close; EFCreateError when the target cannot be
  // replaced. Either way the temporary file is gone and a target replaced whole is unchanged.
  // A second Commit does nothing.
  void Commit();

  const String& FileName() const { return fFileName; }
  // Empty when the target is written in place.
  const String& TempFileName() const { return fTempFileName; }

 private:
  void Discard();

  String fFileName;
  String fTargetName;  // fFileName with its symbolic links followed
  String fTempFileName;
  DWORD fPendingKey = 0;  // fTempFileName's key among the pending files
  DWORD fWriteError = 0;  // the system's error of the first failed write, flush or close
  bool fCommitted = false;
};
