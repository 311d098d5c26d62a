#pragma once
// Where a button's glyph stands beside its caption.
#include <cstdint>

enum TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
