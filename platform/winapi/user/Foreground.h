#pragma once
// The keyboard focus, the active and foreground window and the mouse capture, one of each for
// the process. Activating a window sends WM_ACTIVATE to the window losing and the one gaining
// it and gives the focus to the gaining one unless one of its children has it; moving the focus
// sends WM_KILLFOCUS, then WM_SETFOCUS, each with the other window in WParam.
#include "platform/winapi/user/Windows.h"

// Answers the window that had the focus; a disabled window or one that is not a window does not
// take it (nil is answered). Nil takes the focus from every window.
HWND SetFocus(HWND aWnd);
HWND GetFocus();
// Activates aWnd's top-level window; answers the one active before.
HWND SetActiveWindow(HWND aWnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND aWnd);
HWND GetForegroundWindow();
// Mouse messages go to the capturing window wherever the mouse is; the window losing the
// capture gets WM_CAPTURECHANGED with the new one in LParam.
HWND SetCapture(HWND aWnd);
BOOL ReleaseCapture();
HWND GetCapture();
// One input state serves every thread: attaching answers TRUE and changes nothing.
BOOL AttachThreadInput(DWORD aIdAttach, DWORD aIdAttachTo, BOOL aAttach);
