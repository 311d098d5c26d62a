#pragma once
// The mouse pointer's shape: the system's cursors only. SetCursor shows the shape on the
// display window of the window under the mouse (or of the active window).
#include "platform/winapi/user/Windows.h"

inline LPCWSTR MAKEINTRESOURCEW(WORD aId) { return reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(aId)); }
inline const LPCWSTR IDC_ARROW = MAKEINTRESOURCEW(32512);
inline const LPCWSTR IDC_IBEAM = MAKEINTRESOURCEW(32513);
inline const LPCWSTR IDC_WAIT = MAKEINTRESOURCEW(32514);
inline const LPCWSTR IDC_CROSS = MAKEINTRESOURCEW(32515);
inline const LPCWSTR IDC_UPARROW = MAKEINTRESOURCEW(32516);
inline const LPCWSTR IDC_SIZENWSE = MAKEINTRESOURCEW(32642);
inline const LPCWSTR IDC_SIZENESW = MAKEINTRESOURCEW(32643);
inline const LPCWSTR IDC_SIZEWE = MAKEINTRESOURCEW(32644);
inline const LPCWSTR IDC_SIZENS = MAKEINTRESOURCEW(32645);
inline const LPCWSTR IDC_SIZEALL = MAKEINTRESOURCEW(32646);
inline const LPCWSTR IDC_NO = MAKEINTRESOURCEW(32648);
inline const LPCWSTR IDC_HAND = MAKEINTRESOURCEW(32649);
inline const LPCWSTR IDC_APPSTARTING = MAKEINTRESOURCEW(32650);
inline const LPCWSTR IDC_HELP = MAKEINTRESOURCEW(32651);

// A system cursor (aInstance nil, aCursorName one of the IDC_ values); nil with
// ERROR_RESOURCE_NAME_NOT_FOUND for any other.
HCURSOR LoadCursorW(HINSTANCE aInstance, LPCWSTR aCursorName);
// Answers the cursor shown before (nil at first); nil hides nothing here and shows the arrow.
HCURSOR SetCursor(HCURSOR aCursor);
HCURSOR GetCursor();
