#include "Foundation/uDvFileStream.h"

#include "platform/rtl/Format.h"
#include "platform/winapi/core/Files.h"

TDvFileStream::TDvFileStream(const String& aFileName, DWORD aAccess, DWORD aShareMode, DWORD aDisposition,
                             DWORD aFlags)
    : THandleStream(CreateFileW(aFileName.c_str(), aAccess, aShareMode, nullptr, aDisposition, aFlags, nullptr)) {
  if (fHandle == INVALID_HANDLE_VALUE) FailToOpen(aFileName);
}

void TDvFileStream::FailToOpen(const String& aFileName) {
  throw EFCreateError(Format(u"Failed to create file \"%s\"!", {aFileName}));
}

TDvFileStream::~TDvFileStream() {
  if (fHandle != INVALID_HANDLE_VALUE) CloseHandle(fHandle);
}
