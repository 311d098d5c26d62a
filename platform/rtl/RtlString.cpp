#include "platform/rtl/RtlString.h"

#include "platform/winapi/core/Bstr.h"
#include "platform/winapi/core/Utf8.h"

String Utf8ToString(std::string_view aText) { return Utf8ToUtf16(aText); }

std::string StringToUtf8(std::u16string_view aText) { return Utf16ToUtf8(aText); }

String BstrToString(BSTR aText) {
  return aText ? String(aText, SysStringLen(aText)) : String();
}

BSTR StringToBstr(std::u16string_view aText) {
  BSTR result = SysAllocStringLen(aText.data(), static_cast<UINT>(aText.size()));
  if (!result) throw std::bad_alloc();
  return result;
}

void TBstrFree::operator()(BSTR aText) const { SysFreeString(aText); }

TOwnedBstr OwnedBstr(std::u16string_view aText) { return TOwnedBstr(StringToBstr(aText)); }

String TakeBstr(BSTR aText) {
  const TOwnedBstr owned(aText);
  return BstrToString(aText);
}

String WideToString(const WCHAR* aText) {
  return aText ? String(aText) : String();
}
