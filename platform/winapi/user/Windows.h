#pragma once
// Windows: one table of window handles for the whole process, each window with the window
// procedure of its class, its place, size, styles, title and visibility. A child's rectangle is
// in its parent's client coordinates, a top-level window's on the screen; the client area is
// the window's rectangle less the frame its styles give it (AdjustWindowRectEx of user/Metrics.h).
// Messages and their queue: user/MessageQueue.h.
#include <cstdint>

#include "platform/winapi/gdi/Gdi.h"
#include "platform/winapi/user/MessageQueue.h"
#include "platform/winapi/user/Messages.h"

struct HMENU__;
using HMENU = HMENU__*;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
using ATOM = WORD;
using LONG_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using WNDPROC = LRESULT (*)(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam);

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// Extended styles.
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
constexpr DWORD WS_EX_STATICEDGE = 0x00020000;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
constexpr DWORD WS_EX_LAYERED = 0x00080000;
// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_PARENTDC = 0x0080;

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;  // a brush, or a system colour index + 1
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
};

// What WM_CREATE carries in its LParam.
struct CREATESTRUCTW {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
};

// Class names compare without regard to letter case.
ATOM RegisterClassW(const WNDCLASSW* aWndClass);
BOOL UnregisterClassW(LPCWSTR aClassName, HINSTANCE aInstance);

// Creates a window of a registered class and sends it WM_CREATE, then shows it when WS_VISIBLE
// is in aStyle; a window whose WM_CREATE answers -1 is destroyed again and nil is answered.
// A child's aMenu is its identifier. CW_USEDEFAULT places a top-level window at 0, 0 and gives
// it 640 × 480.
HWND CreateWindowExW(DWORD aExStyle, LPCWSTR aClassName, LPCWSTR aWindowName, DWORD aStyle, int aX, int aY,
                     int aWidth, int aHeight, HWND aParent, HMENU aMenu, HINSTANCE aInstance, void* aParam);
// Sends WM_DESTROY, destroys the child and owned windows, sends WM_NCDESTROY; the handle is
// then invalid for good (handles are not reused) and messages posted to it are dropped.
BOOL DestroyWindow(HWND aWnd);
BOOL IsWindow(HWND aWnd);
// A child's parent or a top-level window's owner.
HWND GetParent(HWND aWnd);
BOOL IsChild(HWND aParent, HWND aWnd);
constexpr UINT GA_PARENT = 1;
constexpr UINT GA_ROOT = 2;
HWND GetAncestor(HWND aWnd, UINT aFlags);

constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_STYLE = -16;
constexpr int GWLP_ID = -12;
constexpr int GWLP_HWNDPARENT = -8;
constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_USERDATA = -21;
LONG_PTR GetWindowLongPtrW(HWND aWnd, int aIndex);
// Answers the previous value. Styles take effect at the next SetWindowPos with SWP_FRAMECHANGED,
// except WS_VISIBLE and WS_DISABLED, which are left to ShowWindow and EnableWindow.
LONG_PTR SetWindowLongPtrW(HWND aWnd, int aIndex, LONG_PTR aNewLong);

// Place and size.
struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
};
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
// Moves, sizes, orders, shows or hides aWnd; a change of place or size sends
// WM_WINDOWPOSCHANGED, which DefWindowProcW turns into WM_MOVE and WM_SIZE. Edges that would
// pass the 32-bit range stop at its end (a window moved there keeps what of its size fits); so
// do mapped points and client areas.
BOOL SetWindowPos(HWND aWnd, HWND aInsertAfter, int aX, int aY, int aWidth, int aHeight, UINT aFlags);
BOOL MoveWindow(HWND aWnd, int aX, int aY, int aWidth, int aHeight, BOOL aRepaint);
BOOL BringWindowToTop(HWND aWnd);
// On the screen, frame included.
BOOL GetWindowRect(HWND aWnd, RECT* aRect);
// In client coordinates: left and top are 0.
BOOL GetClientRect(HWND aWnd, RECT* aRect);
BOOL ScreenToClient(HWND aWnd, POINT* aPoint);
BOOL ClientToScreen(HWND aWnd, POINT* aPoint);
// Converts aCount points from aFrom's client coordinates to aTo's (nil: the screen); answers the
// horizontal offset in its low word and the vertical one in its high word.
int MapWindowPoints(HWND aFrom, HWND aTo, POINT* aPoints, UINT aCount);

// Visibility.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;
constexpr int SW_FORCEMINIMIZE = 11;
// Answers whether the window was visible before; a command outside SW_HIDE .. SW_FORCEMINIMIZE
// fails with ERROR_INVALID_PARAMETER. The minimising commands minimise, SW_SHOWNORMAL,
// SW_SHOWNOACTIVATE, SW_RESTORE and SW_SHOWDEFAULT restore, SW_SHOWMAXIMIZED maximises; the
// others keep the window as it is. Showing a top-level window activates it, except with
// SW_SHOWNA, SW_SHOWNOACTIVATE and the minimising commands.
BOOL ShowWindow(HWND aWnd, int aCmdShow);
BOOL IsWindowVisible(HWND aWnd);
BOOL IsIconic(HWND aWnd);
BOOL IsZoomed(HWND aWnd);
// Answers whether the window was disabled before; sends WM_ENABLE on a change.
BOOL EnableWindow(HWND aWnd, BOOL aEnable);
BOOL IsWindowEnabled(HWND aWnd);

// Titles.
BOOL SetWindowTextW(HWND aWnd, LPCWSTR aString);
// Copies at most aMaxCount - 1 units and a NUL; answers the units copied.
int GetWindowTextW(HWND aWnd, LPWSTR aString, int aMaxCount);
int GetWindowTextLengthW(HWND aWnd);

// Finding windows. A nil class or title matches any; class names ignore letter case, titles not.
HWND FindWindowW(LPCWSTR aClassName, LPCWSTR aWindowName);
using WNDENUMPROC = BOOL (*)(HWND aWnd, LPARAM aLParam);
// The top-level windows, top first, until aEnumFunc answers FALSE.
BOOL EnumWindows(WNDENUMPROC aEnumFunc, LPARAM aLParam);
// The descendants of aParent: each child, top first, followed by its own descendants.
BOOL EnumChildWindows(HWND aParent, WNDENUMPROC aEnumFunc, LPARAM aLParam);
// The deepest visible, enabled window at a point on the screen, nil for none.
HWND WindowFromPoint(POINT aPoint);
// The thread that made the window (0 for one that is not a window); the process's identifier into
// aProcessId when given.
DWORD GetWindowThreadProcessId(HWND aWnd, DWORD* aProcessId);


LRESULT DefWindowProcW(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam);
