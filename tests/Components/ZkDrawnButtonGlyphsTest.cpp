/*
 * Cuts one frame out of a glyph image, fades or greys it, and compares the resulting pixels.
 * TwoFrames supplies the image; DrawGlyphFrame writes a frame into a raster with its colours
 * multiplied by alpha, and FadeGlyph or GreyGlyph then changes that raster in place. The derived
 * values depend on this order.
 */
#include <gtest/gtest.h>

#include "Components/uZkDrawnButtonGlyphs.h"

namespace {

// Two frames of 2 x 1: frame 1 a half-transparent violet and a clear pixel, frame 2 opaque green.
TRaster TwoFrames() {
  TRaster image(4, 1);
  image.SetPixel(0, 0, MakePixel(200, 100, 50, 250));
  image.SetPixel(1, 0, MakePixel(0, 90, 90, 90));
  image.SetPixel(2, 0, MakePixel(255, 0, 255, 0));
  image.SetPixel(3, 0, MakePixel(255, 0, 255, 0));
  return image;
}

}  // namespace

// With alpha 200 the channel 100 becomes 100 * 200 / 255 = 78. At 60 % the alpha is 120 and the
// channel 46.8, cut to 46. Frames count from 0 here, so "frame 1" is index 0.
TEST(ZkButtonGlyphs, DerivedPixels) {
  const struct {
    const char* Case;
    TAlphaFormat Format;
    int Frame;
    void (*Derive)(TRaster&);
    TPixel First;
    TPixel Second;
  } cases[] = {
      {"frame 1 premultiplied", afDefined, 0, [](TRaster&) {}, MakePixel(200, 78, 39, 196), 0},
      {"frame 2", afDefined, 1, [](TRaster&) {}, MakePixel(255, 0, 255, 0), MakePixel(255, 0, 255, 0)},
      {"60 % opacity", afDefined, 0, [](TRaster& g) { FadeGlyph(g, 60); }, MakePixel(120, 46, 23, 117), 0},
      {"grey at 30 % opacity", afDefined, 0, [](TRaster& g) { GreyGlyph(g, 30); }, MakePixel(60, 20, 20, 20), 0},
      // Without an alpha channel every pixel is opaque, in all three derived glyphs.
      {"no alpha channel", afIgnored, 0, [](TRaster&) {}, MakePixel(255, 100, 50, 250), MakePixel(255, 90, 90, 90)},
      {"no alpha channel, 60 %", afIgnored, 0, [](TRaster& g) { FadeGlyph(g, 60); }, MakePixel(153, 60, 30, 150),
       MakePixel(153, 54, 54, 54)},
      {"premultiplied as it is", afPremultiplied, 0, [](TRaster&) {}, MakePixel(200, 100, 50, 250), MakePixel(0, 90, 90, 90)},
      {"no alpha channel, grey", afIgnored, 0, [](TRaster& g) { GreyGlyph(g, 30); }, MakePixel(76, 26, 26, 26),
       MakePixel(76, 26, 26, 26)},
  };
  for (const auto& c : cases) {
    // Filled with 7s, so a pixel that the drawing fails to overwrite shows up.
    TRaster glyph(2, 1, MakePixel(7, 7, 7, 7));
    DrawGlyphFrame(TwoFrames(), c.Format, c.Frame, 2, glyph);
    c.Derive(glyph);
    EXPECT_EQ(glyph.Pixel(0, 0), c.First) << c.Case;
    EXPECT_EQ(glyph.Pixel(1, 0), c.Second) << c.Case;
  }
}

// In a premultiplied pixel no channel may exceed the alpha, so even a fade to 100 % brings 255 and
// 200 down to 10.
TEST(ZkButtonGlyphs, AChannelAboveItsAlphaDoesNotSpill) {
  TRaster glyph(1, 1, MakePixel(10, 255, 0, 200));
  FadeGlyph(glyph, 100);
  EXPECT_EQ(glyph.Pixel(0, 0), MakePixel(10, 10, 0, 10));
}

// Frame 3 would start at column 6 of an image 4 wide. The old 7s must still be cleared to 0.
TEST(ZkButtonGlyphs, AFrameOutsideTheImageLeavesBlack) {
  TRaster glyph(2, 1, MakePixel(7, 7, 7, 7));
  DrawGlyphFrame(TwoFrames(), afDefined, 3, 2, glyph);
  EXPECT_EQ(glyph.Pixel(0, 0), 0u);
  EXPECT_EQ(glyph.Pixel(1, 0), 0u);
}
