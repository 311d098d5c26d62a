#pragma once
// The cut tree of a cutting area from the sheet's cut list, read once: every region is given only
// the part of the list that can divide it or the regions it is divided into.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/rtl/RtlString.h"

// Signed 32-bit sums and differences that wrap around.
constexpr int32_t Add32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t Sub32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// A cut of the sheet with the bounds of its two ends.
struct TTreeCut {
  TTreeCut() = default;
  TTreeCut(int32_t aX1, int32_t aY1, int32_t aX2, int32_t aY2);

  int32_t MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
  int32_t Position = 0;  // x1 of a vertical cut (both ends at one x), y1 of any other
  bool Vertical = false;
};

// Appends a piece's letter and extent; raises for a level that has no letter.
using TAppendPiece = std::function<void(String& aTree, int32_t aLevel, int32_t aExtent)>;

// The tree of the region (aX, aY, aWidth, aHeight) divided by aCuts, its pieces from aLevel on;
// aDirection 1: vertical cuts split the region first, 0: horizontal ones.
String BuildCutTree(std::vector<TTreeCut> aCuts, const TAppendPiece& aAppendPiece, int32_t aLevel,
                    uint8_t aDirection, int32_t aX, int32_t aY, int32_t aWidth, int32_t aHeight);
