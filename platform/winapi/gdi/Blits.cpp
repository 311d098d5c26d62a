#include <utility>

#include "platform/winapi/Errors.h"
#include "platform/winapi/gdi/Paint.h"

TBlitGeometry BlitGeometry(const RECT& aDest, int aSourceX, int aSourceY, int aSourceWidth, int aSourceHeight) {
  TBlitGeometry geometry{aDest, aSourceX, aSourceY, aSourceWidth, aSourceHeight, false, false};
  RECT& dest = geometry.dest;
  const bool destMirrorX = dest.right < dest.left, destMirrorY = dest.bottom < dest.top;
  if (destMirrorX) std::swap(dest.left, dest.right);
  if (destMirrorY) std::swap(dest.top, dest.bottom);
  const bool sourceMirrorX = aSourceWidth < 0, sourceMirrorY = aSourceHeight < 0;
  if (sourceMirrorX) {
    geometry.sourceX = SaturatedSum(aSourceX, aSourceWidth);
    geometry.sourceWidth = SaturatedSum(0, -int64_t{aSourceWidth});
  }
  if (sourceMirrorY) {
    geometry.sourceY = SaturatedSum(aSourceY, aSourceHeight);
    geometry.sourceHeight = SaturatedSum(0, -int64_t{aSourceHeight});
  }
  geometry.mirrorX = destMirrorX != sourceMirrorX;
  geometry.mirrorY = destMirrorY != sourceMirrorY;
  return geometry;
}

BOOL StretchBlt(HDC aDest, int aX, int aY, int aWidth, int aHeight, HDC aSource, int aSourceX, int aSourceY,
                int aSourceWidth, int aSourceHeight, DWORD aRop) {
  // aOperation(destination pixel, source pixel) gives each new destination pixel.
  const auto blit = [&](auto aOperation) {
    std::lock_guard guard(GdiLock());
    const std::optional<TPaintTarget> target = PaintTargetOf(aDest);
    const std::optional<TPaintTarget> source = PaintTargetOf(aSource);
    if (!target || !source) return FailWith<BOOL>(ERROR_INVALID_HANDLE, FALSE);
    const POINT sourceAt = source->Device(aSourceX, aSourceY);
    const TBlitGeometry geometry = BlitGeometry(target->Device(RectOf(aX, aY, aWidth, aHeight)), sourceAt.x,
                                                sourceAt.y, aSourceWidth, aSourceHeight);
    BlitPixels(*target, geometry, *source->raster, aOperation);
    return TRUE;
  };
  switch (aRop) {
    case SRCCOPY: return blit([](TPixel, TPixel aFrom) { return aFrom; });
    case SRCPAINT: return blit([](TPixel aPixel, TPixel aFrom) { return aPixel | aFrom; });
    case SRCAND: return blit([](TPixel aPixel, TPixel aFrom) { return aPixel & aFrom; });
    case SRCINVERT: return blit([](TPixel aPixel, TPixel aFrom) { return aPixel ^ aFrom; });
    default: return PatBlt(aDest, aX, aY, aWidth, aHeight, aRop);  // needs no source
  }
}

BOOL BitBlt(HDC aDest, int aX, int aY, int aWidth, int aHeight, HDC aSource, int aSourceX, int aSourceY, DWORD aRop) {
  return StretchBlt(aDest, aX, aY, aWidth, aHeight, aSource, aSourceX, aSourceY, aWidth, aHeight, aRop);
}
