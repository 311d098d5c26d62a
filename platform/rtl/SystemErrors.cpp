#include "platform/rtl/SystemErrors.h"

#include <string>

#include "platform/winapi/core/Errors.h"

String SysErrorMessage(DWORD aErrorCode) {
  WCHAR buffer[256];
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, aErrorCode, 0,
                                buffer, sizeof buffer / sizeof buffer[0], nullptr);
  while (length > 0 && (buffer[length - 1] <= u' ' || buffer[length - 1] == u'.')) --length;
  return String(buffer, length);
}

void RaiseLastOSError() {
  const DWORD code = GetLastError();
  throw EOSError(u"System Error.  Code: " + Utf8ToString(std::to_string(code)) + u".\r\n" + SysErrorMessage(code), code);
}
