#include "platform/winapi/gdi/Regions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/winapi/Errors.h"
#include "platform/winapi/gdi/Paint.h"

namespace {

HRGN AddRegion(TRegionData aData) { return static_cast<HRGN>(AddObject(TRegionObject{std::move(aData)})); }

// How far row aRow (of aHeight rows) of a rounded rectangle starts inside its edges, with the
// corner ellipse's radii aRadiusX, aRadiusY; rows are sampled at their middle.
int CornerInset(int64_t aRow, int64_t aHeight, double aRadiusX, double aRadiusY) {
  const double fromEdge = static_cast<double>(std::min(aRow, aHeight - 1 - aRow)) + 0.5;
  if (aRadiusY <= 0 || fromEdge >= aRadiusY) return 0;
  const double dy = (aRadiusY - fromEdge) / aRadiusY;
  return static_cast<int>(std::lround(aRadiusX * (1 - std::sqrt(1 - dy * dy))));
}

}  // namespace

HRGN CreateRectRgn(int aLeft, int aTop, int aRight, int aBottom) {
  return AddRegion(TRegionData(Normalised(aLeft, aTop, aRight, aBottom)));
}

HRGN CreateRectRgnIndirect(const RECT* aRect) {
  if (!aRect) return FailWith<HRGN>(ERROR_INVALID_PARAMETER, nullptr);
  return CreateRectRgn(aRect->left, aRect->top, aRect->right, aRect->bottom);
}

HRGN CreateRoundRectRgn(int aLeft, int aTop, int aRight, int aBottom, int aEllipseWidth, int aEllipseHeight) {
  const RECT box = Normalised(aLeft, aTop, aRight, aBottom);
  // In 64 bits: the ends of the coordinate range lie 2^32 apart.
  const int64_t width = int64_t{box.right} - box.left, height = int64_t{box.bottom} - box.top;
  const double radiusX = static_cast<double>(std::min(std::abs(int64_t{aEllipseWidth}), width)) / 2.0;
  const double radiusY = static_cast<double>(std::min(std::abs(int64_t{aEllipseHeight}), height)) / 2.0;
  // Only the corners' rows are narrower than the box: one row each, the rows between one band.
  const int64_t cornerRows = std::min(static_cast<int64_t>(std::ceil(radiusY)), (height + 1) / 2);
  const auto cornerRegion = [&](int64_t aFirstRow) {
    std::vector<std::vector<TRegionData::TSpan>> rows;
    for (int64_t row = aFirstRow; row < aFirstRow + cornerRows; ++row) {
      const int inset = CornerInset(row, height, radiusX, radiusY);
      rows.push_back({{box.left + inset, box.right - inset}});
    }
    return TRegionData::FromRows(static_cast<int>(box.top + aFirstRow), rows);
  };
  const RECT sides{box.left, static_cast<LONG>(box.top + cornerRows), box.right,
                   static_cast<LONG>(box.bottom - cornerRows)};
  using TOperation = TRegionData::TOperation;
  return AddRegion(cornerRegion(0)
                       .Combined(TRegionData(sides), TOperation::opOr)
                       .Combined(cornerRegion(height - cornerRows), TOperation::opOr));
}

BOOL SetRectRgn(HRGN aRegion, int aLeft, int aTop, int aRight, int aBottom) {
  std::lock_guard guard(GdiLock());
  auto* region = Find<TRegionObject>(aRegion);
  if (!region) return FailWith<BOOL>(ERROR_INVALID_HANDLE, FALSE);
  region->data = TRegionData(Normalised(aLeft, aTop, aRight, aBottom));
  return TRUE;
}

int CombineRgn(HRGN aDest, HRGN aSource1, HRGN aSource2, int aMode) {
  std::lock_guard guard(GdiLock());
  auto* dest = Find<TRegionObject>(aDest);
  const auto* first = Find<TRegionObject>(aSource1);
  const auto* second = Find<TRegionObject>(aSource2);
  if (!dest || !first || (aMode != RGN_COPY && !second)) return FailWith<int>(ERROR_INVALID_HANDLE, ERROR);
  using TOperation = TRegionData::TOperation;
  switch (aMode) {
    case RGN_AND: dest->data = first->data.Combined(second->data, TOperation::opAnd); break;
    case RGN_OR: dest->data = first->data.Combined(second->data, TOperation::opOr); break;
    case RGN_XOR: dest->data = first->data.Combined(second->data, TOperation::opXor); break;
    case RGN_DIFF: dest->data = first->data.Combined(second->data, TOperation::opDiff); break;
    case RGN_COPY: dest->data = first->data; break;
    default: return FailWith<int>(ERROR_INVALID_PARAMETER, ERROR);
  }
  return dest->data.Kind();
}

int OffsetRgn(HRGN aRegion, int aDx, int aDy) {
  std::lock_guard guard(GdiLock());
  auto* region = Find<TRegionObject>(aRegion);
  if (!region) return FailWith<int>(ERROR_INVALID_HANDLE, ERROR);
  region->data.Offset(aDx, aDy);
  return region->data.Kind();
}

int GetRgnBox(HRGN aRegion, RECT* aRect) {
  std::lock_guard guard(GdiLock());
  const auto* region = Find<TRegionObject>(aRegion);
  if (!region || !aRect) return FailWith<int>(ERROR_INVALID_HANDLE, ERROR);
  *aRect = region->data.Bounds();
  return region->data.Kind();
}

BOOL PtInRegion(HRGN aRegion, int aX, int aY) {
  std::lock_guard guard(GdiLock());
  const auto* region = Find<TRegionObject>(aRegion);
  return region && region->data.Contains(aX, aY);
}

BOOL RectInRegion(HRGN aRegion, const RECT* aRect) {
  std::lock_guard guard(GdiLock());
  const auto* region = Find<TRegionObject>(aRegion);
  return region && aRect && region->data.Intersects(*aRect);
}

BOOL EqualRgn(HRGN aRegion1, HRGN aRegion2) {
  std::lock_guard guard(GdiLock());
  const auto* first = Find<TRegionObject>(aRegion1);
  const auto* second = Find<TRegionObject>(aRegion2);
  if (!first || !second) return FailWith<BOOL>(ERROR_INVALID_HANDLE, ERROR);
  return first->data == second->data;
}

BOOL FillRgn(HDC aDc, HRGN aRegion, HBRUSH aBrush) {
  std::lock_guard guard(GdiLock());
  const std::optional<TPaintTarget> target = PaintTargetOf(aDc);
  const auto* region = Find<TRegionObject>(aRegion);
  const auto* brush = Find<TBrushObject>(aBrush);
  if (!target || !region || !brush) return FailWith<BOOL>(ERROR_INVALID_HANDLE, FALSE);
  if (brush->hollow) return TRUE;
  TRegionData area = region->data;
  area.Offset(target->state->origin.x, target->state->origin.y);
  area.ForEachRect([&](const RECT& aRect) { target->FillRect(aRect, ColorPixel(brush->color)); });
  return TRUE;
}
