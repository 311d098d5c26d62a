#pragma once
// A picture of 32-bit pixels as a 32-bit device-independent bitmap holds them: each pixel is
// 0xAARRGGBB (blue in the lowest byte). Rows are stored top-down, or bottom-up for a bitmap that
// asked for it; ScanLine hides the difference.
//
// Alpha, pinned here for the whole drawing layer: the drawing functions (fills, lines, text,
// frames) write alpha 0 as the real system does on a 32-bit bitmap; GradientFill writes its
// vertices' alpha; a copy (BitBlt SRCCOPY, StretchBlt) carries the source's alpha; AlphaBlend
// computes it; a picture read without an alpha channel (PNG without one) is opaque, alpha 0xFF,
// and so is one drawn with its alpha ignored. See Blend.h for what a bitmap's alpha format means
// when it is drawn.
#include <cstddef>
#include <cstdint>
#include <vector>

using TPixel = uint32_t;

constexpr TPixel PixelAlpha(TPixel aPixel) { return aPixel >> 24; }
constexpr TPixel PixelRed(TPixel aPixel) { return (aPixel >> 16) & 0xFF; }
constexpr TPixel PixelGreen(TPixel aPixel) { return (aPixel >> 8) & 0xFF; }
constexpr TPixel PixelBlue(TPixel aPixel) { return aPixel & 0xFF; }
constexpr TPixel MakePixel(TPixel aAlpha, TPixel aRed, TPixel aGreen, TPixel aBlue) {
  return (aAlpha << 24) | (aRed << 16) | (aGreen << 8) | aBlue;
}

// The most pixels a raster made from a size that comes in holds (1 GiB of them): bitmaps and
// pictures larger than that are refused.
constexpr int64_t kMostRasterPixels = int64_t{1} << 28;
constexpr bool RasterSizeHoldable(int64_t aWidth, int64_t aHeight) {
  return aWidth >= 0 && aHeight >= 0 && (aWidth == 0 || aHeight <= kMostRasterPixels / aWidth);
}

class TRaster {
 public:
  TRaster() = default;
  // Sizes below 0 count as 0.
  TRaster(int aWidth, int aHeight, TPixel aFill = 0, bool aBottomUp = false);

  int Width() const { return fWidth; }
  int Height() const { return fHeight; }
  bool BottomUp() const { return fBottomUp; }
  bool Contains(int aX, int aY) const { return aX >= 0 && aY >= 0 && aX < fWidth && aY < fHeight; }

  // Row aY (0 is the top row); aY must lie inside.
  TPixel* ScanLine(int aY) { return fPixels.data() + StorageRow(aY) * static_cast<size_t>(fWidth); }
  const TPixel* ScanLine(int aY) const {
    return fPixels.data() + StorageRow(aY) * static_cast<size_t>(fWidth);
  }
  // From a pixel to the one below it in memory: negative for a bottom-up raster.
  int RowStep() const { return fBottomUp ? -fWidth : fWidth; }
  // The pixels in storage order, as a device-independent bitmap's bits are laid out.
  TPixel* Bits() { return fPixels.data(); }
  const TPixel* Bits() const { return fPixels.data(); }

  // Outside the raster: 0, and setting does nothing.
  TPixel Pixel(int aX, int aY) const { return Contains(aX, aY) ? ScanLine(aY)[aX] : 0; }
  void SetPixel(int aX, int aY, TPixel aPixel) {
    if (Contains(aX, aY)) ScanLine(aY)[aX] = aPixel;
  }

  void Fill(TPixel aPixel);
  // New size, every pixel aFill.
  void Resize(int aWidth, int aHeight, TPixel aFill = 0);

  // Same size and the same pixel at every place, whatever the row order.
  friend bool operator==(const TRaster& a, const TRaster& b);

 private:
  size_t StorageRow(int aY) const { return static_cast<size_t>(fBottomUp ? fHeight - 1 - aY : aY); }

  int fWidth = 0;
  int fHeight = 0;
  bool fBottomUp = false;
  std::vector<TPixel> fPixels;
};
