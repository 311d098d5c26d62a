#pragma once
// A windowed control's border, and whether windows take the three-dimensional client edge.
#include <cstdint>

enum TBorderStyle : uint8_t { bsNone, bsSingle };

// Windows draw the sunken client edge (WS_EX_CLIENTEDGE) in place of a plain border.
inline constexpr bool NewStyleControls = true;
