// The default handling of window messages (declared in user/Windows.h).
#include <algorithm>

#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/user/ControlFaces.h"
#include "platform/winapi/user/Cursors.h"
#include "platform/winapi/user/Metrics.h"
#include "platform/winapi/user/SysColors.h"
#include "platform/winapi/user/WindowPaint.h"
#include "platform/winapi/user/WindowTable.h"

namespace {

constexpr LRESULT MA_ACTIVATE = 1;

TWindowClass ClassOf(HWND aWnd) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const TWindow* window = table.Find(aWnd);
  return window ? window->cls : TWindowClass{};
}

// A class's background: a brush, or a system colour index + 1.
HBRUSH BackgroundBrush(HBRUSH aBackground) {
  const auto value = reinterpret_cast<uintptr_t>(aBackground);
  if (value > 0 && value <= COLOR_MENUBAR + 1) return GetSysColorBrush(static_cast<int>(value - 1));
  return aBackground;
}

LRESULT SetClassCursor(HWND aWnd, WPARAM aWParam, LPARAM aLParam) {
  if (const HWND parent = GetAncestor(aWnd, GA_PARENT))
    if (SendMessageW(parent, WM_SETCURSOR, aWParam, aLParam)) return TRUE;
  if (LOWORD(static_cast<uintptr_t>(aLParam)) != HTCLIENT) return FALSE;
  const HCURSOR cursor = ClassOf(aWnd).cursor;
  SetCursor(cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW));
  return TRUE;
}

LRESULT EraseBackground(HWND aWnd, HDC aDc) {
  const HBRUSH brush = BackgroundBrush(ClassOf(aWnd).background);
  if (!brush) return 0;
  RECT client;
  GetClientRect(aWnd, &client);
  FillRect(aDc, &client, brush);
  return 1;
}

// A child's border and edges, from the outside in; a top-level window's frame is the display's.
void PaintFrame(HWND aWnd) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(aWnd, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(aWnd, GWL_EXSTYLE));
  if (!(style & WS_CHILD)) return;
  HDC dc = GetWindowDC(aWnd);
  RECT bounds;
  GetWindowRect(aWnd, &bounds);
  const SIZE extent = SaturatedExtent(bounds);
  RECT rect{0, 0, extent.cx, extent.cy};
  if (style & (WS_THICKFRAME | WS_DLGFRAME)) {
    DrawEdge(dc, &rect, EDGE_RAISED, BF_RECT | BF_ADJUST);
    const int width = GetSystemMetrics((style & WS_THICKFRAME) ? SM_CXSIZEFRAME : SM_CXFIXEDFRAME);
    for (int i = 2; i < width; ++i) {
      FrameRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
      InflateRect(&rect, -1, -1);
    }
  } else if (style & WS_BORDER) {
    FrameRect(dc, &rect, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&rect, -1, -1);
  }
  if (exStyle & WS_EX_STATICEDGE) DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  if (exStyle & WS_EX_CLIENTEDGE) DrawEdge(dc, &rect, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  ReleaseDC(aWnd, dc);
}

void SendSizeAndMove(HWND aWnd, const WINDOWPOS& aPos) {
  RECT client;
  GetClientRect(aWnd, &client);
  if (!(aPos.flags & SWP_NOMOVE)) {
    POINT origin{0, 0};
    ClientToScreen(aWnd, &origin);
    if (const HWND parent = GetAncestor(aWnd, GA_PARENT)) ScreenToClient(parent, &origin);
    SendMessageW(aWnd, WM_MOVE, 0, PointToLParam(origin.x, origin.y));
  }
  if (!(aPos.flags & SWP_NOSIZE) || (aPos.flags & SWP_FRAMECHANGED)) {
    const WPARAM kind = IsZoomed(aWnd) ? SIZE_MAXIMIZED : IsIconic(aWnd) ? SIZE_MINIMIZED : SIZE_RESTORED;
    SendMessageW(aWnd, WM_SIZE, kind,
                 MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
  }
}

LRESULT SystemCommand(HWND aWnd, WPARAM aCommand) {
  switch (aCommand & 0xFFF0) {
    case SC_CLOSE: SendMessageW(aWnd, WM_CLOSE, 0, 0); break;
    case SC_MAXIMIZE: ShowWindow(aWnd, SW_MAXIMIZE); break;
    case SC_MINIMIZE: ShowWindow(aWnd, SW_MINIMIZE); break;
    case SC_RESTORE: ShowWindow(aWnd, SW_RESTORE); break;
  }
  return 0;
}

// The client area, the background and the children into the DC of WM_PRINT, as the flags ask.
void Print(HWND aWnd, HDC aDc, LPARAM aFlags) {
  if ((aFlags & PRF_CHECKVISIBLE) && !IsWindowVisible(aWnd)) return;
  if (aFlags & PRF_ERASEBKGND) SendMessageW(aWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(aDc), 0);
  if (aFlags & PRF_CLIENT) SendMessageW(aWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(aDc), aFlags);
  if (!(aFlags & PRF_CHILDREN)) return;
  auto& table = TWindowTable::Instance();
  std::vector<HWND> children;
  {
    std::lock_guard guard(table.lock);
    children = table.Children(aWnd);
  }
  for (HWND child : children) {
    if (!IsWindowVisible(child)) continue;
    POINT origin{0, 0};
    MapWindowPoints(child, aWnd, &origin, 1);
    const int saved = SaveDC(aDc);
    OffsetViewportOrgEx(aDc, origin.x, origin.y, nullptr);
    RECT client;
    GetClientRect(child, &client);
    IntersectClipRect(aDc, 0, 0, client.right, client.bottom);
    SendMessageW(child, WM_PRINT, reinterpret_cast<WPARAM>(aDc), aFlags & ~PRF_CHECKVISIBLE);
    RestoreDC(aDc, saved);
  }
}

}  // namespace

LRESULT DefWindowProcW(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
  switch (aMsg) {
    case WM_CLOSE: DestroyWindow(aWnd); return 0;
    case WM_SYSCOMMAND: return SystemCommand(aWnd, aWParam);
    case WM_SYSKEYDOWN:
      if (aWParam == VK_F4 && (aLParam & KF_ALTDOWN_BIT))
        SendMessageW(GetAncestor(aWnd, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_SETCURSOR: return SetClassCursor(aWnd, aWParam, aLParam);
    case WM_ERASEBKGND: return EraseBackground(aWnd, reinterpret_cast<HDC>(aWParam));
    case WM_PAINT: {
      PAINTSTRUCT paint;
      if (BeginPaint(aWnd, &paint)) EndPaint(aWnd, &paint);
      return 0;
    }
    case WM_NCPAINT: PaintFrame(aWnd); return 0;
    case WM_PRINT: Print(aWnd, reinterpret_cast<HDC>(aWParam), aLParam); return 0;
    case WM_WINDOWPOSCHANGED: SendSizeAndMove(aWnd, *reinterpret_cast<const WINDOWPOS*>(aLParam)); return 0;
    case WM_GETTEXT: return GetWindowTextW(aWnd, reinterpret_cast<LPWSTR>(aLParam), static_cast<int>(aWParam));
    case WM_GETTEXTLENGTH: return GetWindowTextLengthW(aWnd);
    case WM_SETTEXT: return SetWindowTextW(aWnd, reinterpret_cast<LPCWSTR>(aLParam));
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      const auto dc = reinterpret_cast<HDC>(aWParam);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_MOUSEACTIVATE: return MA_ACTIVATE;
    case WM_NCHITTEST: return HTCLIENT;
    default: return 0;
  }
}
