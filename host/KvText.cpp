#include "host/KvText.h"

#include "platform/rtl/RtlString.h"
#include "platform/winapi/Bstr.h"

std::string TakeText(BSTR aText) {
  const std::string text = StringToUtf8(BstrToString(aText));
  SysFreeString(aText);
  return text;
}
