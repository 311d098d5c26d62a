// Regions built by seeded random combinations of rectangles, each compared pixel by pixel with
// the same set kept as a plain grid of pixels.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/winapi/gdi/Gdi.h"
#include "platform/winapi/gdi/RegionData.h"

namespace {

constexpr int kSide = 24;  // the grid's pixels run from -kSide / 2 to kSide / 2 on both axes
constexpr int kLow = -kSide / 2;
using TOperation = TRegionData::TOperation;

class TGrid {
 public:
  bool At(int aX, int aY) const {
    return aX >= kLow && aY >= kLow && aX < kLow + kSide && aY < kLow + kSide && fCells[Cell(aX, aY)];
  }
  void Set(int aX, int aY, bool aIn) { fCells[Cell(aX, aY)] = aIn; }
  // Each pixel of aRect (inside the grid) set by aOperation of being here and in aRect.
  void Combine(const RECT& aRect, TOperation aOperation) {
    for (int y = kLow; y < kLow + kSide; ++y)
      for (int x = kLow; x < kLow + kSide; ++x) {
        const bool here = At(x, y), there = x >= aRect.left && x < aRect.right && y >= aRect.top && y < aRect.bottom;
        switch (aOperation) {
          case TOperation::opAnd: Set(x, y, here && there); break;
          case TOperation::opOr: Set(x, y, here || there); break;
          case TOperation::opXor: Set(x, y, here != there); break;
          case TOperation::opDiff: Set(x, y, here && !there); break;
        }
      }
  }
  // The set as FromBands takes it: one band per row of pixels, one span per run.
  TRegionData Rows() const {
    std::vector<TRegionData::TBand> bands;
    for (int y = kLow; y < kLow + kSide; ++y) {
      TRegionData::TBand band{y, y + 1, {}};
      for (int x = kLow; x < kLow + kSide; ++x)
        if (At(x, y)) band.spans.emplace_back(x, x + 1);  // touching spans are joined
      bands.push_back(band);
    }
    return TRegionData::FromBands(bands);
  }

 private:
  static size_t Cell(int aX, int aY) { return static_cast<size_t>((aY - kLow) * kSide + (aX - kLow)); }
  std::array<bool, kSide * kSide> fCells{};
};

// Inside the grid, now and then empty or turned round.
RECT RandomRect(std::mt19937& aRandom) {
  std::uniform_int_distribution<int> coordinate(kLow, kLow + kSide);
  return RECT{coordinate(aRandom), coordinate(aRandom), coordinate(aRandom), coordinate(aRandom)};
}

// Whether aRegion holds the grid's pixels and no others, each in one rectangle, with the
// right kind and bounds.
void ExpectSame(const TRegionData& aRegion, const TGrid& aGrid) {
  TGrid covered;
  int count = 0;
  RECT bounds{0, 0, 0, 0};
  bool outside = false, twice = false;
  aRegion.ForEachRect([&](const RECT& aRect) {
    ++count;
    bounds = count == 1 ? aRect : RECT{std::min(bounds.left, aRect.left), std::min(bounds.top, aRect.top),
                                       std::max(bounds.right, aRect.right), std::max(bounds.bottom, aRect.bottom)};
    for (int y = aRect.top; y < aRect.bottom; ++y)
      for (int x = aRect.left; x < aRect.right; ++x) {
        outside |= !aGrid.At(x, y);
        twice |= covered.At(x, y);
        if (aGrid.At(x, y)) covered.Set(x, y, true);
      }
  });
  EXPECT_FALSE(outside);
  EXPECT_FALSE(twice);
  int pixels = 0;
  for (int y = kLow; y < kLow + kSide; ++y)
    for (int x = kLow; x < kLow + kSide; ++x) {
      ASSERT_EQ(covered.At(x, y), aGrid.At(x, y)) << x << ", " << y;
      ASSERT_EQ(aRegion.Contains(x, y), aGrid.At(x, y)) << x << ", " << y;
      pixels += aGrid.At(x, y);
    }
  const RECT box = aRegion.Bounds();
  EXPECT_TRUE(EqualRect(&box, &bounds));
  const bool simple = pixels == (bounds.right - bounds.left) * (bounds.bottom - bounds.top);
  EXPECT_EQ(aRegion.Kind(), pixels == 0 ? NULLREGION : simple ? SIMPLEREGION : COMPLEXREGION);
  EXPECT_EQ(aRegion.Empty(), pixels == 0);
}

TEST(GdiRegionData, CombinationsHoldThePixelsOfTheGridAndOneFormPerSet) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> operation(0, 3), steps(1, 6);
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    TGrid grid;
    TRegionData region;
    for (int step = steps(random); step > 0; --step) {
      const RECT rect = RandomRect(random);
      const auto op = static_cast<TOperation>(operation(random));
      // Either side first: the rectangle combined with the region, or the region with it.
      TGrid rectGrid;
      rectGrid.Combine(rect, TOperation::opOr);
      if (op == TOperation::opDiff && random() % 2) {
        TGrid before = grid;
        grid = rectGrid;
        for (int y = kLow; y < kLow + kSide; ++y)
          for (int x = kLow; x < kLow + kSide; ++x) grid.Set(x, y, grid.At(x, y) && !before.At(x, y));
        region = TRegionData(rect).Combined(region, op);
      } else {
        grid.Combine(rect, op);
        region = region.Combined(TRegionData(rect), op);
      }
      ASSERT_NO_FATAL_FAILURE(ExpectSame(region, grid));
    }
    EXPECT_EQ(region, grid.Rows());
    const TRegionData copy = region;
    EXPECT_TRUE(copy.SameAs(region));
    const RECT probe = RandomRect(random);
    bool meets = false;
    for (int y = probe.top; y < probe.bottom; ++y)
      for (int x = probe.left; x < probe.right; ++x) meets |= grid.At(x, y);
    EXPECT_EQ(region.Intersects(probe), meets);
  }
}

