/*
 * Defines the message record that the queue stores and procedures receive piecewise, with the
 * numbers that identify messages and the flags they carry. The helpers at the end pack two 16-bit
 * halves into an LParam and take them out again, with sign for coordinates. The values follow the
 * Win32 interface, so changing one breaks code that relies on the standard numbers.
 */
#pragma once
// Window message numbers and the values they carry.
#include "platform/winapi/core/WinTypes.h"
#include "platform/winapi/gdi/Rects.h"

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
// Made by PeekMessageW from the thread's stored quit code, which travels in the WParam;
// GetMessageW answers FALSE for it, which ends a message loop.
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
// The WParam is the timer's id; a nonzero LParam is a procedure that DispatchMessageW calls in
// place of the window's.
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_MOUSEHOVER = 0x02A1;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_PRINTCLIENT = 0x0318;
constexpr UINT WM_THEMECHANGED = 0x031A;
// Numbers from here up to 0x7FFF are for a window class's private messages, so system messages
// stay below.
constexpr UINT WM_USER = 0x0400;

// WM_ACTIVATE's WParam.
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;

// WM_SIZE's WParam.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_SYSCOMMAND's WParam (its low four bits are the system's own).
constexpr WPARAM SC_SIZE = 0xF000;
// Mask the WParam with 0xFFF0 before comparing: 0xF012 becomes 0xF010, a move.
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_RESTORE = 0xF120;

// Hit-test codes (WM_NCHITTEST's answer, the low word of WM_SETCURSOR's LParam).
constexpr LRESULT HTERROR = -2;
constexpr LRESULT HTTRANSPARENT = -1;
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;

// Keys and buttons held, in the WParam of mouse messages.
constexpr WPARAM MK_LBUTTON = 0x0001;
// The bits combine: the left button with shift held gives 0x0001 | 0x0004 = 0x0005, so test single
// bits rather than equality.
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// Bits of a key message's LParam.
constexpr LPARAM KF_ALTDOWN_BIT = LPARAM(1) << 29;
constexpr LPARAM KF_REPEAT_BIT = LPARAM(1) << 30;
// The shift is done on an LPARAM, as a plain int of 32 bits would reach its sign bit here.
constexpr LPARAM KF_UP_BIT = LPARAM(1) << 31;

// WM_PRINTCLIENT's LParam.
constexpr LPARAM PRF_CHECKVISIBLE = 0x01;
// Flags to be combined: the client area with its background is 0x04 | 0x08 = 0x0C.
constexpr LPARAM PRF_NONCLIENT = 0x02;
constexpr LPARAM PRF_CLIENT = 0x04;
constexpr LPARAM PRF_ERASEBKGND = 0x08;
constexpr LPARAM PRF_CHILDREN = 0x10;

constexpr WORD LOWORD(uintptr_t aValue) { return static_cast<WORD>(aValue & 0xFFFF); }
// Takes bits 16 to 31 and drops what lies above them in a 64-bit value: 0x00020005 gives 2.
constexpr WORD HIWORD(uintptr_t aValue) { return static_cast<WORD>((aValue >> 16) & 0xFFFF); }
// The halves are joined as unsigned 32-bit values, so a high word of 0x8000 or more does not shift
// into a sign bit: low 5 and high 2 give 0x00020005.
constexpr LPARAM MAKELPARAM(WORD aLow, WORD aHigh) {
  return static_cast<LPARAM>(static_cast<DWORD>(aLow) | (static_cast<DWORD>(aHigh) << 16));
}
// The signed coordinates of a mouse message's LParam.
constexpr int GET_X_LPARAM(LPARAM aLParam) { return static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(aLParam))); }
// The cast to int16_t restores the sign: a high word of 0xFFF6 reads as -10, as happens left of or
// above the origin.
constexpr int GET_Y_LPARAM(LPARAM aLParam) { return static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(aLParam))); }
// The inverse of the two readers above for coordinates from -32768 to 32767; beyond that the upper
// bits are lost, so 40000 reads back as -25536.
constexpr LPARAM PointToLParam(int aX, int aY) {
  return MAKELPARAM(static_cast<WORD>(static_cast<int16_t>(aX)), static_cast<WORD>(static_cast<int16_t>(aY)));
}

// The queue code fills this record by position, so the order of the fields matters. The window is
// nil for WM_QUIT and for messages posted to a thread; time is a GetTickCount value in
// milliseconds.
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
