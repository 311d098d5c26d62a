#pragma once
// Borders of forms and windowed controls, and whether windows take the three-dimensional client
// edge.
#include <cstdint>

enum TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
// A windowed control's border: bsNone or bsSingle.
using TBorderStyle = TFormBorderStyle;

// Windows draw the sunken client edge (WS_EX_CLIENTEDGE) in place of a plain border.
inline constexpr bool NewStyleControls = true;
