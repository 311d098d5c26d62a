#pragma once
// Which window is in front, and how windows show: the foreground window and the lock that keeps
// other threads from taking it, the top window, minimised and hidden windows, attached input,
// layered-window attributes and mouse tracking. Nothing is drawn; each call keeps the state it
// sets, for the calls that read it back.
#include <functional>

#include "platform/winapi/Windows.h"

HWND GetForegroundWindow();
// Makes aWnd the foreground window when the lock allows it to the calling thread: its time-out is
// 0, there is no foreground window, or that window's thread is the caller or shares its input.
BOOL SetForegroundWindow(HWND aWnd);

// Puts aWnd on top of its siblings.
BOOL BringWindowToTop(HWND aWnd);
// The child of aWnd (nil: the top-level windows) that was last put on top; nil when none was.
HWND GetTopWindow(HWND aWnd);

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

// Answers whether the window was visible before.
BOOL ShowWindow(HWND aWnd, int aCmdShow);
BOOL IsIconic(HWND aWnd);
BOOL IsZoomed(HWND aWnd);

// Joins (or, with aAttach false, parts) the input of thread aIdAttach and that of aIdAttachTo,
// two different running threads of this process.
BOOL AttachThreadInput(DWORD aIdAttach, DWORD aIdAttachTo, BOOL aAttach);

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

using COLORREF = DWORD;
constexpr DWORD LWA_COLORKEY = 0x1;
constexpr DWORD LWA_ALPHA = 0x2;

BOOL SetLayeredWindowAttributes(HWND aWnd, COLORREF aKey, BYTE aAlpha, DWORD aFlags);
// What SetLayeredWindowAttributes last set; fails when it never set anything for aWnd.
BOOL GetLayeredWindowAttributes(HWND aWnd, COLORREF* aKey, BYTE* aAlpha, DWORD* aFlags);

constexpr DWORD TME_HOVER = 0x1;
constexpr DWORD TME_LEAVE = 0x2;
constexpr DWORD TME_NONCLIENT = 0x10;
constexpr DWORD TME_QUERY = 0x40000000;
constexpr DWORD TME_CANCEL = 0x80000000;
constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;

struct TRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
};

// Tracks the mouse for the calling thread over one window; TME_QUERY fills aEventTrack with the
// tracking in place, TME_CANCEL ends the kinds named.
BOOL _TrackMouseEvent(TRACKMOUSEEVENT* aEventTrack);
