#pragma once
// Timers: a due timer answers WM_TIMER from its thread's queue (WParam the timer's identifier,
// LParam its procedure) once, however often it fell due meanwhile; it is due again its elapse
// after it was taken.
#include "platform/winapi/user/Windows.h"

using TIMERPROC = void (*)(HWND aWnd, UINT aMsg, UINT_PTR aIdEvent, DWORD aTime);

// A timer of aWnd with the identifier aIdEvent replaces one with the same identifier; a timer
// without a window gets an identifier of its own. Answers the identifier, 0 for a failure.
UINT_PTR SetTimer(HWND aWnd, UINT_PTR aIdEvent, UINT aElapse, TIMERPROC aTimerFunc);
BOOL KillTimer(HWND aWnd, UINT_PTR aIdEvent);

// The milliseconds since the process started, wrapping after 49.7 days.
DWORD GetTickCount();

