/*
 * Combines, moves and tests pixel sets kept as bands of spans. Results built from bands go through
 * TBuilder, which joins what touches and keeps a lone rectangle in the bounds alone; operator==
 * relies on that single form. TView does the reverse and shows both ways of storage as rows and
 * spans, so Combined and Offset walk one shape. Shared bands are const: a change assigns a newly
 * built region and leaves other copies as they were.
 */
#include "platform/winapi/gdi/RegionData.h"

#include <algorithm>
#include <limits>
#include <span>

#include "platform/winapi/gdi/Gdi.h"

namespace {

using TSpan = TRegionData::TSpan;
using TSpans = absl::InlinedVector<TSpan, 8>;

// Each operation gives false when both sides are false, which lets CombineSpans start outside and
// Combined skip rows that neither region has.
bool Apply(TRegionData::TOperation aOperation, bool aInFirst, bool aInSecond) {
  switch (aOperation) {
    case TRegionData::TOperation::opAnd: return aInFirst && aInSecond;
    case TRegionData::TOperation::opOr: return aInFirst || aInSecond;
    case TRegionData::TOperation::opXor: return aInFirst != aInSecond;
    case TRegionData::TOperation::opDiff: return aInFirst && !aInSecond;
  }
  return false;
}

// Adds [aLeft, aRight) after the last span, joining a span that it touches.
void AddSpan(TSpans& aSpans, int aLeft, int aRight) {
  if (aLeft >= aRight) return;
  // Spans must come by rising left edge, as only the last one is looked at. [0, 5) then [5, 9)
  // becomes [0, 9); max keeps the longer end when the new span lies within the last.
  if (!aSpans.empty() && aSpans.back().second >= aLeft)
    aSpans.back().second = std::max(aSpans.back().second, aRight);
  else
    aSpans.emplace_back(aLeft, aRight);
}

// The spans where aOperation holds of being in aFirst and in aSecond, into aResult: the edges
// of both, left to right, each turning one side in or out.
void CombineSpans(std::span<const TSpan> aFirst, std::span<const TSpan> aSecond, TRegionData::TOperation aOperation,
                  TSpans& aResult) {
  // In 64 bits, so the mark for no edge left lies above any int edge.
  constexpr int64_t kNone = std::numeric_limits<int64_t>::max();
  // Even edges are a span's left, odd ones its right: for [0, 4) and [6, 9), edges 0 to 3 are 0,
  // 4, 6 and 9.
  const auto edge = [](std::span<const TSpan> aSpans, size_t aEdge) -> int64_t {
    if (aEdge >= 2 * aSpans.size()) return kNone;
    return aEdge % 2 ? aSpans[aEdge / 2].second : aSpans[aEdge / 2].first;
  };
  size_t first = 0, second = 0;  // the next edge of each; odd while inside a span
  bool inside = false;
  int start = 0;
  for (;;) {
    const int64_t x = std::min(edge(aFirst, first), edge(aSecond, second));
    // No result span is still open here: past its last edge each side counts as outside.
    if (x == kNone) return;
    // Both sides step over a shared edge before Apply is asked. With opOr, [0, 5) and [5, 9) stay
    // inside at 5 and give [0, 9); stepping one at a time would split the span there.
    if (edge(aFirst, first) == x) ++first;
    if (edge(aSecond, second) == x) ++second;
    const bool now = Apply(aOperation, first % 2, second % 2);
    if (now == inside) continue;
    if (now)
      start = static_cast<int>(x);
    else
      aResult.emplace_back(start, static_cast<int>(x));
    inside = now;
  }
}

// Whether aOuter holds every pixel of aInner.
bool Covers(const RECT& aOuter, const RECT& aInner) {
  return aInner.left >= aOuter.left && aInner.top >= aOuter.top && aInner.right <= aOuter.right &&
         aInner.bottom <= aOuter.bottom;
}

// Whether two rectangles share a pixel; an empty or turned one shares none.
bool Meet(const RECT& a, const RECT& b) {
  // Strictly less, so rectangles that only touch do not meet.
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

}  // namespace

// Puts a region together band by band, top to bottom; one rectangle needs no storage.
class TRegionData::TBuilder {
 public:
  // aSpans left to right, apart, not touching; the band lies below those added before.
  void Add(int aTop, int aBottom, std::span<const TSpan> aSpans) {
    // Rows without spans are not stored; they show as a gap between two bands.
    if (aTop >= aBottom || aSpans.empty()) return;
    if (!fBands.rows.empty()) {
      TRow& last = fBands.rows.back();
      // No gap and the same spans, so the last band grows: rows [0, 3) and [3, 7) become [0, 7).
      // Kept apart, they would make equal sets compare as different.
      if (last.bottom == aTop && std::equal(fBands.spans.begin() + last.first, fBands.spans.begin() + last.end,
                                            aSpans.begin(), aSpans.end())) {
        last.bottom = aBottom;
        return;
      }
    }
    // Indices and not pointers, since the list of spans may move as it grows.
    const auto first = static_cast<uint32_t>(fBands.spans.size());
    fBands.spans.insert(fBands.spans.end(), aSpans.begin(), aSpans.end());
    fBands.rows.push_back(TRow{aTop, aBottom, first, static_cast<uint32_t>(fBands.spans.size())});
  }

