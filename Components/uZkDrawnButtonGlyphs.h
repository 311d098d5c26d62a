#pragma once
// The self-drawn button's derived glyph pixels, on 32-bit premultiplied rasters of one frame:
// the frame itself, the frame at 60 % opacity, and the frame as grey at 30 % opacity.
#include "platform/winapi/gdi/Blend.h"
#include "platform/winapi/gdi/Raster.h"

// Frame aFrame (0 is the first) of aImage, aFrameWidth wide and as high as the image, put into
// aTarget premultiplied (aTarget is filled black first and keeps its size). aFormat tells what
// the image's alpha means; an image without an alpha channel (afIgnored) is opaque.
void DrawGlyphFrame(const TRaster& aImage, TAlphaFormat aFormat, int aFrame, int aFrameWidth, TRaster& aTarget);

// Every pixel with some alpha at aPercent of its opacity.
void FadeGlyph(TRaster& aGlyph, int aPercent);
// Every pixel with some alpha as its grey at aPercent of its opacity.
void GreyGlyph(TRaster& aGlyph, int aPercent);
