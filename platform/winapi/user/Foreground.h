#pragma once
// The keyboard focus, the active and foreground window and the mouse capture, one of each for
// the process. Activating a window sends WM_ACTIVATE to the window losing and the one gaining
// it and gives the focus to the gaining one unless one of its children has it; moving the focus
// sends WM_KILLFOCUS, then WM_SETFOCUS, each with the other window in WParam. The foreground
// lock keeps another thread's foreground window in front; attached input lifts it. Also: the
// top window and layered-window attributes.
#include <functional>

#include "platform/winapi/user/Input.h"
#include "platform/winapi/user/Windows.h"

// Answers the window that had the focus; a disabled window or one that is not a window does not
// take it (nil is answered). Nil takes the focus from every window.
HWND SetFocus(HWND aWnd);
HWND GetFocus();
// Activates aWnd's top-level window, which becomes the foreground window; answers the one active
// before.
HWND SetActiveWindow(HWND aWnd);
HWND GetActiveWindow();
HWND GetForegroundWindow();
// Activates aWnd when the lock allows it to the calling thread: its time-out is 0, there is no
// foreground window, or that window's thread is the caller or shares its input.
BOOL SetForegroundWindow(HWND aWnd);
// Mouse messages go to the capturing window wherever the mouse is; the window losing the
// capture gets WM_CAPTURECHANGED with the new one in LParam.
HWND SetCapture(HWND aWnd);
BOOL ReleaseCapture();
HWND GetCapture();

// Joins (or, with aAttach false, parts) the input of thread aIdAttach and that of aIdAttachTo,
// two different running threads of this process.
BOOL AttachThreadInput(DWORD aIdAttach, DWORD aIdAttachTo, BOOL aAttach);

// The topmost child of aWnd (nil: the topmost top-level window); nil when it has none.
HWND GetTopWindow(HWND aWnd);

constexpr UINT SPI_GETFOREGROUNDLOCKTIMEOUT = 0x2000;
constexpr UINT SPI_SETFOREGROUNDLOCKTIMEOUT = 0x2001;
constexpr UINT SPIF_UPDATEINIFILE = 0x1;
constexpr UINT SPIF_SENDCHANGE = 0x2;

// The foreground lock time-out in milliseconds (200000 at first): the GET action reads it into
// the DWORD at aParam, the SET action takes it from aParam itself. Other actions are not known.
BOOL SystemParametersInfoW(UINT aAction, UINT aUiParam, void* aParam, UINT aWinIni);
// Makes reading the foreground lock time-out fail (ERROR_ACCESS_DENIED) or work again; answers
// the previous setting.
bool SetForegroundLockTimeoutReadFails(bool aFails);
// Receives every value that SET gives the time-out, with its flags; answers the sink it replaces.
using TSettingChangeSink = std::function<void(UINT aAction, DWORD aValue, UINT aWinIni)>;
TSettingChangeSink SetSettingChangeSink(TSettingChangeSink aSink);

// Layered windows: the attributes are kept for reading back; drawing is opaque.
constexpr DWORD LWA_COLORKEY = 0x1;
constexpr DWORD LWA_ALPHA = 0x2;
BOOL SetLayeredWindowAttributes(HWND aWnd, COLORREF aKey, BYTE aAlpha, DWORD aFlags);
// What SetLayeredWindowAttributes last set; fails when it never set anything for aWnd.
BOOL GetLayeredWindowAttributes(HWND aWnd, COLORREF* aKey, BYTE* aAlpha, DWORD* aFlags);