  // The last call on a builder: its bands may be moved out into the region.
  TRegionData Finish() {
    TRegionData region;
    if (fBands.rows.empty()) return region;
    region.fBounds = RECT{fBands.spans.front().first, fBands.rows.front().top, fBands.spans.back().second,
                          fBands.rows.back().bottom};
    // The widest band may be anywhere, so left and right need a look at each one; within a band
    // the first and last span are enough.
    for (const TRow& row : fBands.rows) {
      region.fBounds.left = std::min<LONG>(region.fBounds.left, fBands.spans[row.first].first);
      region.fBounds.right = std::max<LONG>(region.fBounds.right, fBands.spans[row.end - 1].second);
    }
    // A single span means a single band, which the bounds already describe. Kind, Contains and
    // ForEachRect read a null fBands as one rectangle at most.
    if (fBands.spans.size() > 1) region.fBands = std::make_shared<const TBands>(std::move(fBands));
    return region;
  }

 private:
  TBands fBands;
};

// A region's bands, one rectangle's too.
class TRegionData::TView {
 public:
  // Points into the region's bands instead of copying them, so they must stay alive while the view
  // is in use.
  explicit TView(const TRegionData& aRegion) {
    if (aRegion.fBands) {
      fRows = aRegion.fBands->rows;
      fSpans = aRegion.fBands->spans.data();
    } else if (!aRegion.Empty()) {
      fOnlyRow = TRow{aRegion.fBounds.top, aRegion.fBounds.bottom, 0, 1};
      fOnlySpan = TSpan(aRegion.fBounds.left, aRegion.fBounds.right);
      fRows = std::span<const TRow>(&fOnlyRow, 1);
      fSpans = &fOnlySpan;
    }
  }
  // A copy would still point at the fOnlyRow and fOnlySpan of the view it came from.
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  std::span<const TRow> Rows() const { return fRows; }
  std::span<const TSpan> Spans(const TRow& aRow) const {
    return std::span<const TSpan>(fSpans + aRow.first, aRow.end - aRow.first);
  }

