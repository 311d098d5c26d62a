/*
 * Pins down gradient fills and alpha blending by drawing on small memory canvases and comparing
 * the pixels with values worked out by hand or by formula. A canvas gives two views of the same
 * pixels: its DC goes to the drawing call, its raster is filled beforehand and read afterwards.
 * The tests of refused calls copy the raster first and compare the whole picture later, so a
 * partly done drawing shows as well as a wrong answer.
 */
#include <gtest/gtest.h>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/gdi/Blend.h"
#include "tests/support/MemoryCanvas.h"

namespace {

TRIVERTEX Vertex(LONG aX, LONG aY, COLOR16 aRed, COLOR16 aGreen, COLOR16 aBlue, COLOR16 aAlpha = 0xFF00) {
  // The colours are 16 bits wide and the expected pixels hold their high bytes, so 0xFF00 gives
  // 0xFF. With the default alpha at both ends, the alpha byte stays 0xFF along the run.
  return TRIVERTEX{aX, aY, aRed, aGreen, aBlue, aAlpha};
}

TEST(GdiGradient, HorizontalRunsFromTheLeftVertexColumnByColumn) {
  TMemoryCanvas canvas(4, 2);
  const TRIVERTEX vertices[] = {Vertex(0, 0, 0xFF00, 0, 0), Vertex(4, 2, 0, 0, 0xFF00)};
  const GRADIENT_RECT mesh{0, 1};
  ASSERT_TRUE(GradientFill(canvas.Dc(), vertices, 2, &mesh, 1, GRADIENT_FILL_RECT_H));
  // Column i of 4: 0xFF00 × (4 − i) / 4 red, 0xFF00 × i / 4 blue, high bytes.
  const TPixel expected[] = {0xFFFF0000, 0xFFBF003F, 0xFF7F007F, 0xFF3F00BF};
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(canvas.Raster().Pixel(x, 0), expected[x]) << x;
    EXPECT_EQ(canvas.Raster().Pixel(x, 1), expected[x]) << x;
  }
}

TEST(GdiGradient, VerticalRunsFromTheTopVertexRowByRow) {
  TMemoryCanvas canvas(2, 4);
  // The vertices given lower-right first still run from the top one.
  const TRIVERTEX vertices[] = {Vertex(2, 4, 0, 0, 0xFF00, 0), Vertex(0, 0, 0xFF00, 0, 0)};
  const GRADIENT_RECT mesh{0, 1};
  ASSERT_TRUE(GradientFill(canvas.Dc(), vertices, 2, &mesh, 1, GRADIENT_FILL_RECT_V));
  EXPECT_EQ(canvas.Raster().Pixel(1, 0), 0xFFFF0000u);
  // Row 2 of 4 is halfway: 0xFF00 / 2 = 0x7F80, high byte 0x7F, for red, blue and alpha alike. The
  // alpha runs too, since the lower vertex has alpha 0.
  EXPECT_EQ(canvas.Raster().Pixel(1, 2), 0x7F7F007Fu);
  EXPECT_EQ(canvas.Raster().Pixel(0, 3), 0x3F3F00BFu);
}

