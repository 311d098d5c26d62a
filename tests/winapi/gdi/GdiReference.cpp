/*
 * Computes fills, blits, blends and gradients pixel by pixel for comparison. The public functions
 * check their arguments, move rectangles from logical to device coordinates by the target's
 * origin, and hand a small operation on one pixel to PaintRect or BlitPixels. PaintRect visits the
 * part of a rectangle inside the clip; BlitPixels adds the choice of a source pixel and runs on
 * top of it. The blending calls go through CombineRects, which first checks that the source lies
 * inside its raster. The target's raster is the only state changed.
 */
#include "tests/winapi/gdi/GdiReference.h"

#include "platform/winapi/gdi/Paint.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr TPixel kColourBits = 0x00FFFFFF;

POINT Device(const TReferenceTarget& aTarget, int aX, int aY) {
  return POINT{SaturatedSum(aX, aTarget.origin.x), SaturatedSum(aY, aTarget.origin.y)};
}
RECT Device(const TReferenceTarget& aTarget, const RECT& aRect) {
  return Moved(aRect, aTarget.origin.x, aTarget.origin.y);
}

// aPaint(pixel, x, y) for every pixel of the device rectangle aRect that the clip lets through.
template <class F>
void PaintRect(const TReferenceTarget& aTarget, const RECT& aRect, F aPaint) {
  // The rows and columns are used without a further bounds check, so the clip has to stay inside
  // the raster.
  aTarget.clip.ForEachRect([&](const RECT& aClip) {
    RECT part;
    if (!IntersectRect(&part, &aClip, &aRect)) return;
    for (int y = part.top; y < part.bottom; ++y) {
      TPixel* row = aTarget.raster->ScanLine(y);
      for (int x = part.left; x < part.right; ++x) aPaint(row[x], x, y);
    }
  });
}

void FillDeviceRect(const TReferenceTarget& aTarget, const RECT& aRect, TPixel aPixel) {
  PaintRect(aTarget, aRect, [aPixel](TPixel& aTo, int, int) { aTo = aPixel; });
}

// aBlend(destination pixel, source pixel) for each visible destination pixel whose source pixel
// lies inside aSource (nearest pixel).
template <class F>
void BlitPixels(const TReferenceTarget& aTarget, const TBlitGeometry& aGeometry, const TRaster& aSource, F aBlend) {
  // When a raster is blitted onto itself, the pixels are read from a copy; otherwise an
  // overlapping blit would read pixels it had already written. In other cases the copy stays an
  // empty raster.
  const TRaster copy = &aSource == aTarget.raster ? aSource : TRaster();
  const TRaster& source = &aSource == aTarget.raster ? copy : aSource;
  const RECT& dest = aGeometry.dest;
  const int64_t width = int64_t{dest.right} - dest.left;
  const int64_t height = int64_t{dest.bottom} - dest.top;
  if (width <= 0 || height <= 0) return;
  // Maps the centre of a destination pixel to a source pixel, (index + 1/2) * source size / size
  // rounded down, doubled to stay in integers. Stretching 2 pixels to 4 gives 0, 0, 1, 1;
  // shrinking 4 to 2 gives 1 and 3. Mirroring counts the index from the far end. The arithmetic is
  // unsigned because a 32-bit wide destination can bring the product close to 2^64, beyond a
  // signed 64-bit integer.
  const auto sourceOf = [](int64_t aIndex, int64_t aSize, int aStart, int aSourceSize, bool aMirror) {
    const int64_t index = aMirror ? aSize - 1 - aIndex : aIndex;
    const uint64_t step = (2 * static_cast<uint64_t>(index) + 1) * static_cast<uint64_t>(aSourceSize);
    return aStart + static_cast<int64_t>(step / (2 * static_cast<uint64_t>(aSize)));
  };
  const RECT clipBounds = aTarget.clip.Bounds();
  RECT reach;
  if (!IntersectRect(&reach, &clipBounds, &dest)) return;
  // The table covers only the columns within the clip's bounds, not the whole destination, which
  // may be billions of pixels wide. Its index is therefore relative to the left of reach.
  std::vector<int64_t> columns(static_cast<size_t>(reach.right - reach.left));
  for (int x = reach.left; x < reach.right; ++x)
    columns[x - reach.left] =
        sourceOf(int64_t{x} - dest.left, width, aGeometry.sourceX, aGeometry.sourceWidth, aGeometry.mirrorX);
  // No row inside the raster has this number, so the first pixel looks up its source row.
  int rowY = INT32_MIN;
  const TPixel* sourceRow = nullptr;
  PaintRect(aTarget, dest, [&](TPixel& aPixel, int aX, int aY) {
    if (aY != rowY) {
      rowY = aY;
      const int64_t y =
          sourceOf(int64_t{aY} - dest.top, height, aGeometry.sourceY, aGeometry.sourceHeight, aGeometry.mirrorY);
      // A row outside the source gives null, and its destination pixels keep their value.
      // ReferenceStretchBlt depends on this, as it does not check the source rectangle.
      sourceRow = y >= 0 && y < source.Height() ? source.ScanLine(static_cast<int>(y)) : nullptr;
    }
    const int64_t x = columns[aX - reach.left];
    if (sourceRow && x >= 0 && x < source.Width()) aPixel = aBlend(aPixel, sourceRow[x]);
  });
}

