#pragma once
// Input: the mouse and the keys as the display reports them, turned into messages. A mouse
// message goes to the capturing window, else to the deepest visible, enabled window under the
// mouse, after WM_SETCURSOR (when nothing captures) and, for a press, after its top-level window
// was activated; key messages go to the focus window (WM_SYSKEYDOWN and WM_SYSKEYUP while Alt is
// held, and for F10). Input for a disabled window is dropped. The display's close button posts
// WM_SYSCOMMAND with SC_CLOSE; the display's keyboard focus coming to a window activates it, and
// leaving the active window deactivates it.
#include "platform/winapi/user/Windows.h"

// High bit: the key (or mouse button) was down when the input message last taken from the queue
// came; low bit: it is toggled (Caps Lock).
SHORT GetKeyState(int aVirtKey);
// High bit: the key is down as the display last reported it.
SHORT GetAsyncKeyState(int aVirtKey);
// Where the display last reported the mouse, on the screen.
BOOL GetCursorPos(POINT* aPoint);

constexpr DWORD TME_HOVER = 0x00000001;
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_NONCLIENT = 0x00000010;
constexpr DWORD TME_QUERY = 0x40000000;
constexpr DWORD TME_CANCEL = 0x80000000;
constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;
struct TRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
};
// One tracking for each thread, over one window. With TME_LEAVE the window gets one WM_MOUSELEAVE
// when the mouse leaves it (at once when it is not over it), which ends the tracking; TME_CANCEL
// ends the kinds named; TME_QUERY fills aEventTrack with the tracking in place. Hover and
// non-client tracking are kept and send nothing.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* aEventTrack);
// The common controls' name of the same.
BOOL _TrackMouseEvent(TRACKMOUSEEVENT* aEventTrack);
