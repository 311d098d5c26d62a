#pragma once
// Fills, blits, alpha blending and gradients as the drawing layer once drew them, pixel by pixel
// through the clip: the reference that the library's pixels are compared with. Each call takes
// the arguments of the library's call, with the DC given as its raster, clip and origin.
#include <optional>

#include "platform/winapi/gdi/Blend.h"
#include "platform/winapi/gdi/RegionData.h"

struct TReferenceTarget {
  TRaster* raster;
  TRegionData clip;  // device coordinates, inside the raster
  POINT origin;
};

// aBrush: the colour of the selected brush, none when it is hollow.
void ReferenceFillRect(const TReferenceTarget& aTarget, const RECT& aRect, TPixel aPixel);
BOOL ReferencePatBlt(const TReferenceTarget& aTarget, int aX, int aY, int aWidth, int aHeight, DWORD aRop,
                     std::optional<TPixel> aBrush);
BOOL ReferenceStretchBlt(const TReferenceTarget& aDest, int aX, int aY, int aWidth, int aHeight,
                         const TReferenceTarget& aSource, int aSourceX, int aSourceY, int aSourceWidth,
                         int aSourceHeight, DWORD aRop, std::optional<TPixel> aBrush);
BOOL ReferenceAlphaBlend(const TReferenceTarget& aDest, int aX, int aY, int aWidth, int aHeight,
                         const TReferenceTarget& aSource, int aSourceX, int aSourceY, int aSourceWidth,
                         int aSourceHeight, BLENDFUNCTION aBlend);
BOOL ReferenceDrawWithAlphaFormat(const TReferenceTarget& aDest, const RECT& aDestRect, const TReferenceTarget& aSource,
                                  const RECT& aSourceRect, TAlphaFormat aFormat);
BOOL ReferenceGradientFill(const TReferenceTarget& aTarget, const TRIVERTEX* aVertex, ULONG aNumVertex,
                           const GRADIENT_RECT* aMesh, ULONG aNumMesh, ULONG aMode);
