#include "host/KvDebugOutput.h"

#include <cstdio>
#include <mutex>

#include "platform/rtl/RtlString.h"
#include "platform/winapi/Debug.h"
#include "platform/winapi/display/Headless.h"
#include "platform/winapi/user/MessageBox.h"

namespace {

// A character that a terminal would act on instead of showing it.
bool IsControl(char16_t aChar) { return aChar < u' ' || (aChar >= u'\x7F' && aChar <= u'\x9F'); }

// The last text of the debugger output.
std::mutex theLastTextLock;
std::u16string theLastText;

bool RepeatsDebugOutput(std::u16string_view aText) {
  const std::lock_guard lock(theLastTextLock);
  return !aText.empty() && std::u16string_view(theLastText).ends_with(aText);
}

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
    {
      const std::lock_guard lock(theLastTextLock);
      theLastText = aText;
    }
    const std::string line = PrintableLine(aText) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  });
  SetMessageBoxResponder([](HWND aWnd, std::u16string_view aText, std::u16string_view aCaption, UINT aType) {
    if (IsHeadlessDisplay() && RepeatsDebugOutput(aText)) return MessageBoxDefaultAnswer(aType);
    return ShowMessageBox(aWnd, aText, aCaption, aType);
  });
}
