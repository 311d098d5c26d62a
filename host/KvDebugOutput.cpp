#include "host/KvDebugOutput.h"

#include <cstdio>

#include "platform/rtl/RtlString.h"
#include "platform/winapi/Debug.h"

namespace {

// A character that a terminal would act on instead of showing it.
bool IsControl(char16_t aChar) { return aChar < u' ' || (aChar >= u'\x7F' && aChar <= u'\x9F'); }

}  // namespace

std::string PrintableLine(std::u16string_view aText) {
  String line;
  for (size_t i = 0; i < aText.size(); ++i) {
    if (!IsControl(aText[i]))
      line += aText[i];
    else if (i == 0 || !IsControl(aText[i - 1]))
      line += u' ';
  }
  return StringToUtf8(line);
}

void ShowDebugOutput() {
  SetDebugOutputSink([](std::u16string_view aText) {
    const std::string line = PrintableLine(aText) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  });
}
