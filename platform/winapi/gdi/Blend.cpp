#include "platform/winapi/gdi/Blend.h"

#include <algorithm>
#include <cstdint>

#include "platform/winapi/Errors.h"
#include "platform/winapi/gdi/Paint.h"

namespace {

// Draws a source rectangle onto a destination one after checking both.
BOOL CombineRects(HDC aDest, const RECT& aDestRect, HDC aSource, const RECT& aSourceRect, TBlitMode aMode,
                  TPixel aConstant = 255) {
  if (aDestRect.right < aDestRect.left || aDestRect.bottom < aDestRect.top || aSourceRect.right < aSourceRect.left ||
      aSourceRect.bottom < aSourceRect.top)
    return FailWith<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
  std::lock_guard guard(GdiLock());
  const std::optional<TPaintTarget> target = PaintTargetOf(aDest);
  const std::optional<TPaintTarget> source = PaintTargetOf(aSource);
  if (!target || !source) return FailWith<BOOL>(ERROR_INVALID_HANDLE, FALSE);
  const RECT from = source->Device(aSourceRect);
  const TRaster& raster = *source->raster;
  if (from.left < 0 || from.top < 0 || from.right > raster.Width() || from.bottom > raster.Height())
    return FailWith<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
  // Inside the source raster, so the sizes fit.
  const TBlitGeometry geometry =
      BlitGeometry(target->Device(aDestRect), from.left, from.top, from.right - from.left, from.bottom - from.top);
  Blit(*target, geometry, raster, aMode, aConstant);
  return TRUE;
}

TPixel GradientChannel(COLOR16 aFrom, COLOR16 aTo, int64_t aIndex, int64_t aSize) {
  return static_cast<TPixel>((aFrom + (static_cast<int64_t>(aTo) - aFrom) * aIndex / aSize) >> 8);
}

void FillGradientRect(const TPaintTarget& aTarget, TRIVERTEX aFirst, TRIVERTEX aSecond, bool aHorizontal) {
  // The colour runs from the vertex on the left (top) to the other one.
  if (aHorizontal ? aFirst.x > aSecond.x : aFirst.y > aSecond.y) std::swap(aFirst, aSecond);
  const RECT area = aTarget.Device(Normalised(aFirst.x, aFirst.y, aSecond.x, aSecond.y));
  const int64_t size = aHorizontal ? int64_t{area.right} - area.left : int64_t{area.bottom} - area.top;
  if (size <= 0 || area.right <= area.left || area.bottom <= area.top) return;
  aTarget.PaintRect(area, [&](TPixel& aPixel, int aX, int aY) {
    const int64_t index = aHorizontal ? int64_t{aX} - area.left : int64_t{aY} - area.top;
    aPixel = MakePixel(GradientChannel(aFirst.Alpha, aSecond.Alpha, index, size),
                       GradientChannel(aFirst.Red, aSecond.Red, index, size),
                       GradientChannel(aFirst.Green, aSecond.Green, index, size),
                       GradientChannel(aFirst.Blue, aSecond.Blue, index, size));
  });
}

}  // namespace

BOOL AlphaBlend(HDC aDest, int aX, int aY, int aWidth, int aHeight, HDC aSource, int aSourceX, int aSourceY,
                int aSourceWidth, int aSourceHeight, BLENDFUNCTION aBlend) {
  if (aBlend.BlendOp != AC_SRC_OVER || aBlend.BlendFlags != 0 || (aBlend.AlphaFormat & ~AC_SRC_ALPHA) != 0)
    return FailWith<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
  const RECT dest = RectOf(aX, aY, aWidth, aHeight);
  const RECT source = RectOf(aSourceX, aSourceY, aSourceWidth, aSourceHeight);
  return CombineRects(aDest, dest, aSource, source,
                      aBlend.AlphaFormat == AC_SRC_ALPHA ? TBlitMode::bmOver : TBlitMode::bmMix,
                      aBlend.SourceConstantAlpha);
}

BOOL GradientFill(HDC aDc, const TRIVERTEX* aVertex, ULONG aNumVertex, const void* aMesh, ULONG aNumMesh, ULONG aMode) {
  if ((aNumVertex > 0 && !aVertex) || (aNumMesh > 0 && !aMesh) ||
      (aMode != GRADIENT_FILL_RECT_H && aMode != GRADIENT_FILL_RECT_V))
    return FailWith<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
  const auto* rects = static_cast<const GRADIENT_RECT*>(aMesh);
  for (ULONG i = 0; i < aNumMesh; ++i)
    if (rects[i].UpperLeft >= aNumVertex || rects[i].LowerRight >= aNumVertex)
      return FailWith<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
  std::lock_guard guard(GdiLock());
  const std::optional<TPaintTarget> target = PaintTargetOf(aDc);
  if (!target) return FailWith<BOOL>(ERROR_INVALID_HANDLE, FALSE);
  for (ULONG i = 0; i < aNumMesh; ++i)
    FillGradientRect(*target, aVertex[rects[i].UpperLeft], aVertex[rects[i].LowerRight], aMode == GRADIENT_FILL_RECT_H);
  return TRUE;
}

BOOL DrawWithAlphaFormat(HDC aDest, const RECT& aDestRect, HDC aSource, const RECT& aSourceRect, TAlphaFormat aFormat) {
  switch (aFormat) {
    case afDefined:
      return CombineRects(aDest, aDestRect, aSource, aSourceRect, TBlitMode::bmStraightOver);
    case afPremultiplied:
      return CombineRects(aDest, aDestRect, aSource, aSourceRect, TBlitMode::bmOver);
    case afIgnored:  // opaque at full strength: the source pixel replaces the destination one
      return CombineRects(aDest, aDestRect, aSource, aSourceRect, TBlitMode::bmOpaque);
  }
  return FailWith<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
}
