#pragma once
// Text types: String is the module's UTF-16 text, AnsiString 8-bit text in some code page.
#include <string>
#include <string_view>

#include "platform/winapi/WinTypes.h"

using String = std::u16string;
using AnsiString = std::string;

// UTF-8 <-> UTF-16. Ill-formed input becomes U+FFFD; nothing raises.
String Utf8ToString(std::string_view aText);
std::string StringToUtf8(std::u16string_view aText);

// An OLE string from the caller (may be nil) as a String; an OLE string for the receiver.
String BstrToString(BSTR aText);
BSTR StringToBstr(std::u16string_view aText);

// A zero-terminated UTF-16 string (may be nil) as a String.
String WideToString(const WCHAR* aText);
