#pragma once
// The system's own controls, which its dialogs are made of: the push button class "Button" and
// the text class "Static", drawn classic in the system colours with the default GUI font.
// A button is pressed by the left mouse button (released over it) or by Space; it then sends
// WM_COMMAND (BN_CLICKED, its identifier) to its parent. A static asks its parent for its
// colours with WM_CTLCOLORSTATIC.
#include "platform/winapi/user/Windows.h"

constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD SS_LEFT = 0x0;
constexpr DWORD SS_NOPREFIX = 0x80;
constexpr WORD BN_CLICKED = 0;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;

constexpr WPARAM MAKEWPARAM(WORD aLow, WORD aHigh) {
  return static_cast<WPARAM>(static_cast<DWORD>(aLow) | (static_cast<DWORD>(aHigh) << 16));
}

// Registers the classes once for the process.
void RegisterSystemControls();
