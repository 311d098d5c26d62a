/*
 * Puts region handles over TRegionData. The creating calls pass the edges through Normalised,
 * check the box and store the data as an object; the others look handles up with Find under
 * GdiLock. Changing calls replace the data inside the object, so the handle stays the same.
 * Failures set an error through FailWith, except in PtInRegion and RectInRegion, which just answer
 * FALSE.
 */
#include "platform/winapi/gdi/Regions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/gdi/Paint.h"

namespace {

HRGN AddRegion(TRegionData aData) { return static_cast<HRGN>(AddObject(TRegionObject{std::move(aData)})); }

// A region's box holds at most the pixels that a raster may.
bool Holdable(const RECT& aBox) {
  // Widened first, as an edge near each end of the range makes a difference that no int holds.
  return RasterSizeHoldable(int64_t{aBox.right} - aBox.left, int64_t{aBox.bottom} - aBox.top);
}

// How far row aRow (of aHeight rows) of a rounded rectangle starts inside its edges, with the
// corner ellipse's radii aRadiusX, aRadiusY; rows are sampled at their middle. Within a corner
// it changes one way only, row by row.
int CornerInset(int64_t aRow, int64_t aHeight, double aRadiusX, double aRadiusY) {
  // Measured from the nearer of the top and bottom edges, so the corners mirror: of 10 rows, rows
  // 0 and 9 both get 0.5.
  const double fromEdge = static_cast<double>(std::min(aRow, aHeight - 1 - aRow)) + 0.5;
  // Rows past the corner have no inset. The test of the radius also keeps the next line from
  // dividing by zero.
  if (aRadiusY <= 0 || fromEdge >= aRadiusY) return 0;
  // Between 0 and 1 here, so the root below is real. With both radii 4, row 0 has dy = 3.5 / 4 =
  // 0.875 and an inset of 2.06, rounded to 2; row 1 gets 1 and row 2 gets 0.
  const double dy = (aRadiusY - fromEdge) / aRadiusY;
  return static_cast<int>(std::lround(aRadiusX * (1 - std::sqrt(1 - dy * dy))));
}

}  // namespace

HRGN CreateRectRgn(int aLeft, int aTop, int aRight, int aBottom) {
  const RECT box = Normalised(aLeft, aTop, aRight, aBottom);
  if (!Holdable(box)) return FailWith<HRGN>(ERROR_NOT_ENOUGH_MEMORY, nullptr);
  // An empty box still gives a handle, to a region without pixels.
  return AddRegion(TRegionData(box));
}

HRGN CreateRectRgnIndirect(const RECT* aRect) {
  if (!aRect) return FailWith<HRGN>(ERROR_INVALID_PARAMETER, nullptr);
  return CreateRectRgn(aRect->left, aRect->top, aRect->right, aRect->bottom);
}

HRGN CreateRoundRectRgn(int aLeft, int aTop, int aRight, int aBottom, int aEllipseWidth, int aEllipseHeight) {
  const RECT box = Normalised(aLeft, aTop, aRight, aBottom);
  if (!Holdable(box)) return FailWith<HRGN>(ERROR_NOT_ENOUGH_MEMORY, nullptr);
  // In 64 bits: the ends of the coordinate range lie 2^32 apart.
  const int64_t width = int64_t{box.right} - box.left, height = int64_t{box.bottom} - box.top;
  // At most half the box, so opposite corners do not cross. Widened before abs, since the lowest
  // int has no positive counterpart; a negative size counts by its magnitude.
  const double radiusX = static_cast<double>(std::min(std::abs(int64_t{aEllipseWidth}), width)) / 2.0;
  const double radiusY = static_cast<double>(std::min(std::abs(int64_t{aEllipseHeight}), height)) / 2.0;
  // Only the corners' rows are narrower than the box; the rows between make one band.
  const int64_t cornerRows = std::min(static_cast<int64_t>(std::ceil(radiusY)), (height + 1) / 2);
  std::vector<TRegionData::TBand> bands;
  // The rows [aFirst, aEnd) of a corner as one band per inset, each band's end found by halving.
  const auto addCorner = [&](int64_t aFirst, int64_t aEnd) {
    for (int64_t row = aFirst; row < aEnd;) {
      const int inset = CornerInset(row, height, radiusX, radiusY);
      int64_t same = row, other = aEnd;  // the inset holds at same and no longer at other
      // Halving works because the inset changes one way only within a corner: if it is the same at
      // middle, it is the same in the rows before. A tall corner costs one search per inset and
      // not a step per row.
      while (other - same > 1) {
        const int64_t middle = same + (other - same) / 2;
        (CornerInset(middle, height, radiusX, radiusY) == inset ? same : other) = middle;
      }
      bands.push_back({static_cast<int>(box.top + row), static_cast<int>(box.top + other),
                       {{box.left + inset, box.right - inset}}});
      row = other;
    }
  };
  addCorner(0, cornerRows);
  // Empty or turned when the corners take up the whole height; FromBands then leaves it out.
  bands.push_back({static_cast<int>(box.top + cornerRows), static_cast<int>(box.bottom - cornerRows),
                   {{box.left, box.right}}});
  // Keeps the middle row of an odd height out of the lower corner: with height 5 and cornerRows 3
  // it starts at row 3, not at row 2, which the upper corner already holds.
  addCorner(std::max(cornerRows, height - cornerRows), height);
  return AddRegion(TRegionData::FromBands(bands));
}

