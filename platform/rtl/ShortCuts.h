#pragma once
// Keyboard shortcuts: a virtual key code in the low byte, modifier flags in the high byte.
#include <cstdint>

#include "platform/rtl/RtlString.h"

using TShortCut = uint16_t;

constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

// The modifiers in the order "Shift+", "Ctrl+", "Alt+", then the key's name ("F2", "S",
// "Enter", "Esc", "Del", "Num +", ...). Empty for 0 and for a key without a name.
String ShortCutToText(TShortCut aShortCut);
