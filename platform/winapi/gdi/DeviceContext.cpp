#include <algorithm>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/gdi/Paint.h"
#include "platform/winapi/gdi/Regions.h"

namespace {

template <class T>
T Exchange(T& aSlot, T aValue) {
  std::swap(aSlot, aValue);
  return aValue;
}

// aChange(state) on aDc's state under the lock; aFailure for an unknown DC.
template <class R, class F>
R WithState(HDC aDc, R aFailure, F aChange) {
  std::lock_guard guard(GdiLock());
  TDcObject* dc = FindDc(aDc);
  if (!dc) return FailWith<R>(ERROR_INVALID_HANDLE, aFailure);
  return aChange(dc->state);
}

// The clip region within the raster, or the whole raster when there is none; made again only
// when the clip region or the raster's size changed.
const TRegionData& DrawingClip(TDcObject& aDc) {
  const TRaster* raster = RasterOf(aDc);
  const int width = raster ? raster->Width() : 0, height = raster ? raster->Height() : 0;
  const std::optional<TRegionData>& clip = aDc.state.clip;
  TDrawingClip& kept = aDc.drawingClip;
  if (kept.width == width && kept.height == height && kept.clip.has_value() == clip.has_value() &&
      (!clip || kept.clip->SameAs(*clip)))
    return kept.region;
  const TRegionData whole(RECT{0, 0, width, height});
  kept.region = clip ? clip->Combined(whole, TRegionData::TOperation::opAnd) : whole;
  kept.clip = clip;
  kept.width = width;
  kept.height = height;
  return kept.region;
}

int CombineClip(HDC aDc, int aLeft, int aTop, int aRight, int aBottom, TRegionData::TOperation aOperation) {
  std::lock_guard guard(GdiLock());
  TDcObject* dc = FindDc(aDc);
  if (!dc) return FailWith<int>(ERROR_INVALID_HANDLE, ERROR);
  const POINT origin = dc->state.origin;
  const TRegionData rect(Moved(RECT{aLeft, aTop, aRight, aBottom}, origin.x, origin.y));
  dc->state.clip = DrawingClip(*dc).Combined(rect, aOperation);
  return dc->state.clip->Kind();
}

}  // namespace

TRaster* RasterOf(TDcObject& aDc) {
  if (aDc.raster) return aDc.raster;
  auto* bitmap = Find<TBitmapObject>(aDc.state.bitmap);
  return bitmap ? bitmap->raster.get() : nullptr;
}

std::optional<TPaintTarget> PaintTargetOf(HDC aDc) {
  TDcObject* dc = FindDc(aDc);
  if (!dc) return std::nullopt;
  TRaster* raster = RasterOf(*dc);
  if (!raster) return std::nullopt;
  return TPaintTarget{raster, DrawingClip(*dc), &dc->state};
}

HDC CreateCompatibleDC(HDC) { return AddDc(TDcObject{nullptr, {}, {}, {}}); }

HDC CreateRasterDC(TRaster* aRaster) {
  if (!aRaster) return FailWith<HDC>(ERROR_INVALID_PARAMETER, nullptr);
  return AddDc(TDcObject{aRaster, {}, {}, {}});
}

TRaster* GetDCRaster(HDC aDc) {
  std::lock_guard guard(GdiLock());
  TDcObject* dc = FindDc(aDc);
  return dc ? RasterOf(*dc) : nullptr;
}

BOOL DeleteDC(HDC aDc) {
  std::lock_guard guard(GdiLock());
  if (!FindDc(aDc)) return FailWith<BOOL>(ERROR_INVALID_HANDLE, FALSE);
  RemoveDc(aDc);
  return TRUE;
}

int SaveDC(HDC aDc) {
  std::lock_guard guard(GdiLock());
  TDcObject* dc = FindDc(aDc);
  if (!dc) return FailWith<int>(ERROR_INVALID_HANDLE, 0);
  dc->saved.push_back(dc->state);
  HoldState(dc->state, 1);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC aDc, int aSavedDc) {
  std::lock_guard guard(GdiLock());
  TDcObject* dc = FindDc(aDc);
  if (!dc) return FailWith<BOOL>(ERROR_INVALID_HANDLE, FALSE);
  const int count = static_cast<int>(dc->saved.size());
  const int level = aSavedDc < 0 ? count + 1 + aSavedDc : aSavedDc;
  if (level < 1 || level > count) return FailWith<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
  HoldState(dc->state, -1);
  dc->state = dc->saved[level - 1];
  for (int i = level; i < count; ++i) HoldState(dc->saved[i], -1);
  dc->saved.resize(level - 1);
  return TRUE;
}

