#pragma once
// What a drawing call draws on: a DC's raster, its clip in device coordinates and its origin.
// Used under the table's lock.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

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
  TRegionData clip;  // device coordinates, inside the raster
  TDcState* state;

  POINT Device(int aX, int aY) const {
    return POINT{SaturatedSum(aX, state->origin.x), SaturatedSum(aY, state->origin.y)};
  }
  RECT Device(const RECT& aRect) const { return Moved(aRect, state->origin.x, state->origin.y); }

  // aPaint(pixel, x, y) for every pixel of the device rectangle aRect that the clip lets through.
  template <class F>
  void PaintRect(const RECT& aRect, F aPaint) const {
    clip.ForEachRect([&](const RECT& aClip) {
      RECT part;
      if (!IntersectRect(&part, &aClip, &aRect)) return;
      for (int y = part.top; y < part.bottom; ++y) {
        TPixel* row = raster->ScanLine(y);
        for (int x = part.left; x < part.right; ++x) aPaint(row[x], x, y);
      }
    });
  }
  void FillRect(const RECT& aRect, TPixel aPixel) const {
    PaintRect(aRect, [aPixel](TPixel& aTarget, int, int) { aTarget = aPixel; });
  }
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

// aBlend(destination pixel, source pixel) for each visible destination pixel whose source pixel
// lies inside aSource (nearest pixel); the others are left alone. aSource may be the target's
// own raster.
template <class F>
void BlitPixels(const TPaintTarget& aTarget, const TBlitGeometry& aGeometry, const TRaster& aSource, F aBlend) {
  const TRaster copy = &aSource == aTarget.raster ? aSource : TRaster();
  const TRaster& source = &aSource == aTarget.raster ? copy : aSource;
  const RECT& dest = aGeometry.dest;
  const int64_t width = int64_t{dest.right} - dest.left;
  const int64_t height = int64_t{dest.bottom} - dest.top;
  if (width <= 0 || height <= 0) return;
  const auto sourceOf = [](int64_t aIndex, int64_t aSize, int aStart, int aSourceSize, bool aMirror) {
    const int64_t index = aMirror ? aSize - 1 - aIndex : aIndex;
    // Both factors are at least 0, below 2^33 and 2^31: the product fits 64 bits unsigned.
    const uint64_t step = (2 * static_cast<uint64_t>(index) + 1) * static_cast<uint64_t>(aSourceSize);
    return aStart + static_cast<int64_t>(step / (2 * static_cast<uint64_t>(aSize)));
  };
  // The source column of each destination column that the clip can let through, found once.
  const RECT clipBounds = aTarget.clip.Bounds();
  RECT reach;
  if (!IntersectRect(&reach, &clipBounds, &dest)) return;
  std::vector<int64_t> columns(static_cast<size_t>(reach.right - reach.left));
  for (int x = reach.left; x < reach.right; ++x)
    columns[x - reach.left] =
        sourceOf(int64_t{x} - dest.left, width, aGeometry.sourceX, aGeometry.sourceWidth, aGeometry.mirrorX);
  // The source row of the destination row painted last; nil outside the source.
  int rowY = INT32_MIN;
  const TPixel* sourceRow = nullptr;
  aTarget.PaintRect(dest, [&](TPixel& aPixel, int aX, int aY) {
    if (aY != rowY) {
      rowY = aY;
      const int64_t y =
          sourceOf(int64_t{aY} - dest.top, height, aGeometry.sourceY, aGeometry.sourceHeight, aGeometry.mirrorY);
      sourceRow = y >= 0 && y < source.Height() ? source.ScanLine(static_cast<int>(y)) : nullptr;
    }
    const int64_t x = columns[aX - reach.left];
    if (sourceRow && x >= 0 && x < source.Width()) aPixel = aBlend(aPixel, sourceRow[x]);
  });
}

// Nil for an unknown DC.
std::optional<TPaintTarget> PaintTargetOf(HDC aDc);
// The raster a DC draws on (its bitmap's for a memory DC).
TRaster* RasterOf(TDcObject& aDc);
