/*
 * Sizes and fills a pixel store that remembers its row order, and compares two of them through
 * ScanLine, so that the order in storage does not count.
 */
#include "platform/winapi/gdi/Raster.h"

#include <algorithm>

TRaster::TRaster(int aWidth, int aHeight, TPixel aFill, bool aBottomUp) : fBottomUp(aBottomUp) {
  Resize(aWidth, aHeight, aFill);
}

void TRaster::Fill(TPixel aPixel) { std::fill(fPixels.begin(), fPixels.end(), aPixel); }

void TRaster::Resize(int aWidth, int aHeight, TPixel aFill) {
  fWidth = std::max(aWidth, 0);
  fHeight = std::max(aHeight, 0);
  // Widened before multiplying, since the product of two ints can overflow.
  fPixels.assign(static_cast<size_t>(fWidth) * static_cast<size_t>(fHeight), aFill);
}

bool operator==(const TRaster& a, const TRaster& b) {
  if (a.fWidth != b.fWidth || a.fHeight != b.fHeight) return false;
  for (int y = 0; y < a.fHeight; ++y)
    if (!std::equal(a.ScanLine(y), a.ScanLine(y) + a.fWidth, b.ScanLine(y))) return false;
  return true;
}