BOOL SetViewportOrgEx(HDC aDc, int aX, int aY, POINT* aOld) {
  return WithState(aDc, FALSE, [&](TDcState& aState) {
    if (aOld) *aOld = aState.origin;
    aState.origin = POINT{aX, aY};
    return TRUE;
  });
}

BOOL GetViewportOrgEx(HDC aDc, POINT* aOrigin) {
  return WithState(aDc, FALSE, [&](TDcState& aState) {
    if (aOrigin) *aOrigin = aState.origin;
    return TRUE;
  });
}

BOOL OffsetViewportOrgEx(HDC aDc, int aDx, int aDy, POINT* aOld) {
  return WithState(aDc, FALSE, [&](TDcState& aState) {
    if (aOld) *aOld = aState.origin;
    aState.origin = POINT{SaturatedSum(aState.origin.x, aDx), SaturatedSum(aState.origin.y, aDy)};
    return TRUE;
  });
}

int SelectClipRgn(HDC aDc, HRGN aRegion) {
  std::lock_guard guard(GdiLock());
  TDcObject* dc = FindDc(aDc);
  if (!dc) return FailWith<int>(ERROR_INVALID_HANDLE, ERROR);
  if (!aRegion) {
    dc->state.clip.reset();
    return SIMPLEREGION;
  }
  auto* region = Find<TRegionObject>(aRegion);
  if (!region) return FailWith<int>(ERROR_INVALID_HANDLE, ERROR);
  dc->state.clip = region->data;
  return region->data.Kind();
}

int IntersectClipRect(HDC aDc, int aLeft, int aTop, int aRight, int aBottom) {
  return CombineClip(aDc, aLeft, aTop, aRight, aBottom, TRegionData::TOperation::opAnd);
}

int ExcludeClipRect(HDC aDc, int aLeft, int aTop, int aRight, int aBottom) {
  return CombineClip(aDc, aLeft, aTop, aRight, aBottom, TRegionData::TOperation::opDiff);
}

int GetClipBox(HDC aDc, RECT* aRect) {
  std::lock_guard guard(GdiLock());
  TDcObject* dc = FindDc(aDc);
  if (!dc || !aRect) return FailWith<int>(ERROR_INVALID_HANDLE, ERROR);
  const TRegionData& clip = DrawingClip(*dc);
  *aRect = Moved(clip.Bounds(), -int64_t{dc->state.origin.x}, -int64_t{dc->state.origin.y});
  return clip.Kind();
}

int GetClipRgn(HDC aDc, HRGN aRegion) {
  std::lock_guard guard(GdiLock());
  TDcObject* dc = FindDc(aDc);
  auto* region = Find<TRegionObject>(aRegion);
  if (!dc || !region) return FailWith<int>(ERROR_INVALID_HANDLE, -1);
  if (!dc->state.clip) return 0;
  region->data = *dc->state.clip;
  return 1;
}

COLORREF SetTextColor(HDC aDc, COLORREF aColor) {
  return WithState(aDc, CLR_INVALID, [&](TDcState& aState) { return Exchange(aState.textColor, aColor); });
}

COLORREF GetTextColor(HDC aDc) {
  return WithState(aDc, CLR_INVALID, [](TDcState& aState) { return aState.textColor; });
}

COLORREF SetBkColor(HDC aDc, COLORREF aColor) {
  return WithState(aDc, CLR_INVALID, [&](TDcState& aState) { return Exchange(aState.bkColor, aColor); });
}

COLORREF GetBkColor(HDC aDc) {
  return WithState(aDc, CLR_INVALID, [](TDcState& aState) { return aState.bkColor; });
}

int SetBkMode(HDC aDc, int aMode) {
  if (aMode != TRANSPARENT && aMode != OPAQUE) return FailWith<int>(ERROR_INVALID_PARAMETER, 0);
  return WithState(aDc, 0, [&](TDcState& aState) { return Exchange(aState.bkMode, aMode); });
}

int GetBkMode(HDC aDc) {
  return WithState(aDc, 0, [](TDcState& aState) { return aState.bkMode; });
}

int SetStretchBltMode(HDC aDc, int aMode) {
  if (aMode < BLACKONWHITE || aMode > HALFTONE) return FailWith<int>(ERROR_INVALID_PARAMETER, 0);
  return WithState(aDc, 0, [&](TDcState& aState) { return Exchange(aState.stretchMode, aMode); });
}
