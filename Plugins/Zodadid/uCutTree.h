#pragma once
// The cut tree of a cutting area from the sheet's cut list, read once: every region is given only
// the part of the list that can divide it or the regions it is divided into.
#include <algorithm>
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

// A cut of the sheet: its ends (x1, y1) and (x2, y2).
struct TTreeCut {
  int32_t X1, Y1, X2, Y2;

  // A vertical cut has both ends at one x; every other cut counts as horizontal.
  bool Vertical() const { return X1 == X2; }
  // x1 of a vertical cut, y1 of a horizontal one.
  int32_t Position() const { return Vertical() ? X1 : Y1; }
  int32_t MinX() const { return std::min(X1, X2); }
  int32_t MaxX() const { return std::max(X1, X2); }
  int32_t MinY() const { return std::min(Y1, Y2); }
  int32_t MaxY() const { return std::max(Y1, Y2); }
};

using TTreeCuts = std::vector<TTreeCut>;

// Appends a piece's letter and extent; raises for a level that has no letter.
using TAppendPiece = std::function<void(String& aTree, int32_t aLevel, int32_t aExtent)>;

// The tree of the region (aX, aY, aWidth, aHeight) divided by aCuts, its pieces from aLevel on;
// aDirection 1: vertical cuts split the region first, 0: horizontal ones.
String BuildCutTree(TTreeCuts aCuts, const TAppendPiece& aAppendPiece, int32_t aLevel, uint8_t aDirection,
                    int32_t aX, int32_t aY, int32_t aWidth, int32_t aHeight);
