#pragma once
// The colour keywords of HTML text, each with its colour as 0xRRGGBB.
#include <array>
#include <cstdint>
#include <string_view>

struct TZkColorName {
  std::u16string_view Name;
  uint32_t Rgb;
};

extern const std::array<TZkColorName, 140> kColorNames;
