#include "host/KvDebugOutput.h"

#include <cstdio>
#include <mutex>

#include "platform/rtl/RtlString.h"
#include "platform/winapi/core/Debug.h"
#include "platform/winapi/display/Headless.h"
#include "platform/winapi/user/MessageBox.h"

namespace {

// A character that a terminal would act on instead of showing it.
bool IsControl(char16_t aChar) { return aChar < u' ' || (aChar >= u'\x7F' && aChar <= u'\x9F'); }

// The last text of the debugger output. Never destroyed: the module may still write, or show a
// box, while the process shuts down.
struct TLastText {
  std::mutex Lock;
  std::u16string Text;
};
TLastText& LastText() {
  static auto* last = new TLastText;
  return *last;
}

bool RepeatsDebugOutput(std::u16string_view aText) {
  TLastText& last = LastText();
  const std::lock_guard lock(last.Lock);
  return !aText.empty() && std::u16string_view(last.Text).ends_with(aText);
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
      TLastText& last = LastText();
      const std::lock_guard lock(last.Lock);
      last.Text = aText;
    }
    const std::string line = PrintableLine(aText) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  });
  SetMessageBoxResponder([](HWND aWnd, std::u16string_view aText, std::u16string_view aCaption, UINT aType) {
    if (IsHeadlessDisplay() && RepeatsDebugOutput(aText)) return MessageBoxDefaultAnswer(aType);
    return ShowMessageBox(aWnd, aText, aCaption, aType);
  });
}
