#pragma once
// The system's text of an error number, as messages quote it, and the error of a failed call.
#include "platform/rtl/Exception.h"
#include "platform/rtl/RtlString.h"

// The text without its trailing blanks, line break and full stop; empty for an unknown number.
String SysErrorMessage(DWORD aErrorCode);

// "System Error.  Code: <number>.\r\n<system text>"
class EOSError : public Exception {
 public:
  EOSError(const String& aMessage, DWORD aErrorCode) : Exception(aMessage), fErrorCode(aErrorCode) {}
  DWORD ErrorCode() const { return fErrorCode; }

 private:
  DWORD fErrorCode;
};

// Raises EOSError with the calling thread's last error.
[[noreturn]] void RaiseLastOSError();
