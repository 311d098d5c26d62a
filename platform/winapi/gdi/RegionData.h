#pragma once
// The pixels of a region as horizontal bands, top to bottom, each with its spans left to right.
// Bands do not touch with equal spans and spans do not touch: one set has one form, so two
// regions are equal when their bands are.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/winapi/gdi/Rects.h"

class TRegionData {
 public:
  using TSpan = std::pair<int, int>;  // [left, right)
  struct TBand {
    int top;
    int bottom;
    std::vector<TSpan> spans;
    friend bool operator==(const TBand&, const TBand&) = default;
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

  bool Empty() const { return fBands.empty(); }
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Kind() const;
  RECT Bounds() const;
  bool Contains(int aX, int aY) const;
  bool Intersects(const RECT& aRect) const;
  const std::vector<TBand>& Bands() const { return fBands; }

  // aVisit(RECT) for each band's span.
  template <class F>
  void ForEachRect(F aVisit) const {
    for (const TBand& band : fBands)
      for (const TSpan& span : band.spans) aVisit(RECT{span.first, band.top, span.second, band.bottom});
  }

  friend bool operator==(const TRegionData&, const TRegionData&) = default;

 private:
  void Append(int aTop, int aBottom, std::vector<TSpan> aSpans);

  std::vector<TBand> fBands;
};
