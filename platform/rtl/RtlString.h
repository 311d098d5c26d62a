#pragma once
// Text types: String is the module's UTF-16 text, AnsiString 8-bit text in some code page.
#include <memory>
#include <string>
#include <string_view>

#include "platform/winapi/core/WinTypes.h"

using String = std::u16string;
using AnsiString = std::string;

// UTF-8 <-> UTF-16. Ill-formed input becomes U+FFFD; nothing raises.
String Utf8ToString(std::string_view aText);
std::string StringToUtf8(std::u16string_view aText);

// An OLE string from the caller (may be nil) as a String; an OLE string for the receiver.
String BstrToString(BSTR aText);
BSTR StringToBstr(std::u16string_view aText);

// An OLE string that its holder owns and frees.
struct TBstrFree {
  void operator()(BSTR aText) const;
};
using TOwnedBstr = std::unique_ptr<OLECHAR, TBstrFree>;
TOwnedBstr OwnedBstr(std::u16string_view aText);
// An OLE string handed out to the caller (may be nil), taken over as a String and freed.
String TakeBstr(BSTR aText);

// A zero-terminated UTF-16 string (may be nil) as a String.
String WideToString(const WCHAR* aText);

// The text of a buffer up to its first NUL; all of it when it holds none.
inline String UpToNul(std::u16string_view aBuffer) { return String(aBuffer.substr(0, aBuffer.find(u'\0'))); }
inline AnsiString UpToNul(std::string_view aBuffer) { return AnsiString(aBuffer.substr(0, aBuffer.find('\0'))); }
