#pragma once
// Messages. Sent messages are delivered at once, on the caller's thread; posted ones wait in the
// queue of the window's thread until that thread takes them. Taking a message first turns what
// the display reports into input messages; a thread's queue answers its posted and input
// messages in order, then WM_QUIT, then WM_PAINT for a window with something to paint (parents
// before their children), then WM_TIMER for a timer that is due.
#include "platform/winapi/user/Messages.h"

// HWND_BROADCAST sends or posts to every top-level window.
inline const HWND HWND_BROADCAST = reinterpret_cast<HWND>(0xFFFF);

LRESULT SendMessageW(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam);
// A nil window posts to the calling thread itself.
BOOL PostMessageW(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam);
// The calling thread's next GetMessageW answers WM_QUIT with aExitCode once its queue is empty.
void PostQuitMessage(int aExitCode);

constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;
// The calling thread's first message for aWnd (nil: any) within aMsgFilterMin..Max (both 0: any).
BOOL PeekMessageW(MSG* aMsg, HWND aWnd, UINT aMsgFilterMin, UINT aMsgFilterMax, UINT aRemoveMsg);
// Waits for such a message and takes it; answers FALSE for WM_QUIT.
BOOL GetMessageW(MSG* aMsg, HWND aWnd, UINT aMsgFilterMin, UINT aMsgFilterMax);
// Waits until the calling thread has a message or the display reports something.
BOOL WaitMessage();
// Posts the character of a WM_KEYDOWN (WM_CHAR) or WM_SYSKEYDOWN (WM_SYSCHAR) ahead of the
// queue: the key's character in the US layout with the shift, control and caps-lock state.
// Answers whether it posted one.
BOOL TranslateMessage(const MSG* aMsg);
// Delivers aMsg to its window's procedure; a WM_TIMER with a timer procedure calls that instead.
LRESULT DispatchMessageW(const MSG* aMsg);