TEST(GdiGradient, BadIndicesArraysAndModesAnswerFalseAndDrawNothing) {
  TMemoryCanvas canvas(4, 4);
  const TRaster before = canvas.Raster();
  const TRIVERTEX vertices[] = {Vertex(0, 0, 0xFF00, 0, 0), Vertex(4, 4, 0, 0, 0xFF00)};
  // The first rectangle of bad is valid and the second names vertex 2 of 2. As nothing may be
  // drawn, the indices of the whole mesh have to be checked before the first rectangle is filled.
  const GRADIENT_RECT good{0, 1}, bad[] = {{0, 1}, {0, 2}};
  struct TCase {
    const TRIVERTEX* vertex;
    ULONG numVertex;
    const void* mesh;
    ULONG numMesh;
    ULONG mode;
  };
  for (const TCase& c :
       {TCase{vertices, 2, bad, 2, GRADIENT_FILL_RECT_H}, TCase{vertices, 1, &good, 1, GRADIENT_FILL_RECT_V},
        TCase{nullptr, 2, &good, 1, GRADIENT_FILL_RECT_H}, TCase{vertices, 2, nullptr, 1, GRADIENT_FILL_RECT_H},
        TCase{vertices, 2, &good, 1, GRADIENT_FILL_TRIANGLE}, TCase{vertices, 2, &good, 1, 7}}) {
    // Cleared so that the code left by the previous case cannot satisfy the check.
    SetLastError(0);
    EXPECT_FALSE(GradientFill(canvas.Dc(), c.vertex, c.numVertex, c.mesh, c.numMesh, c.mode));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  EXPECT_EQ(canvas.Raster(), before);
  // An empty mesh is no error.
  EXPECT_TRUE(GradientFill(canvas.Dc(), vertices, 2, &good, 0, GRADIENT_FILL_RECT_H));
}

// One source pixel drawn over white in each alpha format.
TEST(GdiAlpha, EachAlphaFormatDrawsAsPinned) {
  struct TCase {
    TAlphaFormat format;
    TPixel source;
    TPixel expected;
  };
  for (const TCase& c : {
           // straight: red at half alpha is premultiplied on the way
           TCase{afDefined, 0x80FF0000, 0xFFFF7F7F},
           // premultiplied: taken as it is
           TCase{afPremultiplied, 0x80800000, 0xFFFF7F7F},
           // ignored: opaque, whatever the alpha says
           TCase{afIgnored, 0x00123456, 0xFF123456},
       }) {
    TMemoryCanvas source(1, 1), dest(1, 1);
    source.Raster().SetPixel(0, 0, c.source);
    dest.Raster().Fill(0xFFFFFFFF);
    // Half red over white: 0x80 + 255 × (255 − 128) / 255 = 0xFF in red, and 0x7F in green and
    // blue.
    ASSERT_TRUE(DrawWithAlphaFormat(dest.Dc(), RECT{0, 0, 1, 1}, source.Dc(), RECT{0, 0, 1, 1}, c.format));
    EXPECT_EQ(dest.Raster().Pixel(0, 0), c.expected) << int(c.format);
  }
}

TEST(GdiAlpha, ConstantAlphaWithoutSourceAlphaMixesEvenly) {
  TMemoryCanvas source(2, 2), dest(2, 2);
  source.Raster().Fill(0x00000000);
  dest.Raster().Fill(0x00FFFFFF);
  ASSERT_TRUE(AlphaBlend(dest.Dc(), 0, 0, 2, 2, source.Dc(), 0, 0, 2, 2, BLENDFUNCTION{AC_SRC_OVER, 0, 128, 0}));
  // (0 × 128 + 255 × 127 + 127) / 255 = 127, or 0x7F. The alpha byte is masked out here; the next
  // test checks it.
  EXPECT_EQ(dest.Raster().Pixel(1, 1) & 0x00FFFFFF, 0x7F7F7Fu);
}

// Every pair of source and destination bytes, in each channel, for a few constant alphas.
TEST(GdiAlpha, ConstantAlphaWithoutSourceAlphaMixesEveryByteInOneRounding) {
  constexpr int kSide = 256;
  TMemoryCanvas source(kSide, kSide), dest(kSide, kSide);
  // For a fixed x or y, x ^ y takes each byte value once as the other runs, so the mixed channels
  // also meet all 65536 pairs.
  const auto sourcePixel = [](TPixel aX, TPixel aY) { return MakePixel(aX, aY, aX ^ aY, 255 - aX); };
  const auto destPixel = [](TPixel aX, TPixel aY) { return MakePixel(aY, aX, 255 - aY, aX ^ aY); };
  for (const BYTE constant : {BYTE{1}, BYTE{77}, BYTE{128}, BYTE{200}, BYTE{254}}) {
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        source.Raster().SetPixel(x, y, sourcePixel(x, y));
        dest.Raster().SetPixel(x, y, destPixel(x, y));
      }
    ASSERT_TRUE(AlphaBlend(dest.Dc(), 0, 0, kSide, kSide, source.Dc(), 0, 0, kSide, kSide,
                           BLENDFUNCTION{AC_SRC_OVER, 0, constant, 0}));
    int wrong = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        for (int shift = 0; shift < 32; shift += 8) {
          const TPixel s = sourcePixel(x, y) >> shift & 0xFF, d = destPixel(x, y) >> shift & 0xFF;
          // The sum is rounded once, to nearest. With s = 1, d = 2 and constant 128 this gives
          // (128 + 254 + 127) / 255 = 1; rounding the two products apart would give 1 + 1 = 2.
          const TPixel expected = (s * constant + d * (255 - constant) + 127) / 255;
          const TPixel actual = dest.Raster().Pixel(x, y) >> shift & 0xFF;
          // Counts each wrong byte but reports the first alone, as one constant covers 262144
          // bytes.
          if (actual != expected && wrong++ == 0)
            ADD_FAILURE() << "constant " << int(constant) << " at " << x << "," << y << " byte " << shift / 8
                          << ": " << actual << " instead of " << expected;
        }
    EXPECT_EQ(wrong, 0) << "bytes mixed wrongly at constant alpha " << int(constant);
  }
}

TEST(GdiAlpha, SourceRectanglesOutsideTheSourceOrNegativeSizesAnswerFalse) {
  TMemoryCanvas source(2, 2), dest(4, 4);
  const TRaster before = dest.Raster();
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  struct TCase {
    int x, y, w, h, sx, sy, sw, sh;
  };
  // The source is 2 x 2: the first three cases end at column 3, start at −1 and ask for 3 rows;
  // the last two have a negative width, first in the destination, then in the source.
  for (const TCase& c : {TCase{0, 0, 2, 2, 1, 0, 2, 2}, TCase{0, 0, 2, 2, -1, 0, 2, 2}, TCase{0, 0, 2, 2, 0, 0, 2, 3},
                         TCase{0, 0, -2, 2, 0, 0, 2, 2}, TCase{0, 0, 2, 2, 0, 0, -2, 2}}) {
    SetLastError(0);
    EXPECT_FALSE(AlphaBlend(dest.Dc(), c.x, c.y, c.w, c.h, source.Dc(), c.sx, c.sy, c.sw, c.sh, blend));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  EXPECT_FALSE(AlphaBlend(dest.Dc(), 0, 0, 2, 2, source.Dc(), 0, 0, 2, 2, BLENDFUNCTION{1, 0, 255, 0}));
  // Compared before the last call, which may draw on pixel (3, 3).
  EXPECT_EQ(dest.Raster(), before);
  // A destination partly outside is clipped, not refused.
  EXPECT_TRUE(AlphaBlend(dest.Dc(), 3, 3, 2, 2, source.Dc(), 0, 0, 2, 2, blend));
}

}  // namespace