TPixel Opaque(TPixel aPixel) { return aPixel | 0xFF000000u; }

// Multiplies two values from 0 to 255 as fractions of 255, rounding to the nearest: 128 by 128
// gives 16511 / 255 = 64. A factor of 255 leaves the value unchanged.
TPixel Scale(TPixel aValue, TPixel aFactor) { return (aValue * aFactor + 127) / 255; }

// Multiplies the colours by the alpha and keeps the alpha: red 200 at alpha 128 becomes 100.
TPixel Premultiplied(TPixel aPixel) {
  const TPixel alpha = PixelAlpha(aPixel);
  return MakePixel(alpha, Scale(PixelRed(aPixel), alpha), Scale(PixelGreen(aPixel), alpha),
                   Scale(PixelBlue(aPixel), alpha));
}

// Expects a source whose colours are already multiplied by its alpha. The constant scales the
// whole source, and the destination keeps the share the scaled alpha leaves. Source red 100 at
// alpha 128 over red 200, with constant 255, gives 100 + 100 = 200.
TPixel Over(TPixel aDest, TPixel aSource, TPixel aConstant) {
  const TPixel alpha = Scale(PixelAlpha(aSource), aConstant);
  const auto channel = [&](TPixel (*aChannel)(TPixel)) {
    // A source colour larger than its alpha can push the sum past 255, so it is capped to fit the
    // channel.
    return std::min<TPixel>(255, Scale(aChannel(aSource), aConstant) + Scale(aChannel(aDest), 255 - alpha));
  };
  return MakePixel(channel(PixelAlpha), channel(PixelRed), channel(PixelGreen), channel(PixelBlue));
}

// Weights the two pixels by the constant alone, and treats the top byte like any other channel;
// the source's own alpha has no influence.
TPixel Mixed(TPixel aDest, TPixel aSource, TPixel aConstant) {
  TPixel mixed = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const TPixel source = (aSource >> shift) & 0xFF, dest = (aDest >> shift) & 0xFF;
    // The two products are added before the single rounding. Source 10 and destination 20 with
    // constant 128 give (1280 + 2540 + 127) / 255 = 15. The division binds tighter than the shift,
    // so the channel is complete before it moves into place.
    mixed |= (source * aConstant + dest * (255 - aConstant) + 127) / 255 << shift;
  }
  return mixed;
}

template <class F>
BOOL CombineRects(const TReferenceTarget& aDest, const RECT& aDestRect, const TReferenceTarget& aSource,
                  const RECT& aSourceRect, F aCombine) {
  // Reversed rectangles are refused, while equal edges pass this check.
  if (aDestRect.right < aDestRect.left || aDestRect.bottom < aDestRect.top || aSourceRect.right < aSourceRect.left ||
      aSourceRect.bottom < aSourceRect.top)
    return FALSE;
  const RECT from = Device(aSource, aSourceRect);
  const TRaster& raster = *aSource.raster;
  // The source must lie wholly inside its raster after the origin is added. Otherwise the call
  // fails before any pixel is changed.
  if (from.left < 0 || from.top < 0 || from.right > raster.Width() || from.bottom > raster.Height()) return FALSE;
  const TBlitGeometry geometry =
      BlitGeometry(Device(aDest, aDestRect), from.left, from.top, from.right - from.left, from.bottom - from.top);
  BlitPixels(aDest, geometry, raster, aCombine);
  return TRUE;
}

