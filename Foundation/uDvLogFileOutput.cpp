#include "Foundation/uDvLogFileOutput.h"

#include "Foundation/uDvCommon.h"
#include "platform/rtl/AnsiText.h"
#include "platform/rtl/FilePaths.h"
#include "platform/rtl/Format.h"
#include "platform/winapi/core/Debug.h"
#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Files.h"

namespace {

void Report(const String& aFormat, std::initializer_list<TVarRec> aArgs) {
  OutputDebugStringW((Format(aFormat, aArgs) + u"\r\n").c_str());
}

// aFileName with ".old" before the extension of its file-name part.
String OldFileName(const String& aFileName) {
  const size_t nameStart = ExtractFilePath(aFileName).size();
  const size_t dot = aFileName.rfind(u'.');
  const size_t at = dot == String::npos || dot < nameStart ? aFileName.size() : dot;
  return aFileName.substr(0, at) + u".old" + aFileName.substr(at);
}

}  // namespace

TDvLogFileOutput::TDvLogFileOutput(const String& aFileName) : theFileName(aFileName) {}

TDvLogFileOutput::~TDvLogFileOutput() { FreeObjectAndNil(theFile); }

void TDvLogFileOutput::Open() {
  // A named pipe would wait for its reader, and with it everything that logs: it is opened
  // without waiting, and what was opened is refused.
  theFile = std::make_unique<TDvFileStream>(theFileName, GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_NO_WAIT);
  const DWORD type = GetFileType(theFile->Handle());
  if (type == FILE_TYPE_PIPE) {
    FreeObjectAndNil(theFile);
    TDvFileStream::FailToOpen(theFileName);
  }
  // A device stays where it is, also behind a link; a regular file is moved aside, and a link
  // to one with it (the link itself).
  theMovesAside = type == FILE_TYPE_DISK;
  thePosition = theFile->Seek(0, soEnd);
}

void TDvLogFileOutput::Print(const String& aMessage) {
  if (!theFile) Open();
  theLine.assign(aMessage).append(u"\r\n");
  const AnsiString bytes = StringToAnsi(theLine);
  const int32_t written = theFile->Write(bytes.data(), static_cast<int32_t>(bytes.size()));
  thePosition += written;
  if (written != static_cast<int32_t>(bytes.size())) Report(u"Failed to write to log file %s!", {theFileName});
  if (!FlushFileBuffers(theFile->Handle())) Report(u"Failed to flush log file %s!", {theFileName});
  if (theMovesAside && thePosition > kRotationSize) Rotate();
}

void TDvLogFileOutput::Rotate() {
  FreeObjectAndNil(theFile);
  const String oldName = OldFileName(theFileName);
  // Deleted without asking whether it exists: a link that leads nowhere is an old file too.
  const bool deleted = DeleteFileW(oldName.c_str());
  if (!deleted && GetLastError() != ERROR_FILE_NOT_FOUND && GetLastError() != ERROR_PATH_NOT_FOUND) {
    Report(u"Failed to delete old log file %s!", {oldName});
    return;
  }
  if (!MoveFileW(theFileName.c_str(), oldName.c_str()))
    Report(u"Failed to rename log file from %s to %s!", {theFileName, oldName});
}
