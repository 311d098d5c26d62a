#pragma once
// Character sets of fonts: one byte.
#include <cstdint>

using TFontCharset = uint8_t;

constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
