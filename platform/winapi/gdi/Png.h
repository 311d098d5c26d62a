#pragma once
// PNG files of rasters (libpng). Decoding gives straight alpha (afDefined); a picture without an
// alpha channel is opaque (alpha 0xFF).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/winapi/gdi/Raster.h"

// aKeepAlpha false writes red, green and blue only (a window's pixels, whose alpha means
// nothing); true writes the alpha channel as straight alpha.
bool EncodePng(const TRaster& aRaster, bool aKeepAlpha, std::vector<uint8_t>& aOut);
// On failure aError holds a one-line reason and aRaster is left as it was.
bool DecodePng(const uint8_t* aData, size_t aSize, TRaster& aRaster, std::string& aError);

// The most bytes of PNG data read: as many as the largest raster's pixels take.
constexpr size_t kMostPngBytes = static_cast<size_t>(kMostRasterPixels) * sizeof(TPixel);

// Reads a regular file of at most kMostPngBytes; anything else (a pipe, a device, a folder) is
// refused without waiting on it, with a reason in aError as for damaged data.
bool ReadPngFile(const std::string& aPath, TRaster& aRaster, std::string& aError);