 private:
  std::span<const TRow> fRows;
  const TSpan* fSpans = nullptr;
  TRow fOnlyRow{};
  TSpan fOnlySpan;
};

TRegionData::TRegionData(const RECT& aRect) {
  // An empty or turned rectangle leaves the zero bounds, so empty regions compare equal wherever
  // they were asked for.
  if (aRect.left < aRect.right && aRect.top < aRect.bottom) fBounds = aRect;
}

TRegionData TRegionData::FromBands(const std::vector<TBand>& aBands) {
  TBuilder builder;
  TSpans spans;
  for (const TBand& band : aBands) {
    spans.clear();
    for (const TSpan& span : band.spans) AddSpan(spans, span.first, span.second);
    builder.Add(band.top, band.bottom, spans);
  }
  return builder.Finish();
}

TRegionData TRegionData::Combined(const TRegionData& aOther, TOperation aOperation) const {
  // The common cases of a clip cut by a rectangle, answered without walking the bands.
  if (aOperation == TOperation::opAnd) {
    if (!fBands && !aOther.fBands) {
      RECT common;
      return IntersectRect(&common, &fBounds, &aOther.fBounds) ? TRegionData(common) : TRegionData();
    }
    if (!Meet(fBounds, aOther.fBounds)) return TRegionData();
    // Nothing is cut off, so the answer is a copy that shares this region's bands.
    if (!aOther.fBands && Covers(aOther.fBounds, fBounds)) return *this;
    if (!fBands && Covers(fBounds, aOther.fBounds)) return aOther;
  }
  // Holds for an empty region on either side too, as Meet is false then.
  if (aOperation == TOperation::opDiff && !Meet(fBounds, aOther.fBounds)) return *this;

  // Band by band: each stretch of rows where neither region's bands change.
  const TView first(*this), second(aOther);
  const std::span<const TRow> firstRows = first.Rows(), secondRows = second.Rows();
  constexpr int64_t kNone = std::numeric_limits<int64_t>::max();
  TBuilder builder;
  TSpans spans;
  size_t i = 0, j = 0;
  int64_t y = std::min(firstRows.empty() ? kNone : firstRows.front().top,
                       secondRows.empty() ? kNone : secondRows.front().top);
  while (i < firstRows.size() || j < secondRows.size()) {
    // The top is enough to test: i has already moved past a band that ended at y.
    const bool inFirst = i < firstRows.size() && firstRows[i].top <= y;
    const bool inSecond = j < secondRows.size() && secondRows[j].top <= y;
    // A side changes next at its band's bottom when inside it, else at its next band's top. Bands
    // [0, 10) and [4, 6) give the stretches [0, 4), [4, 6) and [6, 10).
    const int64_t firstEnd = i < firstRows.size() ? (inFirst ? firstRows[i].bottom : firstRows[i].top) : kNone;
    const int64_t secondEnd = j < secondRows.size() ? (inSecond ? secondRows[j].bottom : secondRows[j].top) : kNone;
    const int64_t end = std::min(firstEnd, secondEnd);
    if (inFirst || inSecond) {
      spans.clear();
      CombineSpans(inFirst ? first.Spans(firstRows[i]) : std::span<const TSpan>(),
                   inSecond ? second.Spans(secondRows[j]) : std::span<const TSpan>(), aOperation, spans);
      // Neighbouring stretches may come out with equal spans, or with none; Add joins the first
      // kind and drops the second.
      builder.Add(static_cast<int>(y), static_cast<int>(end), spans);
    }
    if (inFirst && firstRows[i].bottom == end) ++i;
    if (inSecond && secondRows[j].bottom == end) ++j;
    y = end;
  }
  return builder.Finish();
}

void TRegionData::Offset(int64_t aDx, int64_t aDy) {
  // Held at the ends, the parts past them become empty and drop out.
  if (!fBands) {
    *this = TRegionData(Moved(fBounds, aDx, aDy));
    return;
  }
  // The old bands are read through the view until the loop ends; this region is replaced only
  // after that.
  const TView view(*this);
  TBuilder builder;
  TSpans spans;
  for (const TRow& row : view.Rows()) {
    spans.clear();
    for (const TSpan& span : view.Spans(row))
      AddSpan(spans, SaturatedSum(span.first, aDx), SaturatedSum(span.second, aDx));
    builder.Add(SaturatedSum(row.top, aDy), SaturatedSum(row.bottom, aDy), spans);
  }
  *this = builder.Finish();
}

int TRegionData::Kind() const {
  if (Empty()) return NULLREGION;
  return fBands ? COMPLEXREGION : SIMPLEREGION;
}

bool TRegionData::Contains(int aX, int aY) const {
  if (!fBands) return aX >= fBounds.left && aX < fBounds.right && aY >= fBounds.top && aY < fBounds.bottom;
  const auto& rows = fBands->rows;
  // The first band that ends past aY is the only one that can hold it. For bands [0, 3) and [5,
  // 8), row 3 finds [5, 8), whose top 5 shows that the row lies in the gap.
  const auto row =
      std::upper_bound(rows.begin(), rows.end(), aY, [](int aRowY, const TRow& aRow) { return aRowY < aRow.bottom; });
  if (row == rows.end() || row->top > aY) return false;
  const TSpan* spans = fBands->spans.data();
  return std::any_of(spans + row->first, spans + row->end,
                     [aX](const TSpan& aSpan) { return aX >= aSpan.first && aX < aSpan.second; });
}

bool TRegionData::Intersects(const RECT& aRect) const {
  // An empty or turned aRect ends here, so the walk below can compare edges directly.
  if (!Meet(fBounds, aRect)) return false;
  if (!fBands) return true;
  for (const TRow& row : fBands->rows) {
    if (row.bottom <= aRect.top) continue;
    // Bands run downwards, so no later one can reach aRect.
    if (row.top >= aRect.bottom) return false;
    for (uint32_t i = row.first; i < row.end; ++i)
      if (fBands->spans[i].first < aRect.right && fBands->spans[i].second > aRect.left) return true;
  }
  return false;
}

bool operator==(const TRegionData& a, const TRegionData& b) {
  // Bands on one side only mean two rectangles or more against one at most, which cannot be equal.
  if (!EqualRect(&a.fBounds, &b.fBounds) || !a.fBands != !b.fBands) return false;
  if (!a.fBands || a.fBands == b.fBands) return true;
  const auto sameRow = [](const TRegionData::TRow& aFirst, const TRegionData::TRow& aSecond) {
    return aFirst.top == aSecond.top && aFirst.bottom == aSecond.bottom && aFirst.first == aSecond.first &&
           aFirst.end == aSecond.end;
  };
  return std::equal(a.fBands->rows.begin(), a.fBands->rows.end(), b.fBands->rows.begin(), b.fBands->rows.end(),
                    sameRow) &&
         std::equal(a.fBands->spans.begin(), a.fBands->spans.end(), b.fBands->spans.begin(), b.fBands->spans.end());
}