// aTransform prepares each source pixel for Over, which needs multiplied colours: it is either the
// identity or Premultiplied.
template <class F>
BOOL BlendRects(const TReferenceTarget& aDest, const RECT& aDestRect, const TReferenceTarget& aSource,
                const RECT& aSourceRect, TPixel aConstant, F aTransform) {
  return CombineRects(aDest, aDestRect, aSource, aSourceRect,
                      [&](TPixel aPixel, TPixel aFrom) { return Over(aPixel, aTransform(aFrom), aConstant); });
}

// Interpolates in 16 bits and keeps the high byte. The index stops at size - 1, so the end colour
// is approached but not reached: from 0 to 0xFF00 over 4 pixels gives 0, 63, 127 and 191. Signed
// 64-bit arithmetic allows a falling gradient.
TPixel GradientChannel(COLOR16 aFrom, COLOR16 aTo, int64_t aIndex, int64_t aSize) {
  return static_cast<TPixel>((aFrom + (static_cast<int64_t>(aTo) - aFrom) * aIndex / aSize) >> 8);
}

void FillGradientRect(const TReferenceTarget& aTarget, TRIVERTEX aFirst, TRIVERTEX aSecond, bool aHorizontal) {
  // The index counts up from the left or top edge, so the vertex there has to come first. The
  // vertices are passed by value, so the caller's array is not reordered.
  if (aHorizontal ? aFirst.x > aSecond.x : aFirst.y > aSecond.y) std::swap(aFirst, aSecond);
  const RECT area = Device(aTarget, Normalised(aFirst.x, aFirst.y, aSecond.x, aSecond.y));
  const int64_t size = aHorizontal ? int64_t{area.right} - area.left : int64_t{area.bottom} - area.top;
  if (size <= 0 || area.right <= area.left || area.bottom <= area.top) return;
  PaintRect(aTarget, area, [&](TPixel& aPixel, int aX, int aY) {
    // Counted from the edge of the whole area and not of the clipped part, so a clip hides pixels
    // without shifting the colours of the others.
    const int64_t index = aHorizontal ? int64_t{aX} - area.left : int64_t{aY} - area.top;
    aPixel = MakePixel(GradientChannel(aFirst.Alpha, aSecond.Alpha, index, size),
                       GradientChannel(aFirst.Red, aSecond.Red, index, size),
                       GradientChannel(aFirst.Green, aSecond.Green, index, size),
                       GradientChannel(aFirst.Blue, aSecond.Blue, index, size));
  });
}

}  // namespace

void ReferenceFillRect(const TReferenceTarget& aTarget, const RECT& aRect, TPixel aPixel) {
  FillDeviceRect(aTarget, Device(aTarget, aRect), aPixel);
}

BOOL ReferencePatBlt(const TReferenceTarget& aTarget, int aX, int aY, int aWidth, int aHeight, DWORD aRop,
                     std::optional<TPixel> aBrush) {
  const RECT area = Device(aTarget, RectOf(aX, aY, aWidth, aHeight));
  switch (aRop) {
    case PATCOPY:
      // A hollow brush leaves the pixels alone, but the call still succeeds.
      if (aBrush) FillDeviceRect(aTarget, area, *aBrush);
      return TRUE;
    case PATINVERT:
      if (aBrush)
        PaintRect(aTarget, area, [&](TPixel& aPixel, int, int) { aPixel = (aPixel ^ *aBrush) & kColourBits; });
      return TRUE;
    case DSTINVERT:
      // The final mask clears the top byte, unlike the inversion of a focus rectangle, which keeps
      // it.
      PaintRect(aTarget, area, [](TPixel& aPixel, int, int) { aPixel = (aPixel ^ kColourBits) & kColourBits; });
      return TRUE;
    case BLACKNESS:
      FillDeviceRect(aTarget, area, 0);
      return TRUE;
    case WHITENESS:
      FillDeviceRect(aTarget, area, kColourBits);
      return TRUE;
    // Any other operation fails without drawing. ReferenceStretchBlt hands its unmatched codes
    // here, so this decides its result for them too.
    default:
      return FALSE;
  }
}

