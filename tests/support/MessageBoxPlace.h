#pragma once
// Where the message box dialog stands, noted from inside its loop by a timer that then presses
// Esc: set the timer (SetTimer(nullptr, 0, 0, &NoteBoxAndEscape)), then run the dialog.
#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/display/Headless.h"
#include "platform/winapi/user/Timers.h"
#include "platform/winapi/user/Windows.h"

inline RECT gBoxRect{};

inline void NoteBoxAndEscape(HWND, UINT, UINT_PTR aId, DWORD) {
  KillTimer(nullptr, aId);
  GetWindowRect(FindWindowW(u"ZkMessageBox", nullptr), &gBoxRect);
  HeadlessKey(VK_ESCAPE, true);
  HeadlessKey(VK_ESCAPE, false);
}
