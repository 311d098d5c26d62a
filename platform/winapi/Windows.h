#pragma once
// Windows and their messages: one table of window handles for the whole process, each window
// with the window procedure of its class. Sent messages are delivered at once, on the caller's
// thread; posted ones wait in the queue of the window's thread until that thread takes them.
// A window keeps its style and its rectangle: a child's (WS_CHILD) in its parent's client
// coordinates, any other window's on the screen; a window has no frame, so its client area is
// its whole rectangle. Titles are not kept: nothing is drawn here.
#include "platform/winapi/WinTypes.h"
#include "platform/winapi/gdi/Rects.h"

struct HMENU__;
using HMENU = HMENU__*;
using ATOM = WORD;
using LONG_PTR = intptr_t;
using WNDPROC = LRESULT (*)(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam);

constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_USER = 0x0400;

// WM_SYSCOMMAND's WParam (its low four bits are the system's own).
constexpr WPARAM SC_MAXIMIZE = 0xF030;

constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_POPUP = 0x80000000;

struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HANDLE hIcon;
  HANDLE hCursor;
  HANDLE hbrBackground;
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

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Class names compare without regard to letter case.
ATOM RegisterClassW(const WNDCLASSW* aWndClass);
BOOL UnregisterClassW(LPCWSTR aClassName, HINSTANCE aInstance);

// Creates a window of a registered class and sends it WM_CREATE; a window whose WM_CREATE
// answers -1 is destroyed again and nil is answered.
HWND CreateWindowExW(DWORD aExStyle, LPCWSTR aClassName, LPCWSTR aWindowName, DWORD aStyle, int aX, int aY,
                     int aWidth, int aHeight, HWND aParent, HMENU aMenu, HINSTANCE aInstance, void* aParam);
// Sends WM_DESTROY, destroys the child windows, sends WM_NCDESTROY; the handle is then invalid
// for good (handles are not reused) and messages posted to it are dropped.
BOOL DestroyWindow(HWND aWnd);
BOOL IsWindow(HWND aWnd);
HWND GetParent(HWND aWnd);
// The thread that created aWnd (0 for an invalid window); *aProcessId (may be nil) := this process.
DWORD GetWindowThreadProcessId(HWND aWnd, DWORD* aProcessId);

constexpr int GWLP_WNDPROC = -4;
constexpr int GWL_STYLE = -16;
constexpr int GWLP_USERDATA = -21;
LONG_PTR GetWindowLongPtrW(HWND aWnd, int aIndex);
// Answers the previous value.
LONG_PTR SetWindowLongPtrW(HWND aWnd, int aIndex, LONG_PTR aNewLong);

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;

// Moves and sizes a window; the order of windows is not kept.
BOOL SetWindowPos(HWND aWnd, HWND aInsertAfter, int aX, int aY, int aWidth, int aHeight, UINT aFlags);
// On the screen.
BOOL GetWindowRect(HWND aWnd, RECT* aRect);
BOOL ClientToScreen(HWND aWnd, POINT* aPoint);
BOOL ScreenToClient(HWND aWnd, POINT* aPoint);

// SC_MAXIMIZE shows the window maximised (ShowWindow); everything else answers 0.
LRESULT DefWindowProcW(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam);

LRESULT SendMessageW(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam);
// A nil window posts to the calling thread itself.
BOOL PostMessageW(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam);

constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;
// The calling thread's first queued message for aWnd (nil: any) within aMsgFilterMin..Max
// (both 0: any).
BOOL PeekMessageW(MSG* aMsg, HWND aWnd, UINT aMsgFilterMin, UINT aMsgFilterMax, UINT aRemoveMsg);
LRESULT DispatchMessageW(const MSG* aMsg);
