/*
 * Decides which buttons a message box has and what it answers by default or when cancelled, and
 * picks who shows it. MessageBoxW hands the box to an installed responder, or else to
 * ShowMessageBox, which runs the dialog or, without a display, prints the text and answers at
 * once.
 */
#include "platform/winapi/user/MessageBox.h"

#include <algorithm>
#include <cstdio>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/HookSlot.h"
#include "platform/winapi/core/Utf8.h"
#include "platform/winapi/display/Headless.h"
#include "platform/winapi/user/MessageBoxDialog.h"
#include "platform/winapi/user/Windows.h"

namespace {

// Never destroyed: a box may still come while the process shuts down.
THookSlot<TMessageBoxResponder>& Responder() {
  static auto* responder = new THookSlot<TMessageBoxResponder>;
  return *responder;
}

// The count is needed because shorter lists are padded with zeros, which are not buttons.
struct TButtons {
  int count;
  int ids[3];
};

// The buttons of each type, in the order they stand on the box.
constexpr TButtons kButtons[] = {
    {1, {IDOK}},
    {2, {IDOK, IDCANCEL}},
    {3, {IDABORT, IDRETRY, IDIGNORE}},
    {3, {IDYES, IDNO, IDCANCEL}},
    {2, {IDYES, IDNO}},
    {2, {IDRETRY, IDCANCEL}},
    {3, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}},
};

}  // namespace

std::vector<int> MessageBoxButtons(UINT aType) {
  const UINT type = aType & MB_TYPEMASK;
  // The type value is the table index; values 7 to 15 have no row and get the single OK button.
  const TButtons& buttons = kButtons[type < std::size(kButtons) ? type : MB_OK];
  return std::vector<int>(buttons.ids, buttons.ids + buttons.count);
}

int MessageBoxDefaultAnswer(UINT aType) {
  const std::vector<int> buttons = MessageBoxButtons(aType);
  // The default-button bits give a zero-based position: MB_YESNOCANCEL with MB_DEFBUTTON2 gives 1,
  // so IDNO.
  const size_t index = (aType & MB_DEFMASK) >> 8;
  // A default beyond the last button falls back to the first, as on Windows.
  return buttons[index < buttons.size() ? index : 0];
}

// Zero means the box cannot be cancelled, as with Yes/No or Abort/Retry/Ignore, and Esc and the
// close button then do nothing.
int MessageBoxCancelAnswer(UINT aType) {
  const std::vector<int> buttons = MessageBoxButtons(aType);
  if (std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end()) return IDCANCEL;
  return buttons == std::vector<int>{IDOK} ? IDOK : 0;
}

int MessageBoxW(HWND aWnd, LPCWSTR aText, LPCWSTR aCaption, UINT aType) {
  if (aWnd && !IsWindow(aWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  const std::u16string_view text = aText ? aText : u"";
  const std::u16string_view caption = aCaption ? aCaption : u"Error";
  // The local copy keeps the function alive during the call, even if the responder replaces
  // itself.
  if (const TMessageBoxResponder responder = Responder().Get()) return responder(aWnd, text, caption, aType);
  return ShowMessageBox(aWnd, text, caption, aType);
}

// Goes past the responder, so one that calls this does not end up in itself again, as it would
// through MessageBoxW.
int ShowMessageBox(HWND aWnd, std::u16string_view aText, std::u16string_view aCaption, UINT aType) {
  if (!IsHeadlessDisplay()) return RunMessageBoxDialog(aWnd, aText, aCaption, aType);
  std::fprintf(stderr, "[%s] %s\n", Utf16ToUtf8(aCaption).c_str(), Utf16ToUtf8(aText).c_str());
  return MessageBoxDefaultAnswer(aType);
}

TMessageBoxResponder SetMessageBoxResponder(TMessageBoxResponder aResponder) {
  return Responder().Exchange(std::move(aResponder));
}
