#include "platform/winapi/gdi/Blend.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/winapi/core/Errors.h"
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

// One channel of a gradient, index by index from a first one: aFrom + (aTo − aFrom) × index /
// aSize rounded toward 0, stepped without a division.
class TGradientChannel {
 public:
  TGradientChannel(COLOR16 aFrom, COLOR16 aTo, int64_t aFirst, int64_t aSize)
      : fFrom(aFrom), fSize(aSize), fDown(aTo < aFrom) {
    const int64_t change = fDown ? aFrom - aTo : aTo - aFrom;  // the product stays below 2^48
    fQuotient = change * aFirst / aSize;
    fRemainder = change * aFirst % aSize;
    fStepQuotient = change / aSize;
    fStepRemainder = change % aSize;
  }
  // The channel's byte at the current index (the high byte of its 16 bits).
  TPixel Byte() const { return static_cast<TPixel>((fDown ? fFrom - fQuotient : fFrom + fQuotient) >> 8); }
  void Step() {
    fQuotient += fStepQuotient;
    fRemainder += fStepRemainder;
    if (fRemainder >= fSize) {
      fRemainder -= fSize;
      ++fQuotient;
    }
  }

 private:
  int64_t fFrom, fSize;
  bool fDown;
  int64_t fQuotient, fRemainder, fStepQuotient, fStepRemainder;
};

// The gradient's pixels at aCount indices from aFirst, of aSize.
std::vector<TPixel> GradientPixels(const TRIVERTEX& aFrom, const TRIVERTEX& aTo, int64_t aFirst, int aCount,
                                   int64_t aSize) {
  TGradientChannel channels[] = {{aFrom.Alpha, aTo.Alpha, aFirst, aSize},
                                 {aFrom.Red, aTo.Red, aFirst, aSize},
                                 {aFrom.Green, aTo.Green, aFirst, aSize},
                                 {aFrom.Blue, aTo.Blue, aFirst, aSize}};
  std::vector<TPixel> pixels(static_cast<size_t>(aCount));
  for (TPixel& pixel : pixels) {
    pixel = MakePixel(channels[0].Byte(), channels[1].Byte(), channels[2].Byte(), channels[3].Byte());
    for (TGradientChannel& channel : channels) channel.Step();
  }
  return pixels;
}

// The gradient's row (column) is worked out once for the columns (rows) that the clip lets
// through, then copied onto every row (filled along every row).
void FillGradientRect(const TPaintTarget& aTarget, TRIVERTEX aFirst, TRIVERTEX aSecond, bool aHorizontal) {
  // The colour runs from the vertex on the left (top) to the other one.
  if (aHorizontal ? aFirst.x > aSecond.x : aFirst.y > aSecond.y) std::swap(aFirst, aSecond);
  const RECT area = aTarget.Device(Normalised(aFirst.x, aFirst.y, aSecond.x, aSecond.y));
  const RECT bounds = aTarget.clip.Bounds();
  RECT reach;
  if (!IntersectRect(&reach, &bounds, &area)) return;
  if (aHorizontal) {
    const std::vector<TPixel> row = GradientPixels(aFirst, aSecond, int64_t{reach.left} - area.left,
                                                   reach.right - reach.left, int64_t{area.right} - area.left);
    aTarget.PaintRows(reach, [&](TPixel* aPixels, int aCount, int aX, int) {
      std::copy_n(row.data() + (aX - reach.left), aCount, aPixels);
    });
  } else {
    const std::vector<TPixel> column = GradientPixels(aFirst, aSecond, int64_t{reach.top} - area.top,
                                                      reach.bottom - reach.top, int64_t{area.bottom} - area.top);
    aTarget.PaintRows(reach, [&](TPixel* aPixels, int aCount, int, int aY) {
      std::fill_n(aPixels, aCount, column[aY - reach.top]);
    });
  }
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
