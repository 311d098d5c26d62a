#pragma once
// What a drawing call draws on: a DC's raster, its clip in device coordinates and its origin.
// Used under the table's lock.
#include <cstdint>
#include <optional>

#include "platform/winapi/gdi/GdiObjects.h"

struct TPaintTarget {
  TRaster* raster;
  TRegionData clip;  // device coordinates, inside the raster
  TDcState* state;

  POINT Device(int aX, int aY) const { return POINT{aX + state->origin.x, aY + state->origin.y}; }
  RECT Device(const RECT& aRect) const {
    return RECT{aRect.left + state->origin.x, aRect.top + state->origin.y, aRect.right + state->origin.x,
                aRect.bottom + state->origin.y};
  }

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
  RECT dest;  // device coordinates of the destination, normalised
  int sourceX, sourceY, sourceWidth, sourceHeight;  // device coordinates in the source, normalised
  bool mirrorX, mirrorY;  // a negative width or height on one side only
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
  const int64_t width = aGeometry.dest.right - aGeometry.dest.left;
  const int64_t height = aGeometry.dest.bottom - aGeometry.dest.top;
  if (width <= 0 || height <= 0) return;
  const auto sourceOf = [](int64_t aIndex, int64_t aSize, int aStart, int aSourceSize, bool aMirror) {
    const int64_t index = aMirror ? aSize - 1 - aIndex : aIndex;
    return aStart + static_cast<int>((2 * index + 1) * aSourceSize / (2 * aSize));
  };
  aTarget.PaintRect(aGeometry.dest, [&](TPixel& aPixel, int aX, int aY) {
    const int x = sourceOf(aX - aGeometry.dest.left, width, aGeometry.sourceX, aGeometry.sourceWidth, aGeometry.mirrorX);
    const int y = sourceOf(aY - aGeometry.dest.top, height, aGeometry.sourceY, aGeometry.sourceHeight, aGeometry.mirrorY);
    if (source.Contains(x, y)) aPixel = aBlend(aPixel, source.ScanLine(y)[x]);
  });
}

// Nil for an unknown DC.
std::optional<TPaintTarget> PaintTargetOf(HDC aDc);
// The raster a DC draws on (its bitmap's for a memory DC).
TRaster* RasterOf(TDcObject& aDc);
