#pragma once
// The component library's colour type: a red-green-blue value (0x00BBGGRR) or, with the high
// byte 0xFF, a reference to a system colour by its index.
#include <cstdint>

#include "platform/winapi/user/SysColors.h"

using TColor = int32_t;

constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor clBtnFace = clSystemColor | COLOR_BTNFACE;
constexpr TColor clBtnShadow = clSystemColor | COLOR_BTNSHADOW;
constexpr TColor clBtnHighlight = clSystemColor | COLOR_BTNHIGHLIGHT;
constexpr TColor clBtnText = clSystemColor | COLOR_BTNTEXT;
constexpr TColor clWindow = clSystemColor | COLOR_WINDOW;
constexpr TColor clWindowText = clSystemColor | COLOR_WINDOWTEXT;
constexpr TColor clHighlight = clSystemColor | COLOR_HIGHLIGHT;
constexpr TColor clHotLight = clSystemColor | COLOR_HOTLIGHT;
constexpr TColor clGrayText = clSystemColor | COLOR_GRAYTEXT;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clBlue = 0xFF0000;
// No colour at all.
constexpr TColor clNone = 0x1FFFFFFF;

// The plain red-green-blue value: a system-colour reference becomes the current system colour.
inline COLORREF ColorToRGB(TColor aColor) {
  return aColor < 0 ? GetSysColor(aColor & 0xFF) : static_cast<COLORREF>(aColor) & 0x00FFFFFF;
}