BOOL ReferenceStretchBlt(const TReferenceTarget& aDest, int aX, int aY, int aWidth, int aHeight,
                         const TReferenceTarget& aSource, int aSourceX, int aSourceY, int aSourceWidth,
                         int aSourceHeight, DWORD aRop, std::optional<TPixel> aBrush) {
  // Only the source's corner is moved by its origin; the width and height go to BlitGeometry with
  // their signs.
  const auto blit = [&](auto aOperation) {
    const POINT sourceAt = Device(aSource, aSourceX, aSourceY);
    const TBlitGeometry geometry = BlitGeometry(Device(aDest, RectOf(aX, aY, aWidth, aHeight)), sourceAt.x,
                                                sourceAt.y, aSourceWidth, aSourceHeight);
    BlitPixels(aDest, geometry, *aSource.raster, aOperation);
    return TRUE;
  };
  switch (aRop) {
    // The source operations work on all 32 bits, so the top byte is copied or combined along with
    // the colours.
    case SRCCOPY: return blit([](TPixel, TPixel aFrom) { return aFrom; });
    case SRCPAINT: return blit([](TPixel aPixel, TPixel aFrom) { return aPixel | aFrom; });
    case SRCAND: return blit([](TPixel aPixel, TPixel aFrom) { return aPixel & aFrom; });
    case SRCINVERT: return blit([](TPixel aPixel, TPixel aFrom) { return aPixel ^ aFrom; });
    // The remaining operations need no source, only the destination rectangle and the brush.
    default: return ReferencePatBlt(aDest, aX, aY, aWidth, aHeight, aRop, aBrush);
  }
}

BOOL ReferenceAlphaBlend(const TReferenceTarget& aDest, int aX, int aY, int aWidth, int aHeight,
                         const TReferenceTarget& aSource, int aSourceX, int aSourceY, int aSourceWidth,
                         int aSourceHeight, BLENDFUNCTION aBlend) {
  // Accepts plain source-over with no flags, and no format bit other than AC_SRC_ALPHA.
  if (aBlend.BlendOp != AC_SRC_OVER || aBlend.BlendFlags != 0 || (aBlend.AlphaFormat & ~AC_SRC_ALPHA) != 0)
    return FALSE;
  const RECT dest = RectOf(aX, aY, aWidth, aHeight);
  const RECT source = RectOf(aSourceX, aSourceY, aSourceWidth, aSourceHeight);
  // With source alpha the pixels go to Over unchanged, so their colours must already be
  // multiplied. Without it the constant alone mixes source and destination.
  if (aBlend.AlphaFormat == AC_SRC_ALPHA)
    return BlendRects(aDest, dest, aSource, source, aBlend.SourceConstantAlpha, [](TPixel aPixel) { return aPixel; });
  return CombineRects(aDest, dest, aSource, source, [aBlend](TPixel aPixel, TPixel aFrom) {
    return Mixed(aPixel, aFrom, aBlend.SourceConstantAlpha);
  });
}

BOOL ReferenceDrawWithAlphaFormat(const TReferenceTarget& aDest, const RECT& aDestRect, const TReferenceTarget& aSource,
                                  const RECT& aSourceRect, TAlphaFormat aFormat) {
  switch (aFormat) {
    // Colours not yet multiplied by their alpha are multiplied first; the constant 255 then adds
    // no further fading.
    case afDefined:
      return BlendRects(aDest, aDestRect, aSource, aSourceRect, 255, Premultiplied);
    case afPremultiplied:
      return BlendRects(aDest, aDestRect, aSource, aSourceRect, 255, [](TPixel aPixel) { return aPixel; });
    case afIgnored:
      // Replaces the destination outright and sets the alpha to full, whatever the source's top
      // byte held.
      return CombineRects(aDest, aDestRect, aSource, aSourceRect, [](TPixel, TPixel aFrom) { return Opaque(aFrom); });
  }
  return FALSE;
}

BOOL ReferenceGradientFill(const TReferenceTarget& aTarget, const TRIVERTEX* aVertex, ULONG aNumVertex,
                           const GRADIENT_RECT* aMesh, ULONG aNumMesh, ULONG aMode) {
  // A null array is accepted as long as its count is zero. The triangle mode is refused along with
  // unknown modes.
  if ((aNumVertex > 0 && !aVertex) || (aNumMesh > 0 && !aMesh) ||
      (aMode != GRADIENT_FILL_RECT_H && aMode != GRADIENT_FILL_RECT_V))
    return FALSE;
  // All indices are checked before the first rectangle is painted, so a bad entry late in the mesh
  // does not leave a half-drawn result.
  for (ULONG i = 0; i < aNumMesh; ++i)
    if (aMesh[i].UpperLeft >= aNumVertex || aMesh[i].LowerRight >= aNumVertex) return FALSE;
  // Rectangles are painted in mesh order, so where they overlap the later one shows.
  for (ULONG i = 0; i < aNumMesh; ++i)
    FillGradientRect(aTarget, aVertex[aMesh[i].UpperLeft], aVertex[aMesh[i].LowerRight],
                     aMode == GRADIENT_FILL_RECT_H);
  return TRUE;
}
