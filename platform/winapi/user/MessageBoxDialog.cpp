/*
 * Builds a message box from a window with a text and a row of buttons, then runs its own message
 * loop until an answer is recorded. RunMessageBoxDialog owns the TBox state; CreateBox ties it to
 * the window, and both BoxProc and DialogKey write the answer into it. Mouse clicks arrive as
 * WM_COMMAND, while keys are caught in the loop before dispatch. The owner is disabled for the
 * duration, which is what makes the box modal.
 */
#include "platform/winapi/user/MessageBoxDialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/gdi/Text.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/Input.h"
#include "platform/winapi/user/MessageBox.h"
#include "platform/winapi/user/Metrics.h"
#include "platform/winapi/user/Monitors.h"
#include "platform/winapi/user/SysColors.h"
#include "platform/winapi/user/SystemControls.h"

namespace {

constexpr char16_t kClassName[] = u"ZkMessageBox";
constexpr int kMargin = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
// Width in pixels at which the text is wrapped.
constexpr int kTextWidth = 400;

const char16_t* LabelOf(int aId) {
  switch (aId) {
    case IDOK: return u"OK";
    case IDCANCEL: return u"Cancel";
    case IDABORT: return u"&Abort";
    case IDRETRY: return u"&Retry";
    case IDIGNORE: return u"&Ignore";
    case IDYES: return u"&Yes";
    case IDNO: return u"&No";
    case IDTRYAGAIN: return u"&Try Again";
    case IDCONTINUE: return u"&Continue";
  }
  return u"";
}

// The letter after the "&" of a label, upper case; 0 for none.
WORD AcceleratorOf(int aId) {
  // "&Try Again" gives T; "OK" has no "&" and gives 0. Upper case matters because letter keys
  // arrive in WM_KEYDOWN as upper-case codes.
  const std::u16string_view label = LabelOf(aId);
  const size_t amp = label.find(u'&');
  if (amp == std::u16string_view::npos || amp + 1 >= label.size()) return 0;
  const char16_t c = label[amp + 1];
  return static_cast<WORD>(c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c);
}

// Lives on the stack of RunMessageBoxDialog, and the window holds a bare pointer to it, so the
// window must be destroyed before that function returns.
struct TBox {
  UINT type;
  std::vector<HWND> buttons;
  int answer = 0;
  // Ends the message loop, whatever the value of answer.
  bool answered = false;
};

// Null until CreateBox has stored the pointer, so messages sent during the window's creation find
// no state.
TBox* BoxOf(HWND aWnd) { return reinterpret_cast<TBox*>(GetWindowLongPtrW(aWnd, GWLP_USERDATA)); }

void Answer(TBox& aBox, int aId) {
  aBox.answer = aId;
  aBox.answered = true;
}

// Only records answers; the window itself is destroyed by RunMessageBoxDialog once its loop has
// ended.
LRESULT BoxProc(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
  TBox* box = BoxOf(aWnd);
  switch (aMsg) {
    case WM_COMMAND:
      // The low word is the control's id, which CreateBox made equal to the button's answer.
      if (box && HIWORD(aWParam) == BN_CLICKED) Answer(*box, LOWORD(aWParam));
      return 0;
    case WM_CLOSE:
      if (box)
        if (const int cancel = MessageBoxCancelAnswer(box->type)) Answer(*box, cancel);
      // Returning here keeps DefWindowProcW from destroying the window, also when the box has no
      // cancel answer and must stay open.
      return 0;
    default: return DefWindowProcW(aWnd, aMsg, aWParam, aLParam);
  }
}

void RegisterBoxClass() {
  // A static initialiser runs once even if several threads open their first box together.
  static const bool registered = [] {
    RegisterSystemControls();
    WNDCLASSW cls{};
    cls.lpfnWndProc = &BoxProc;
    // A class brush may be a system colour index plus one, so that index 0 differs from no brush.
    cls.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
    cls.lpszClassName = kClassName;
    RegisterClassW(&cls);
    return true;
  }();
  (void)registered;
}

// The text's extent in the default GUI font, broken into lines no wider than kTextWidth.
SIZE TextExtent(std::u16string_view aText) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  RECT rect{0, 0, kTextWidth, 0};
  // DrawTextW with a length of -1 needs a terminating zero, which a string view does not promise.
  const std::u16string text(aText);
  DrawTextW(dc, text.c_str(), -1, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  // The old font goes back in before the context is deleted, so the stock font is not left
  // selected in it.
  SelectObject(dc, font);
  DeleteDC(dc);
  return SIZE{rect.right, rect.bottom};
}

RECT PrimaryWorkArea() {
  MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
  GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
  return info.rcWork;
}

// Where the box stands: centred on its owner, else on the primary monitor's work area.
POINT CentreFor(HWND aOwner, SIZE aSize) {
  RECT around = PrimaryWorkArea();
  if (aOwner) GetWindowRect(aOwner, &around);
  // An owner from 100 to 900 and a box 300 wide give 100 + (800 - 300) / 2 = 350. A box wider than
  // its owner sticks out evenly on both sides; the 64-bit difference cannot overflow.
  return POINT{SaturatedSum(around.left, (int64_t{around.right} - around.left - aSize.cx) / 2),
               SaturatedSum(around.top, (int64_t{around.bottom} - around.top - aSize.cy) / 2)};
}

// Sizes are worked out from the inside: text, then client area, then frame. Answers null if the
// window cannot be created.
HWND CreateBox(HWND aOwner, std::u16string_view aText, std::u16string_view aCaption, TBox& aBox) {
  const std::vector<int> ids = MessageBoxButtons(aBox.type);
  constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  RECT frame{0, 0, 0, 0};
  // Growing an empty rectangle yields the thickness of the frame alone, needed to know how much
  // room the text has.
  AdjustWindowRectEx(&frame, kStyle, FALSE, WS_EX_DLGMODALFRAME);
  // A text too large for the work area is cut where the box reaches its edges.
  const RECT work = PrimaryWorkArea();
  SIZE text = TextExtent(aText);
  // Limits an extent to the room there is, and to 0 when the room is negative.
  const auto fit = [](int64_t aRoom, LONG aExtent) { return static_cast<LONG>(std::clamp<int64_t>(aRoom, 0, aExtent)); };
  text.cx = fit(int64_t{work.right} - work.left - (frame.right - frame.left) - 2 * kMargin, text.cx);
  text.cy = fit(int64_t{work.bottom} - work.top - (frame.bottom - frame.top) - 3 * kMargin - kButtonHeight, text.cy);
  // The last button has no gap after it: three buttons take 3 * 81 - 6 = 237 pixels.
  const int buttonsWidth = static_cast<int>(ids.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
  const int clientWidth = std::max<int>(text.cx, buttonsWidth) + 2 * kMargin;
  const int clientHeight = kMargin + text.cy + kMargin + kButtonHeight + kMargin;
  frame = RECT{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, kStyle, FALSE, WS_EX_DLGMODALFRAME);
  const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
  const POINT at = CentreFor(aOwner, size);
  const std::u16string caption(aCaption);
  HWND box = CreateWindowExW(WS_EX_DLGMODALFRAME, kClassName, caption.c_str(), kStyle, at.x, at.y, size.cx, size.cy,
                             aOwner, nullptr, nullptr, nullptr);
  if (!box) return nullptr;
  // Stored before the buttons exist, so any click finds its state.
  SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&aBox));
  const std::u16string body(aText);
  // SS_NOPREFIX matches DT_NOPREFIX in TextExtent: an "&" in the text is shown as it was measured.
  CreateWindowExW(0, u"Static", body.c_str(), WS_CHILD | WS_VISIBLE | SS_NOPREFIX, kMargin, kMargin, text.cx, text.cy,
                  box, nullptr, nullptr, nullptr);
  const int defaultId = MessageBoxDefaultAnswer(aBox.type);
  // The row ends at the right margin: in a client area 424 wide, two buttons (156) start at 424 -
  // 12 - 156 = 256.
  int x = clientWidth - kMargin - buttonsWidth;
  for (int id : ids) {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (id == defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    // For a child window the menu argument is its id, which comes back in WM_COMMAND and through
    // GWLP_ID.
    aBox.buttons.push_back(CreateWindowExW(0, u"Button", LabelOf(id), style, x, clientHeight - kMargin - kButtonHeight,
                                           kButtonWidth, kButtonHeight, box,
                                           reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr));
    x += kButtonWidth + kButtonGap;
  }
  return box;
}

// Goes through the button's own click, so a key press reaches BoxProc by the same WM_COMMAND as
// the mouse.
void Press(HWND aButton) { SendMessageW(aButton, BM_CLICK, 0, 0); }

// Moves the focus, and the default look with it, to the button aStep places on.
void FocusBy(TBox& aBox, int aStep) {
  const auto& buttons = aBox.buttons;
  const auto at = std::find(buttons.begin(), buttons.end(), GetFocus());
  const auto count = static_cast<int>(buttons.size());
  // When no button has the focus, the step counts from the first one.
  const int index = at == buttons.end() ? 0 : static_cast<int>(at - buttons.begin());
  // Adding count before the second remainder handles steps to the left: index 0 and step -1 of 3
  // give -1, then 2, the last button.
  const HWND next = buttons[static_cast<size_t>(((index + aStep) % count + count) % count)];
  for (HWND button : buttons)
    SendMessageW(button, BM_SETSTYLE, button == next ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  SetFocus(next);
}

// The box's own keys; answers whether aMsg was one.
bool DialogKey(HWND aBox, TBox& aState, const MSG& aMsg) {
  // Keys for the thread's other windows pass on to normal dispatch.
  if (aMsg.message != WM_KEYDOWN || (aMsg.hwnd != aBox && !IsChild(aBox, aMsg.hwnd))) return false;
  const auto key = static_cast<WORD>(aMsg.wParam);
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  const auto focused = std::find(aState.buttons.begin(), aState.buttons.end(), GetFocus());
  switch (key) {
    case VK_RETURN: {
      if (focused != aState.buttons.end()) {
        Press(*focused);
      } else {
        // With the focus outside the buttons, Enter records the default answer directly.
        Answer(aState, MessageBoxDefaultAnswer(aState.type));
      }
      return true;
    }
    case VK_ESCAPE:
      // Esc is used up even when the box has no cancel answer.
      if (const int cancel = MessageBoxCancelAnswer(aState.type)) Answer(aState, cancel);
      return true;
    case VK_TAB: FocusBy(aState, shift ? -1 : 1); return true;
    case VK_RIGHT:
    case VK_DOWN: FocusBy(aState, 1); return true;
    case VK_LEFT:
    case VK_UP: FocusBy(aState, -1); return true;
  }
  // Letters work without Alt; a key that matches nothing, such as Space, is left to the focused
  // button.
  for (HWND button : aState.buttons)
    if (key == AcceleratorOf(static_cast<int>(GetWindowLongPtrW(button, GWLP_ID)))) {
      Press(button);
      return true;
    }
  return false;
}

}  // namespace

int RunMessageBoxDialog(HWND aOwner, std::u16string_view aText, std::u16string_view aCaption, UINT aType) {
  RegisterBoxClass();
  // The top-level window is the one disabled, since aOwner may be a child and its siblings must
  // not take input either.
  const HWND owner = aOwner ? GetAncestor(aOwner, GA_ROOT) : nullptr;
  TBox state{aType, {}};
  HWND box = CreateBox(owner, aText, aCaption, state);
  if (!box) return 0;
  // EnableWindow answers whether the window was disabled before. An owner that already was,
  // perhaps by an outer box, is not enabled at the end.
  const bool ownerWasEnabled = owner && !EnableWindow(owner, FALSE);
  ShowWindow(box, SW_SHOW);
  const int defaultId = MessageBoxDefaultAnswer(aType);
  for (HWND button : state.buttons)
    if (GetWindowLongPtrW(button, GWLP_ID) == defaultId) SetFocus(button);
  MSG msg{};
  bool quit = false;
  while (!state.answered) {
    // Takes messages for all windows of the thread, so the others keep working; 0 means WM_QUIT
    // came.
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      quit = true;
      break;
    }
    if (DialogKey(box, state, msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The owner is enabled before the box goes, so that it can take the activation back.
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  DestroyWindow(box);
  // The owner may have been destroyed while the loop ran.
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  // This loop consumed the quit message, so it is posted again with its exit code for the loop
  // outside; the box then answers 0.
  if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
  return quit ? 0 : state.answer;
}
