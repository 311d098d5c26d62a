#pragma once
// What a drawing call draws on: a DC's raster, its clip in device coordinates and its origin.
// Used under the table's lock.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/winapi/gdi/GdiObjects.h"

// The rectangle of a corner and a size (a negative size reaches left or up).
constexpr RECT RectOf(int64_t aX, int64_t aY, int64_t aWidth, int64_t aHeight) {
  return SaturatedRect(aX, aY, aX + aWidth, aY + aHeight);
}

// The rectangle between two corners, whichever way round they are given.
constexpr RECT Normalised(int aLeft, int aTop, int aRight, int aBottom) {
  return RECT{std::min(aLeft, aRight), std::min(aTop, aBottom), std::max(aLeft, aRight), std::max(aTop, aBottom)};
}

struct TPaintTarget {
  TRaster* raster;
  const TRegionData& clip;  // device coordinates, inside the raster; the DC's, while its clip and raster stay
  TDcState* state;

  POINT Device(int aX, int aY) const {
    return POINT{SaturatedSum(aX, state->origin.x), SaturatedSum(aY, state->origin.y)};
  }
  RECT Device(const RECT& aRect) const { return Moved(aRect, state->origin.x, state->origin.y); }

  // aVisit(part) for each part of the device rectangle aRect that the clip lets through.
  template <class F>
  void ForEachPart(const RECT& aRect, F aVisit) const {
    clip.ForEachRect([&](const RECT& aClip) {
      RECT part;
      if (IntersectRect(&part, &aClip, &aRect)) aVisit(part);
    });
  }
  // aRow(pixels, count, x, y) for each row of each part of the device rectangle aRect that the
  // clip lets through: the count pixels from (x, y) on.
  template <class F>
  void PaintRows(const RECT& aRect, F aRow) const {
    ForEachPart(aRect, [&](const RECT& aPart) {
      for (int y = aPart.top; y < aPart.bottom; ++y)
        aRow(raster->ScanLine(y) + aPart.left, aPart.right - aPart.left, aPart.left, y);
    });
  }
  // aPaint(pixel, x, y) for every pixel of the device rectangle aRect that the clip lets through.
  template <class F>
  void PaintRect(const RECT& aRect, F aPaint) const {
    PaintRows(aRect, [&](TPixel* aPixels, int aCount, int aX, int aY) {
      for (int i = 0; i < aCount; ++i) aPaint(aPixels[i], aX + i, aY);
    });
  }
  void FillRect(const RECT& aRect, TPixel aPixel) const;
  bool Visible(int aX, int aY) const { return clip.Contains(aX, aY); }
};

// A source rectangle mapped onto a destination one: the part of a blit that both share.
struct TBlitGeometry {
  RECT dest;                                        // device coordinates of the destination, normalised
  int sourceX, sourceY, sourceWidth, sourceHeight;  // device coordinates in the source, normalised
  bool mirrorX, mirrorY;                            // a negative width or height on one side only
};

// Normalises a blit's rectangles; negative sizes mirror.
TBlitGeometry BlitGeometry(const RECT& aDest, int aSourceX, int aSourceY, int aSourceWidth, int aSourceHeight);

// How a blit puts a source pixel onto its destination pixel.
enum class TBlitMode : uint8_t {
  bmCopy,          // the source pixel as it is
  bmOpaque,        // the source pixel with alpha 255
  bmOver,          // premultiplied source over the destination, scaled by the constant alpha first
  bmStraightOver,  // straight-alpha source, premultiplied on the way, over the destination
  bmMix,           // every byte, alpha included, mixed by the constant alpha in one rounding
  bmOr,            // the bits of both
  bmAnd,
  bmXor,
};

// Puts the source pixel nearest to each visible destination pixel onto it, where that source
// pixel lies inside aSource; the others are left alone. aSource may be the target's own raster.
// aConstant is the constant alpha of bmOver and bmMix.
void Blit(const TPaintTarget& aTarget, const TBlitGeometry& aGeometry, const TRaster& aSource, TBlitMode aMode,
          TPixel aConstant = 255);

// Nil for an unknown DC.
std::optional<TPaintTarget> PaintTargetOf(HDC aDc);
// The raster a DC draws on (its bitmap's for a memory DC).
TRaster* RasterOf(TDcObject& aDc);
