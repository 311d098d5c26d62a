/*
 * Builds one random sheet for a test solution, drawing everything from the caller's generator, so
 * that the generator's state settles the sheet. The area's edges are drawn first, then the cuts
 * for that area, then the host calls that fail or answer nil. The cuts come from a recursive
 * division that switches between vertical and horizontal at each level and gathers them in one
 * list, to which copies and noise are added before a shuffle. Adding, dropping or reordering a
 * draw changes the sheets a given seed yields.
 */
#include "tests/Plugins/RandomCutSheets.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

using TCut = std::array<int32_t, 4>;

class TSheetMaker {
 public:
  explicit TSheetMaker(std::mt19937& aRandom) : fRandom(aRandom) {}

  std::vector<TCut> Cuts(int32_t aLeft, int32_t aBottom, int32_t aRight, int32_t aTop) {
    fDepth = static_cast<int>(Chance(5) ? Between(6, 9) : Between(1, 5));  // more than six levels now and then
    Divide(aLeft, aBottom, aRight, aTop, Chance(2), 0);
    // The count is taken before copies are added, so a copy is never copied again and the loop
    // ends.
    const size_t count = fCuts.size();
    for (size_t i = 0; i < count; ++i)
      if (Chance(12)) fCuts.push_back(fCuts[Between(0, static_cast<int64_t>(count) - 1)]);  // duplicates
    for (int i = Between(0, 4); i > 0; --i) fCuts.push_back(Noise(aLeft, aBottom, aRight, aTop));
    std::shuffle(fCuts.begin(), fCuts.end(), fRandom);
    // A member is not moved by a plain return. The move leaves the list empty.
    return std::move(fCuts);
  }

  int64_t Between(int64_t aLow, int64_t aHigh) { return std::uniform_int_distribution<int64_t>(aLow, aHigh)(fRandom); }
  bool Chance(int aOneIn) { return Between(1, aOneIn) == 1; }
  int32_t Any() { return static_cast<int32_t>(Between(INT32_MIN, INT32_MAX)); }

 private:
  // A position inside aLow..aHigh, now and then on an edge.
  int32_t Inside(int32_t aLow, int32_t aHigh) {
    // A span under 2 has no position between its edges, and a reversed one counts as such too. The
    // difference is taken in 64 bits, as the edges may lie further apart than an int32_t holds.
    if (static_cast<int64_t>(aHigh) - aLow < 2 || Chance(15)) return Chance(2) ? aLow : aHigh;
    return static_cast<int32_t>(Between(static_cast<int64_t>(aLow) + 1, static_cast<int64_t>(aHigh) - 1));
  }

  void Add(TCut aCut) {
    if (Chance(3)) aCut = {aCut[2], aCut[3], aCut[0], aCut[1]};  // reversed
    fCuts.push_back(aCut);
  }

  void Divide(int32_t aLeft, int32_t aBottom, int32_t aRight, int32_t aTop, bool aVertical, int aDepth) {
    // The size is tested before a call adds its cuts, at most five, so the division ends with no
    // more than 155. As the chance also applies at depth 0, a sheet may have no division at all.
    if (aDepth >= fDepth || fCuts.size() > 150 || Chance(5)) return;
    std::vector<int32_t> positions;
    for (int i = Between(1, 4); i > 0; --i) positions.push_back(aVertical ? Inside(aLeft, aRight) : Inside(aBottom, aTop));
    if (Chance(5)) positions.push_back(positions.front());  // a piece of width 0
    std::sort(positions.begin(), positions.end());
    // A horizontal cut whose first end lies higher than its second divides at the first end's
    // height, now and then above the top: the pieces below it reach past the region.
    const auto rising = !aVertical && Chance(3) ? Between(0, static_cast<int64_t>(positions.size()) - 1) : -1;
    for (size_t i = 0; i < positions.size(); ++i) {
      const int32_t p = positions[i];
      if (static_cast<int64_t>(i) == rising) {
        const int32_t high = Chance(2) ? Inside(p, aTop) : static_cast<int32_t>(Between(p, INT32_MAX));
        // Added directly, since the swap in Add would put the lower end first.
        fCuts.push_back(Chance(2) ? TCut{aLeft, high, aRight, p} : TCut{aRight, high, aLeft, p});
        positions[i] = high;
      } else {
        Add(aVertical ? TCut{p, aBottom, p, aTop} : TCut{aLeft, p, aRight, p});
      }
    }
    // A raised position may have passed its neighbours: 10, 20, 30 with 10 raised to 25 becomes
    // 20, 25, 30.
    std::sort(positions.begin(), positions.end());
    int32_t previous = aVertical ? aLeft : aBottom;
    // The far edge goes in after the sort to stay last. With the top at 100 and a cut raised to
    // 140, the last piece runs from 140 back to 100, and Inside then answers one of its ends.
    positions.push_back(aVertical ? aRight : aTop);
    for (const int32_t p : positions) {
      if (aVertical)
        Divide(previous, aBottom, p, aTop, !aVertical, aDepth + 1);
      else
        Divide(aLeft, previous, aRight, p, !aVertical, aDepth + 1);
      previous = p;
    }
  }

  // A cut that ends inside the area or anywhere at all.
  TCut Noise(int32_t aLeft, int32_t aBottom, int32_t aRight, int32_t aTop) {
    if (Chance(3)) return {Any(), Any(), Any(), Any()};
    const int32_t x = Inside(aLeft, aRight), y = Inside(aBottom, aTop);
    // Each second coordinate repeats the first half of the time, so level, upright, slanted and
    // point-like cuts all occur.
    return {x, y, Chance(2) ? x : Inside(aLeft, aRight), Chance(2) ? y : Inside(aBottom, aTop)};
  }

  std::mt19937& fRandom;
  std::vector<TCut> fCuts;
  int fDepth = 0;
};

const char* const kReadingCalls[] = {"GetSolutionCuts", "GetCount", "GetItem", "GetX1", "GetY1", "GetX2", "GetY2"};

}  // namespace

void AddRandomSheet(TTestSolution& aSolution, std::mt19937& aRandom) {
  TSheetMaker maker(aRandom);
  // The area's edges: small, near both ends of the range, wider than 2^31, reversed or empty.
  auto edge = [&](int32_t aNear) {
    switch (maker.Between(0, 3)) {
      case 0: return static_cast<int32_t>(maker.Between(-5000, 5000));
      case 1: return static_cast<int32_t>(maker.Between(INT32_MAX - 5000, INT32_MAX));
      case 2: return static_cast<int32_t>(maker.Between(INT32_MIN, INT32_MIN + 5000));
      default: return maker.Chance(4) ? aNear : maker.Any();
    }
  };
  int32_t left = edge(0), bottom = edge(0);
  // Drawn after left and bottom, which they may repeat to make an area of no width or height.
  int32_t right = edge(left), top = edge(bottom);
  if (!maker.Chance(8)) {
    if (left > right) std::swap(left, right);
    if (bottom > top) std::swap(bottom, top);
  }
  TTestSheet& sheet = aSolution.AddSheet();
  sheet.Dimensions = {right, top, left, bottom};
  for (const auto& [x1, y1, x2, y2] : maker.Cuts(left, bottom, right, top)) sheet.AddCut(x1, y1, x2, y2);
  if (maker.Chance(15)) sheet.Failing = kReadingCalls[maker.Between(0, std::size(kReadingCalls) - 1)];
  if (maker.Chance(30)) sheet.Nil = maker.Chance(2) ? "GetSolutionCuts" : "GetItem";
}