BOOL SetRectRgn(HRGN aRegion, int aLeft, int aTop, int aRight, int aBottom) {
  // Held until the return, since the object that Find gives is used up to there.
  std::lock_guard guard(GdiLock());
  auto* region = Find<TRegionObject>(aRegion);
  if (!region) return FailWith<BOOL>(ERROR_INVALID_HANDLE, FALSE);
  const RECT box = Normalised(aLeft, aTop, aRight, aBottom);
  // Tested before the assignment, so a refused box leaves the region as it was.
  if (!Holdable(box)) return FailWith<BOOL>(ERROR_NOT_ENOUGH_MEMORY, FALSE);
  region->data = TRegionData(box);
  return TRUE;
}

int CombineRgn(HRGN aDest, HRGN aSource1, HRGN aSource2, int aMode) {
  std::lock_guard guard(GdiLock());
  auto* dest = Find<TRegionObject>(aDest);
  const auto* first = Find<TRegionObject>(aSource1);
  const auto* second = Find<TRegionObject>(aSource2);
  // RGN_COPY reads one source, so only that mode accepts an aSource2 that finds no region.
  if (!dest || !first || (aMode != RGN_COPY && !second)) return FailWith<int>(ERROR_INVALID_HANDLE, ERROR);
  using TOperation = TRegionData::TOperation;
  switch (aMode) {
    // Combined returns a finished region before dest is assigned; that is why aDest may also be a
    // source.
    case RGN_AND: dest->data = first->data.Combined(second->data, TOperation::opAnd); break;
    case RGN_OR: dest->data = first->data.Combined(second->data, TOperation::opOr); break;
    case RGN_XOR: dest->data = first->data.Combined(second->data, TOperation::opXor); break;
    case RGN_DIFF: dest->data = first->data.Combined(second->data, TOperation::opDiff); break;
    case RGN_COPY: dest->data = first->data; break;
    // An unknown mode leaves aDest unchanged.
    default: return FailWith<int>(ERROR_INVALID_PARAMETER, ERROR);
  }
  return dest->data.Kind();
}

int OffsetRgn(HRGN aRegion, int aDx, int aDy) {
  std::lock_guard guard(GdiLock());
  auto* region = Find<TRegionObject>(aRegion);
  if (!region) return FailWith<int>(ERROR_INVALID_HANDLE, ERROR);
  // A region moved past an end of the range would lose pixels: it stays where it is.
  const RECT box = region->data.Bounds();
  // Testing the bounds is enough, as they enclose each band. It must come before Offset, which
  // would cut the region at the range's end instead of refusing: a right edge of 100 moved by
  // INT32_MAX fails here. An empty region has no pixels to lose and passes.
  if (!region->data.Empty() && (int64_t{box.left} + aDx < INT32_MIN || int64_t{box.right} + aDx > INT32_MAX ||
                                int64_t{box.top} + aDy < INT32_MIN || int64_t{box.bottom} + aDy > INT32_MAX))
    return FailWith<int>(ERROR_INVALID_PARAMETER, ERROR);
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
  // A hollow brush paints nothing, and that counts as success.
  if (brush->hollow) return TRUE;
  // The copy is moved to the DC's origin, so the region behind the handle keeps its own
  // coordinates. The bands stay shared until Offset builds new ones.
  TRegionData area = region->data;
  area.Offset(target->state->origin.x, target->state->origin.y);
  area.ForEachRect([&](const RECT& aRect) { target->FillRect(aRect, ColorPixel(brush->color)); });
  return TRUE;
}
