#pragma once
// The run-time library's exception classes and the interface-boundary helpers.
#include <exception>
#include <string>

#include "platform/rtl/RtlString.h"

class Exception : public std::exception {
 public:
  explicit Exception(String aMessage);
  explicit Exception(std::string_view aUtf8Message);

  const String& Message() const { return fMessage; }
  const char* what() const noexcept override { return fUtf8.c_str(); }

 private:
  String fMessage;
  std::string fUtf8;
};

// A failing status from a call into an interface.
class EOleSysError : public Exception {
 public:
  explicit EOleSysError(HRESULT aErrorCode);
  HRESULT ErrorCode() const { return fErrorCode; }

 private:
  HRESULT fErrorCode;
};

// Turns a failing status into EOleSysError.
inline void OleCheck(HRESULT aStatus) {
  if (FAILED(aStatus)) throw EOleSysError(aStatus);
}

// Runs an interface method's body: any exception becomes E_UNEXPECTED, without a text.
template <class Body>
HRESULT SafeCall(Body&& aBody) noexcept {
  try {
    aBody();
    return S_OK;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

// A value that does not convert, or a format that does not fit its arguments.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};
