#include "Foundation/uDvError.h"

#include <memory>

#include "platform/winapi/core/Errors.h"

namespace {

// The system's message text for aErrCode, or empty when it has none.
String SystemMessage(uint32_t aErrCode) {
  constexpr DWORD kNeutralDefaultLanguage = 0x0400;
  LPWSTR buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr,
      aErrCode, kNeutralDefaultLanguage, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
  const std::unique_ptr<WCHAR, decltype(&LocalFree)> owned(buffer, &LocalFree);
  return length ? String(buffer, length) : String();
}

}  // namespace

void TDvError::SetWindowsError(uint32_t aErrCode) {
  theErrCode = dveWindows;
  theWinErrCode = aErrCode;
  theDescriptionValid = false;
}

void TDvError::SetWindowsLastError() { SetWindowsError(GetLastError()); }

void TDvError::SetError(TDvErrorCode aError) {
  theErrCode = aError;
  theDescriptionValid = false;
}

void TDvError::SetOK() { SetError(dveOK); }

bool TDvError::IsError() const {
  return theErrCode == dveWindows ? theWinErrCode != 0 : theErrCode != dveOK;
}

const String& TDvError::Description() const {
  if (!theDescriptionValid) theDescription = theErrCode == dveWindows ? SystemMessage(theWinErrCode) : String();
  return theDescription;
}
