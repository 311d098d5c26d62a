#pragma once
// What a control answers to WM_GETDLGCODE: the keys it handles itself, which a dialog would
// otherwise take for moving the focus or pressing its buttons.
#include "platform/winapi/core/WinTypes.h"

constexpr UINT WM_GETDLGCODE = 0x0087;

constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
