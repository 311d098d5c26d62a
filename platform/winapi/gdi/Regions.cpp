#include "platform/winapi/gdi/Regions.h"

#include <algorithm>
#include <cmath>

#include "platform/winapi/Errors.h"
#include "platform/winapi/gdi/Paint.h"

namespace {

RECT Normalised(int aLeft, int aTop, int aRight, int aBottom) {
  return RECT{std::min(aLeft, aRight), std::min(aTop, aBottom), std::max(aLeft, aRight), std::max(aTop, aBottom)};
}

HRGN AddRegion(TRegionData aData) { return static_cast<HRGN>(AddObject(TRegionObject{std::move(aData)})); }

// How far row aRow (of aHeight rows) of a rounded rectangle starts inside its edges, with the
// corner ellipse's radii aRadiusX, aRadiusY; rows are sampled at their middle.
int CornerInset(int aRow, int aHeight, double aRadiusX, double aRadiusY) {
  const double fromEdge = std::min(aRow, aHeight - 1 - aRow) + 0.5;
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
  const int width = box.right - box.left, height = box.bottom - box.top;
  const double radiusX = std::min(std::abs(aEllipseWidth), width) / 2.0;
  const double radiusY = std::min(std::abs(aEllipseHeight), height) / 2.0;
  std::vector<std::vector<TRegionData::TSpan>> rows(static_cast<size_t>(height));
  for (int row = 0; row < height; ++row) {
    const int inset = CornerInset(row, height, radiusX, radiusY);
    rows[row].emplace_back(box.left + inset, box.right - inset);
  }
  return AddRegion(TRegionData::FromRows(box.top, rows));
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
  area.ForEachRect([&](const RECT& aPart) { target->FillRect(aPart, ColorPixel(brush->color)); });
  return TRUE;
}