TEST(GdiRegionData, RegionsCombinedWithEachOtherAndMovedHoldTheirPixels) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> operation(0, 3), shift(-3, 3);
  const auto randomRegion = [&](TGrid& aGrid) {
    TRegionData region;
    for (int i = 0; i < 4; ++i) {
      const RECT rect = RandomRect(random);
      const auto op = i == 0 ? TOperation::opOr : static_cast<TOperation>(operation(random));
      aGrid.Combine(rect, op);
      region = region.Combined(TRegionData(rect), op);
    }
    return region;
  };
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    TGrid first, second;
    const TRegionData a = randomRegion(first), b = randomRegion(second);
    const auto op = static_cast<TOperation>(operation(random));
    TGrid expected;
    for (int y = kLow; y < kLow + kSide; ++y)
      for (int x = kLow; x < kLow + kSide; ++x) {
        const bool inA = first.At(x, y), inB = second.At(x, y);
        expected.Set(x, y,
                     op == TOperation::opAnd  ? inA && inB
                     : op == TOperation::opOr ? inA || inB
                     : op == TOperation::opXor ? inA != inB
                                              : inA && !inB);
      }
    const TRegionData combined = a.Combined(b, op);
    ASSERT_NO_FATAL_FAILURE(ExpectSame(combined, expected));
    // Moved by a few pixels, within the grid's margin: the same pixels, moved.
    const int dx = shift(random), dy = shift(random);
    TRegionData moved = combined;
    moved.Offset(dx, dy);
    TGrid shifted;
    for (int y = kLow; y < kLow + kSide; ++y)
      for (int x = kLow; x < kLow + kSide; ++x)
        if (expected.At(x, y) && x + dx >= kLow && x + dx < kLow + kSide && y + dy >= kLow && y + dy < kLow + kSide)
          shifted.Set(x + dx, y + dy, true);
    TRegionData inGrid = moved.Combined(TRegionData(RECT{kLow, kLow, kLow + kSide, kLow + kSide}), TOperation::opAnd);
    ASSERT_NO_FATAL_FAILURE(ExpectSame(inGrid, shifted));
    // The original is left as it was.
    ASSERT_NO_FATAL_FAILURE(ExpectSame(combined, expected));
  }
}

}  // namespace
