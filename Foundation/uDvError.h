#pragma once
// The error holder that operations which must not raise fill for their caller.
#include <cstdint>

#include "platform/rtl/Object.h"
#include "platform/rtl/RtlString.h"

enum TDvErrorCode : uint8_t {
  dveWindows,  // the Windows error number in WinErrCode
  dveOK,
  dveFailed,
  dveCannotInitialize,
  dveCannotRead,
  dveCannotWrite,
  dveCannotGetHostName,
  dveCannotSelect,
  dveCannotSetOption,
  dveCannotCreate,
  dveCannotGetHostByName,
  dveCannotConnect,
  dveCannotBind,
  dveCannotListen,
  dveConnectionClosed,
};

class TDvError : public TObject {
 public:
  TDvError() = default;

  void SetWindowsError(uint32_t aErrCode);
  // SetWindowsError with the calling thread's last error.
  void SetWindowsLastError();
  // WinErrCode keeps its value.
  void SetError(TDvErrorCode aError);
  void SetOK();
  bool IsError() const;

  TDvErrorCode ErrCode() const { return theErrCode; }
  uint32_t WinErrCode() const { return theWinErrCode; }
  // Empty until the error first changes; then the system's text of WinErrCode (as the system
  // gives it, line break included) while ErrCode is dveWindows, else empty. Built on every read.
  const String& Description() const;

 private:
  TDvErrorCode theErrCode = dveOK;
  uint32_t theWinErrCode = 0;
  mutable String theDescription;
  bool theDescriptionValid = true;
};
