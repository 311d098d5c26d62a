#include "platform/winapi/gdi/RegionData.h"

#include <algorithm>

#include "platform/winapi/gdi/Gdi.h"

namespace {

using TSpan = TRegionData::TSpan;
using TSpans = std::vector<TSpan>;

bool Inside(const TSpans& aSpans, int aX) {
  for (const TSpan& span : aSpans)
    if (aX >= span.first && aX < span.second) return true;
  return false;
}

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
  if (!aSpans.empty() && aSpans.back().second >= aLeft)
    aSpans.back().second = std::max(aSpans.back().second, aRight);
  else
    aSpans.emplace_back(aLeft, aRight);
}

TSpans CombineSpans(const TSpans& aFirst, const TSpans& aSecond, TRegionData::TOperation aOperation) {
  std::vector<int> edges;
  for (const TSpans* spans : {&aFirst, &aSecond})
    for (const TSpan& span : *spans) {
      edges.push_back(span.first);
      edges.push_back(span.second);
    }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  TSpans result;
  for (size_t i = 0; i + 1 < edges.size(); ++i)
    if (Apply(aOperation, Inside(aFirst, edges[i]), Inside(aSecond, edges[i]))) AddSpan(result, edges[i], edges[i + 1]);
  return result;
}

const TSpans* SpansAt(const std::vector<TRegionData::TBand>& aBands, int aY) {
  for (const auto& band : aBands)
    if (aY >= band.top && aY < band.bottom) return &band.spans;
  return nullptr;
}

}  // namespace

TRegionData::TRegionData(const RECT& aRect) {
  if (aRect.left < aRect.right && aRect.top < aRect.bottom)
    fBands.push_back({aRect.top, aRect.bottom, {{aRect.left, aRect.right}}});
}

TRegionData TRegionData::FromBands(const std::vector<TBand>& aBands) {
  TRegionData region;
  for (const TBand& band : aBands) {
    TSpans spans;
    for (const TSpan& span : band.spans) AddSpan(spans, span.first, span.second);
    region.Append(band.top, band.bottom, std::move(spans));
  }
  return region;
}

void TRegionData::Append(int aTop, int aBottom, TSpans aSpans) {
  if (aSpans.empty() || aTop >= aBottom) return;
  if (!fBands.empty() && fBands.back().bottom == aTop && fBands.back().spans == aSpans)
    fBands.back().bottom = aBottom;
  else
    fBands.push_back({aTop, aBottom, std::move(aSpans)});
}

TRegionData TRegionData::Combined(const TRegionData& aOther, TOperation aOperation) const {
  std::vector<int> edges;
  for (const TRegionData* region : {this, &aOther})
    for (const TBand& band : region->fBands) {
      edges.push_back(band.top);
      edges.push_back(band.bottom);
    }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  static const TSpans kNone;
  TRegionData result;
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    const TSpans* first = SpansAt(fBands, edges[i]);
    const TSpans* second = SpansAt(aOther.fBands, edges[i]);
    if (!first && !second) continue;
    result.Append(edges[i], edges[i + 1], CombineSpans(first ? *first : kNone, second ? *second : kNone, aOperation));
  }
  return result;
}

void TRegionData::Offset(int64_t aDx, int64_t aDy) {
  // Held at the ends, the parts past them become empty and drop out.
  for (TBand& band : fBands) {
    band.top = SaturatedSum(band.top, aDy);
    band.bottom = SaturatedSum(band.bottom, aDy);
    for (TSpan& span : band.spans) span = TSpan(SaturatedSum(span.first, aDx), SaturatedSum(span.second, aDx));
  }
  *this = FromBands(fBands);
}

int TRegionData::Kind() const {
  if (fBands.empty()) return NULLREGION;
  return fBands.size() == 1 && fBands[0].spans.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT TRegionData::Bounds() const {
  if (fBands.empty()) return RECT{0, 0, 0, 0};
  RECT bounds{fBands[0].spans.front().first, fBands.front().top, fBands[0].spans.back().second, fBands.back().bottom};
  for (const TBand& band : fBands) {
    bounds.left = std::min<LONG>(bounds.left, band.spans.front().first);
    bounds.right = std::max<LONG>(bounds.right, band.spans.back().second);
  }
  return bounds;
}

bool TRegionData::Contains(int aX, int aY) const {
  const TSpans* spans = SpansAt(fBands, aY);
  return spans && Inside(*spans, aX);
}

bool TRegionData::Intersects(const RECT& aRect) const {
  return !Combined(TRegionData(aRect), TOperation::opAnd).Empty();
}
