/*
 * Stores each message as UTF-16 and UTF-8, so what() needs no conversion.
 */
#include "platform/rtl/Exception.h"

#include <cstdio>

// The parameter has been moved from, so the UTF-8 copy is made from fMessage, which is declared,
// and so initialised, first.
Exception::Exception(String aMessage) : fMessage(std::move(aMessage)), fUtf8(StringToUtf8(fMessage)) {}

Exception::Exception(std::string_view aUtf8Message)
    : fMessage(Utf8ToString(aUtf8Message)), fUtf8(aUtf8Message) {}

namespace {
std::string StatusText(HRESULT aErrorCode) {
  char text[48];
  // Eight hexadecimal digits, zero-padded: E_UNEXPECTED gives "OLE error 8000FFFF".
  std::snprintf(text, sizeof text, "OLE error %08X", static_cast<unsigned>(aErrorCode));
  return text;
}
}  // namespace

EOleSysError::EOleSysError(HRESULT aErrorCode) : Exception(StatusText(aErrorCode)), fErrorCode(aErrorCode) {}
