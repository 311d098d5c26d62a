#pragma once
// Window borders: a form takes any of them, a windowed control bsNone or bsSingle; and whether
// windows take the three-dimensional client edge.
#include <cstdint>

enum TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;

// Windows draw the sunken client edge (WS_EX_CLIENTEDGE) in place of a plain border.
inline constexpr bool NewStyleControls = true;
