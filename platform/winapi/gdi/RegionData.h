#pragma once
// The pixels of a region as horizontal bands, top to bottom, each with its spans left to right.
// Bands do not touch with equal spans and spans do not touch: one set has one form, so two
// regions are equal when their bands are. A region of one rectangle is held in place; a larger
// one's bands are shared by its copies and never change, so copying a region is cheap.
#include <absl/container/inlined_vector.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/winapi/gdi/Rects.h"

class TRegionData {
 public:
  using TSpan = std::pair<int, int>;  // [left, right)
  // A band as FromBands takes it.
  struct TBand {
    int top;
    int bottom;
    std::vector<TSpan> spans;
  };
  enum class TOperation { opAnd, opOr, opXor, opDiff };

  TRegionData() = default;
  explicit TRegionData(const RECT& aRect);
  // A region of bands given top to bottom, apart, each with its spans left to right; empty
  // bands and spans are left out, spans that touch and equal bands that touch are joined.
  static TRegionData FromBands(const std::vector<TBand>& aBands);

  TRegionData Combined(const TRegionData& aOther, TOperation aOperation) const;
  // Moves the region; what would pass an end of the 32-bit range is left out.
  void Offset(int64_t aDx, int64_t aDy);

  bool Empty() const { return fBounds.left >= fBounds.right; }
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Kind() const;
  RECT Bounds() const { return fBounds; }
  bool Contains(int aX, int aY) const;
  bool Intersects(const RECT& aRect) const;
  // Whether aOther is this very region: a copy of it, or the same rectangle. Regions that are
  // only equal may answer false.
  bool SameAs(const TRegionData& aOther) const {
    return fBands == aOther.fBands && fBounds.left == aOther.fBounds.left && fBounds.top == aOther.fBounds.top &&
           fBounds.right == aOther.fBounds.right && fBounds.bottom == aOther.fBounds.bottom;
  }

  // aVisit(RECT) for each band's span.
  template <class F>
  void ForEachRect(F aVisit) const {
    if (!fBands) {
      if (!Empty()) aVisit(fBounds);
      return;
    }
    for (const TRow& row : fBands->rows)
      for (uint32_t i = row.first; i < row.end; ++i)
        aVisit(RECT{fBands->spans[i].first, row.top, fBands->spans[i].second, row.bottom});
  }

  friend bool operator==(const TRegionData& a, const TRegionData& b);

 private:
  // A band: its rows and its spans, [first, end) of the region's spans.
  struct TRow {
    int top;
    int bottom;
    uint32_t first;
    uint32_t end;
  };
  struct TBands {
    absl::InlinedVector<TRow, 4> rows;
    absl::InlinedVector<TSpan, 8> spans;
  };
  class TBuilder;
  class TView;

  RECT fBounds{0, 0, 0, 0};
  std::shared_ptr<const TBands> fBands;  // two rectangles or more; nil for none or one
};
