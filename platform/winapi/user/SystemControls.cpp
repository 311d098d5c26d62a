#include "platform/winapi/user/SystemControls.h"

#include <string>

#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/gdi/Text.h"
#include "platform/winapi/user/ControlFaces.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/SysColors.h"
#include "platform/winapi/user/WindowPaint.h"

namespace {

// A button's state, in its user data.
constexpr LONG_PTR kPushed = 1;    // drawn pressed
constexpr LONG_PTR kTracking = 2;  // the mouse or Space holds it

LONG_PTR StateOf(HWND aWnd) { return GetWindowLongPtrW(aWnd, GWLP_USERDATA); }

void SetState(HWND aWnd, LONG_PTR aState) {
  if (SetWindowLongPtrW(aWnd, GWLP_USERDATA, aState) != aState) InvalidateRect(aWnd, nullptr, FALSE);
}

std::u16string TitleOf(HWND aWnd) {
  std::u16string title(static_cast<size_t>(GetWindowTextLengthW(aWnd)) + 1, u'\0');
  title.resize(static_cast<size_t>(GetWindowTextW(aWnd, title.data(), static_cast<int>(title.size()))));
  return title;
}

void Click(HWND aWnd) {
  if (const HWND parent = GetParent(aWnd))
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetWindowLongPtrW(aWnd, GWLP_ID)), BN_CLICKED),
                 reinterpret_cast<LPARAM>(aWnd));
}

void PaintButton(HWND aWnd) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(aWnd, &paint);
  RECT face;
  GetClientRect(aWnd, &face);
  const bool focused = GetFocus() == aWnd;
  const bool isDefault = (GetWindowLongPtrW(aWnd, GWL_STYLE) & BS_DEFPUSHBUTTON) != 0;
  if (focused || isDefault) {
    FrameRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&face, -1, -1);
  }
  const bool pushed = (StateOf(aWnd) & kPushed) != 0;
  DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  RECT text = face;
  if (pushed) OffsetRect(&text, 1, 1);
  const std::u16string title = TitleOf(aWnd);
  DrawTextW(dc, title.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, font);
  if (focused) {
    InflateRect(&face, -3, -3);
    DrawFocusRect(dc, &face);
  }
  EndPaint(aWnd, &paint);
}

bool Inside(HWND aWnd, LPARAM aPoint) {
  RECT client;
  GetClientRect(aWnd, &client);
  return PtInRect(&client, POINT{GET_X_LPARAM(aPoint), GET_Y_LPARAM(aPoint)}) != FALSE;
}

LRESULT ButtonProc(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
  switch (aMsg) {
    case WM_PAINT: PaintButton(aWnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
      SetFocus(aWnd);
      SetCapture(aWnd);
      SetState(aWnd, kPushed | kTracking);
      return 0;
    case WM_MOUSEMOVE:
      if (StateOf(aWnd) & kTracking) SetState(aWnd, kTracking | (Inside(aWnd, aLParam) ? kPushed : 0));
      return 0;
    case WM_LBUTTONUP:
      if (!(StateOf(aWnd) & kTracking)) return 0;
      SetState(aWnd, 0);
      ReleaseCapture();
      if (Inside(aWnd, aLParam)) Click(aWnd);
      return 0;
    case WM_KEYDOWN:
      if (aWParam == VK_SPACE) SetState(aWnd, kPushed | kTracking);
      return 0;
    case WM_KEYUP:
      if (aWParam != VK_SPACE || !(StateOf(aWnd) & kTracking)) return 0;
      SetState(aWnd, 0);
      Click(aWnd);
      return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(aLParam) != aWnd && GetCapture() != aWnd) SetState(aWnd, 0);
      return 0;
    case WM_KILLFOCUS:
      SetState(aWnd, 0);
      InvalidateRect(aWnd, nullptr, FALSE);
      return 0;
    case WM_SETFOCUS: InvalidateRect(aWnd, nullptr, FALSE); return 0;
    case BM_CLICK: Click(aWnd); return 0;
    case BM_SETSTYLE: {
      const auto style = static_cast<DWORD>(GetWindowLongPtrW(aWnd, GWL_STYLE));
      SetWindowLongPtrW(aWnd, GWL_STYLE, static_cast<LONG_PTR>((style & ~0xFu) | (aWParam & 0xF)));
      if (aLParam) InvalidateRect(aWnd, nullptr, FALSE);
      return 0;
    }
    default: return DefWindowProcW(aWnd, aMsg, aWParam, aLParam);
  }
}

void PaintStatic(HWND aWnd) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(aWnd, &paint);
  RECT client;
  GetClientRect(aWnd, &client);
  const HWND parent = GetParent(aWnd);
  auto brush = reinterpret_cast<HBRUSH>(SendMessageW(parent ? parent : aWnd, WM_CTLCOLORSTATIC,
                                                     reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(aWnd)));
  if (brush) FillRect(dc, &client, brush);
  HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  const bool noPrefix = (GetWindowLongPtrW(aWnd, GWL_STYLE) & SS_NOPREFIX) != 0;
  const std::u16string title = TitleOf(aWnd);
  DrawTextW(dc, title.c_str(), -1, &client, DT_WORDBREAK | (noPrefix ? DT_NOPREFIX : 0));
  SelectObject(dc, font);
  EndPaint(aWnd, &paint);
}

LRESULT StaticProc(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
  switch (aMsg) {
    case WM_PAINT: PaintStatic(aWnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcW(aWnd, aMsg, aWParam, aLParam);
      InvalidateRect(aWnd, nullptr, TRUE);
      return result;
    }
    default: return DefWindowProcW(aWnd, aMsg, aWParam, aLParam);
  }
}

}  // namespace

void RegisterSystemControls() {
  static const bool registered = [] {
    for (const auto& [name, proc] : {std::pair{u"Button", &ButtonProc}, std::pair{u"Static", &StaticProc}}) {
      WNDCLASSW cls{};
      cls.lpfnWndProc = proc;
      cls.lpszClassName = name;
      RegisterClassW(&cls);
    }
    return true;
  }();
  (void)registered;
}
