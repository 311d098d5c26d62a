/*
 * Draws on bitmaps in memory and on headless windows, then reads the pixels back to check
 * canvases, bitmaps, PNG pictures, image lists and the painting of forms. Most colour checks leave
 * alpha out, because drawing on a bitmap sets it to 0. Two small PNG files held as bytes serve as
 * input to several tests. Other tests count live drawing objects or bytes read, to show that
 * resources are freed and that reading stops at a bound.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/Streams.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/winapi/core/Processes.h"
#include "platform/winapi/gdi/Png.h"
#include "platform/winapi/user/GuiResources.h"
#include "platform/winapi/user/WindowPaint.h"
#include "tests/support/DebugCapture.h"
#include "tests/support/MemoryCanvas.h"

namespace {

// 2 × 2, 8-bit RGBA: opaque red, green at alpha 128, blue at alpha 0, opaque white.
const uint8_t kRgbaPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xB6, 0x0D,
    0x24, 0x00, 0x00, 0x00, 0x14, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0,
    0x1F, 0x08, 0x1B, 0x18, 0xC0, 0x34, 0x10, 0x00, 0x00, 0x3F, 0xD7, 0x08, 0x79, 0x8F, 0x13, 0x8A,
    0x8A, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82,
};
// 2 × 1, 8-bit RGB: (10, 20, 30), (200, 100, 50).
const uint8_t kRgbPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x7B, 0x40, 0xE8,
    0xDD, 0x00, 0x00, 0x00, 0x0F, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xE0, 0x12, 0x91, 0x3B,
    0x91, 0x62, 0x04, 0x00, 0x04, 0x71, 0x01, 0x9B, 0x77, 0x31, 0x51, 0x82, 0x00, 0x00, 0x00, 0x00,
    0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82,
};

// The mask removes alpha, which drawing leaves at 0 while a loaded picture may hold 255, so
// colours compare the same for both.
TPixel Rgb(const TBitmap& aBitmap, int aX, int aY) { return aBitmap.ScanLine(aY)[aX] & 0x00FFFFFF; }

// A white bitmap.
std::unique_ptr<TBitmap> WhiteBitmap(int aWidth, int aHeight) {
  auto bitmap = std::make_unique<TBitmap>(aWidth, aHeight);
  // The canvas keeps this white brush, so a test that wants another fill sets its own colour
  // first.
  bitmap->Canvas().Brush().SetColor(clWhite);
  bitmap->Canvas().FillRect(RECT{0, 0, aWidth, aHeight});
  return bitmap;
}

TEST(Canvas, FillsFramesAndLinesFollowTheIntegerPixelRules) {
  auto bitmap = WhiteBitmap(6, 4);
  TCanvas& canvas = bitmap->Canvas();
  canvas.Brush().SetColor(clRed);
  // The right and bottom edges are not part of a rectangle: columns and rows 1 and 2 are filled, 3
  // is not.
  canvas.FillRect(RECT{1, 1, 3, 3});
  EXPECT_EQ(bitmap->ScanLine(1)[1], 0x00FF0000u);  // drawing leaves alpha 0
  EXPECT_EQ(Rgb(*bitmap, 2, 2), 0xFF0000u);
  EXPECT_EQ(Rgb(*bitmap, 3, 2), 0xFFFFFFu);
  EXPECT_EQ(Rgb(*bitmap, 2, 3), 0xFFFFFFu);
  canvas.Pen().SetColor(clBlue);
  canvas.MoveTo(0, 0);
  // A line leaves out its end point, so pixels 0 to 3 are blue and 4 stays white.
  canvas.LineTo(4, 0);
  EXPECT_EQ(Rgb(*bitmap, 3, 0), 0x0000FFu);
  EXPECT_EQ(Rgb(*bitmap, 4, 0), 0xFFFFFFu);
  canvas.Brush().SetColor(clBtnFace);
  canvas.FillRect(RECT{5, 3, 6, 4});
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // A COLORREF has red in its lowest byte and a bitmap's pixel has it in bits 16 to 23, so the
  // colour is taken apart and put together again.
  EXPECT_EQ(Rgb(*bitmap, 5, 3), MakePixel(0, GetRValue(face), GetGValue(face), GetBValue(face)));
  // Reading a pixel gives the colour itself, not the system colour's name clBtnFace that was set.
  EXPECT_EQ(canvas.Pixel(5, 3), static_cast<TColor>(face));
}

TEST(Canvas, TextOfTheFixedFontIsMeasuredAndDrawnInItsCell) {
  auto bitmap = WhiteBitmap(80, 20);
  TCanvas& canvas = bitmap->Canvas();
  canvas.Font().SetName(u"DejaVu Sans Mono");
  canvas.Font().SetHeight(-12);
  // Without smoothing a glyph's pixels are plain black, which the loop below relies on when it
  // expects 0 for any ink.
  canvas.Font().SetSmoothed(false);
  canvas.Font().SetColor(clBlack);
  const SIZE one = canvas.TextExtent(u"M");
  EXPECT_GT(one.cx, 0);
  EXPECT_EQ(canvas.TextWidth(u"MMMM"), 4 * one.cx);
  // A clear brush leaves the cell behind the text untouched, so what the loop finds is the glyphs
  // alone.
  canvas.Brush().SetStyle(bsClear);
  canvas.TextOut(2, 3, u"MM");
  int ink = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 80; ++x)
      if (Rgb(*bitmap, x, y) != 0xFFFFFF) {
        ++ink;
        EXPECT_TRUE(x >= 2 && x < 2 + 2 * one.cx && y >= 3 && y < 3 + one.cy) << x << ", " << y;
        EXPECT_EQ(Rgb(*bitmap, x, y), 0u);
      }
  // The checks in the loop would also pass on an empty bitmap; this one makes sure that text was
  // drawn.
  EXPECT_GT(ink, 0);
  // A canvas made on its own has nothing to draw on and says so by throwing.
  EXPECT_THROW(TCanvas().FillRect(RECT{0, 0, 1, 1}), EInvalidOperation);
}

DWORD LiveDrawingObjects() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }

// Draws with the font, pen and brush, so that all three are selected.
void DrawWithAll(TCanvas& aCanvas) {
  aCanvas.FillRect(RECT{0, 0, 4, 4});
  aCanvas.MoveTo(0, 0);
  aCanvas.LineTo(3, 3);
  aCanvas.TextOut(0, 0, u"a");
}

TEST(Canvas, FreesTheDrawingObjectThatEachChangeReplaces) {
  // Two of each kind to assign in turn.
  TFont fonts[2];
  // The second of each pair differs from the first, so assigning them in turn is a real change
  // each time.
  fonts[1].SetStyle(fsItalic);
  TPen pens[2];
  pens[1].SetWidth(2);
  TBrush brushes[2];
  brushes[1].SetColor(clLime);
  // Each entry makes one kind of change from the round's number. Most alternate between two values
  // by i % 2; the two colour entries use a new colour in every round.
  const struct {
    const char* change;
    std::function<void(TCanvas&, int)> make;
  } cases[] = {
      {"brush colour", [](TCanvas& aCanvas, int i) { aCanvas.Brush().SetColor(static_cast<TColor>(i)); }},
      {"brush style", [](TCanvas& aCanvas, int i) { aCanvas.Brush().SetStyle(i % 2 ? bsClear : bsSolid); }},
      {"brush assigned", [&](TCanvas& aCanvas, int i) { aCanvas.Brush().Assign(&brushes[i % 2]); }},
      {"pen colour", [](TCanvas& aCanvas, int i) { aCanvas.Pen().SetColor(static_cast<TColor>(i)); }},
      {"pen assigned", [&](TCanvas& aCanvas, int i) { aCanvas.Pen().Assign(&pens[i % 2]); }},
      {"font name", [](TCanvas& aCanvas, int i) { aCanvas.Font().SetName(i % 2 ? u"DejaVu Sans" : u"DejaVu Serif"); }},
      {"font height", [](TCanvas& aCanvas, int i) { aCanvas.Font().SetHeight(-8 - i % 2); }},
      {"font style", [](TCanvas& aCanvas, int i) { aCanvas.Font().SetStyle(i % 2 ? fsBold : 0); }},
      {"font charset",
       [](TCanvas& aCanvas, int i) { aCanvas.Font().SetCharset(i % 2 ? EASTEUROPE_CHARSET : DEFAULT_CHARSET); }},
      {"font assigned", [&](TCanvas& aCanvas, int i) { aCanvas.Font().Assign(&fonts[i % 2]); }},
  };
  for (const auto& test : cases) {
    TBitmap bitmap(4, 4);
    TCanvas& canvas = bitmap.Canvas();
    // One round before counting brings the canvas to its steady state. It uses 1, and the last
    // round uses 1999, also odd, so both counts are taken with the same variant selected.
    test.make(canvas, 1);
    DrawWithAll(canvas);
    const DWORD before = LiveDrawingObjects();
    // With this many rounds, even one object left behind per change would raise the count by about
    // 2000.
    for (int i = 0; i < 2000; ++i) {
      test.make(canvas, i);
      DrawWithAll(canvas);
    }
    EXPECT_EQ(LiveDrawingObjects(), before) << test.change;
  }
}

TEST(Canvas, ADrawingObjectThatCannotBeDeletedIsTold) {
  TBitmap bitmap(4, 4);
  TCanvas& canvas = bitmap.Canvas();
  // A brush selected in a second DC cannot be deleted, which brings about the failure that the
  // test needs.
  const HDC other = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(other, canvas.Brush().Handle());  // selected where the canvas cannot see it
  TDebugCapture debug;
  // The new colour makes the canvas give up its old brush. The deletion fails, and exactly one
  // line is written about it.
  canvas.Brush().SetColor(clRed);
  ASSERT_EQ(debug.lines.size(), 1u);
  // rfind with position 0 matches at the start alone, so this tests a prefix and leaves the rest
  // of the line open.
  EXPECT_EQ(debug.lines[0].rfind(u"A drawing object could not be deleted: ", 0), 0u);
  // The DC's own brush goes back in first, so the DC no longer holds the canvas's old one when it
  // is deleted.
  SelectObject(other, old);
  DeleteDC(other);
}

// A straight-alpha bitmap draws, at its size or stretched either way, the very pixels that
// blending its straight pixels does (seeded random pixels, alphas and backgrounds), and pixels
// written after a draw are the ones drawn next.
TEST(Bitmap, StraightAlphaDrawsAsBlendingItsStraightPixels) {
  // A fixed seed makes the generator give the same numbers in every run, so a failing trial can be
  // repeated.
  std::mt19937 random(20260104);
  // Gives 0 to aBound - 1. The bound must be above 0, as it is the divisor of the remainder.
  const auto below = [&random](int aBound) { return static_cast<int>(random() % static_cast<unsigned>(aBound)); };
  const auto pixel = [&] {
    // Two of the three choices are the ends of the range, so fully clear and fully opaque pixels
    // come up often beside the partial ones.
    const TPixel alphas[] = {0, 255, static_cast<TPixel>(below(256))};
    return MakePixel(alphas[below(3)], below(256), below(256), below(256));
  };
  const auto fill = [&](TBitmap& aBitmap) {
    for (int y = 0; y < aBitmap.Height(); ++y)
      for (int x = 0; x < aBitmap.Width(); ++x) aBitmap.ScanLine(y)[x] = pixel();
  };
  for (int trial = 0; trial < 200; ++trial) {
    TBitmap source(1 + below(12), 1 + below(12));
    source.SetAlphaFormat(afDefined);
    fill(source);
    TBitmap drawn(40, 40), blended(40, 40);
    fill(drawn);
    // Both targets must start from the same background, or they would differ before anything is
    // drawn.
    for (int y = 0; y < 40; ++y) std::copy_n(drawn.ScanLine(y), 40, blended.ScanLine(y));
    const int left = below(20), top = below(20);
    // Every fourth trial draws at the source's own size; the others pick a width and height of 1
    // to 20, which may shrink or enlarge. The largest right edge is 19 + 20 = 39, so the picture
    // stays within the 40 pixels.
    const bool sized = trial % 4 == 0;
    const RECT dest{left, top, left + (sized ? source.Width() : 1 + below(20)), top + (sized ? source.Height() : 1 + below(20))};
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(testing::Message() << "trial " << trial << ", round " << round);
      // One pixel changes between the two draws. A converted copy kept from the first round would
      // now be out of date and show up as a difference.
      if (round == 1) source.ScanLine(0)[0] = pixel();
      drawn.Canvas().StretchDraw(dest, &source);
      // The yardstick: the source's straight pixels are blended directly onto the second target,
      // without going through the bitmap's own drawing.
      DrawWithAlphaFormat(blended.Canvas().Handle(), dest, source.Canvas().Handle(),
                          RECT{0, 0, source.Width(), source.Height()}, afDefined);
      ASSERT_TRUE(drawn.Raster() == blended.Raster());
    }
  }
}

TEST(Bitmap, DrawsEachAlphaFormatAsPinned) {
  // The numbers for 0x80FF0000 on white, with alpha 128 of 255: red is 128 from the source and 127
  // from the white, together 255; green and blue get just the 127, which is 0x7F. The
  // premultiplied pixel holds 0x80 in red already, so it gives the same colour without another
  // multiplication.
  const struct {
    TAlphaFormat format;
    TPixel pixel;
    TPixel expected;
  } cases[] = {
      {afIgnored, 0x80FF0000u, 0xFF0000u},        // opaque
      {afDefined, 0x80FF0000u, 0xFF7F7Fu},        // straight: premultiplied on the way
      {afPremultiplied, 0x80800000u, 0xFF7F7Fu},  // blended as it is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.format));
    TBitmap source(1, 1);
    source.SetAlphaFormat(c.format);
    source.ScanLine(0)[0] = c.pixel;
    auto target = WhiteBitmap(3, 1);
    // The pixel goes in the middle of three, so the white ones on either side show that nothing
    // spilled over.
    target->Canvas().Draw(1, 0, &source);
    const TPixel drawn = Rgb(*target, 1, 0);
    // One step of difference is allowed, since blending may round either way.
    EXPECT_NEAR(static_cast<int>(PixelRed(drawn)), static_cast<int>(PixelRed(c.expected)), 1);
    EXPECT_NEAR(static_cast<int>(PixelGreen(drawn)), static_cast<int>(PixelGreen(c.expected)), 1);
    EXPECT_NEAR(static_cast<int>(PixelBlue(drawn)), static_cast<int>(PixelBlue(c.expected)), 1);
    EXPECT_EQ(Rgb(*target, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(Rgb(*target, 2, 0), 0xFFFFFFu);
  }
}

TEST(Bitmap, EqualsComparesKindSizeAlphaFormatAndPixels) {
  TBitmap a(2, 2);
  a.ScanLine(1)[1] = 0x11223344u;
  auto copy = a.Clone();
  EXPECT_TRUE(a.Equals(copy.get()));
  // The same size but without the pixel set above, so the pixels alone make the difference.
  TBitmap other(2, 2);
  EXPECT_FALSE(a.Equals(&other));
  other.Assign(&a);
  EXPECT_TRUE(a.Equals(&other));
  // Now size and pixels agree, and the alpha format alone makes them unequal.
  other.SetAlphaFormat(afDefined);
  EXPECT_FALSE(a.Equals(&other));
  TPngImage png;
  png.Assign(&other);
  EXPECT_FALSE(other.Equals(&png));  // another kind of graphic
  TBitmap wider(3, 2);
  EXPECT_FALSE(a.Equals(&wider));
  // A bitmap of height 2 has rows 0 and 1; asking for row 2 throws instead of handing out memory
  // past the end.
  EXPECT_THROW(a.ScanLine(2), EInvalidOperation);
  EXPECT_TRUE(TBitmap().Empty());
}

TEST(Bitmap, ASizeTooLargeToHoldIsRefusedAndTheBitmapStays) {
  TBitmap bitmap(3, 2);
  // The sizes are picked for their products. At 4 bytes a pixel, 1 << 30 pixels are 2^32 bytes,
  // which is 0 in 32 bits, and the last pair comes to more than a signed 64-bit number holds. A
  // check made after such a wrap would let them through.
  for (const auto& size : {std::pair{100000, 100000}, std::pair{1 << 30, 1}, std::pair{0x7FFFFFFF, 0x7FFFFFFF}}) {
    EXPECT_THROW(bitmap.SetSize(size.first, size.second), EInvalidOperation) << size.first;
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);
  }
  // A negative width is taken as 0 and does not throw, while the height is still set.
  bitmap.SetSize(-5, 4);
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.Height(), 4);
}

TEST(PngImage, ReadsStraightAlphaAndMakesPicturesWithoutAlphaOpaque) {
  TPngImage image;
  image.LoadFromBytes(kRgbaPng, sizeof kRgbaPng);
  ASSERT_EQ(image.Width(), 2);
  ASSERT_EQ(image.Height(), 2);
  EXPECT_EQ(image.AlphaFormat(), afDefined);
  EXPECT_EQ(image.ScanLine(0)[0], 0xFFFF0000u);
  // Straight alpha: green stays at full 0xFF beside an alpha of 0x80. Premultiplied it would be
  // 0x80.
  EXPECT_EQ(image.ScanLine(0)[1], 0x8000FF00u);
  // Just alpha is checked here, since the colour of a fully clear pixel cannot be seen.
  EXPECT_EQ(PixelAlpha(image.ScanLine(1)[0]), 0u);
  EXPECT_EQ(image.ScanLine(1)[1], 0xFFFFFFFFu);
  TPngImage plain;
  plain.LoadFromBytes(kRgbPng, sizeof kRgbPng);
  // 10, 20, 30 is 0A 14 1E in hexadecimal, and the file has no alpha, so FF is filled in.
  EXPECT_EQ(plain.ScanLine(0)[0], 0xFF0A141Eu);
  EXPECT_EQ(plain.ScanLine(0)[1], 0xFFC86432u);
  // The first 20 bytes are a file cut short. The failed load must leave the earlier picture, 2 x
  // 1, as it was.
  EXPECT_THROW(plain.LoadFromBytes(kRgbaPng, 20), EInvalidGraphic);
  EXPECT_EQ(plain.Width(), 2);
  EXPECT_EQ(plain.Height(), 1);
}

// Zeros without end, counting what was read; it gives up far beyond the bound of a picture's
// bytes rather than fill the memory.
class TEndlessStream : public TStream {
 public:
  int32_t Read(void* aBuffer, int32_t aCount) override {
    // The limit is tested before a read, so the total can pass it by one request. Answering 0 then
    // ends a reader that has no bound of its own, and the test fails instead of running on.
    if (aCount <= 0 || read > kMostPngBytes + kGiveUpAfter) return 0;
    std::memset(aBuffer, 0, static_cast<size_t>(aCount));
    read += static_cast<size_t>(aCount);
    return aCount;
  }
  int32_t Write(const void*, int32_t) override { return 0; }
  // No position or size can be had from this stream, so a reader has to find the bound by counting
  // what it reads.
  int64_t Seek(int64_t, TSeekOrigin) override { return -1; }
  void SetSize(int64_t) override {}

  // 1 << 20 is 1048576 bytes, well above the 65536 that the test allows past the bound.
  static constexpr size_t kGiveUpAfter = size_t{1} << 20;
  size_t read = 0;
};

TEST(PngImage, AStreamWithoutEndIsRefusedAtThePicturesBound) {
  TPngImage image;
  image.LoadFromBytes(kRgbPng, sizeof kRgbPng);
  TEndlessStream endless;
  try {
    image.LoadFromStream(endless);
    ADD_FAILURE() << "an endless stream was read";
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(e.Message(), u"cannot read the PNG stream: larger than a picture can be");
  }
  // The bound may be noticed one block late, so up to 65536 bytes more are accepted.
  EXPECT_LE(endless.read, kMostPngBytes + 65536) << "read on beyond the bound";
  EXPECT_EQ(image.Width(), 2) << "the picture stays";
}

class TChangeCount {
 public:
  void Changed(TObject*) { ++count; }
  int count = 0;
};

TEST(Picture, LoadsPngFilesAndTellsItsChanges) {
  char path[] = "/tmp/zk-picture-XXXXXX.png";
  // mkstemps writes the chosen name into the array, which is why the path is not a constant. The 4
  // is the length of ".png", kept as the ending because the picture's kind is expected to be PNG.
  const int fd = mkstemps(path, 4);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, kRgbaPng, sizeof kRgbaPng), static_cast<ssize_t>(sizeof kRgbaPng));
  close(fd);
  TPicture picture;
  TChangeCount changes;
  picture.OnChange = TNotifyEvent(&changes, &TChangeCount::Changed);
  picture.LoadFromFile(Utf8ToString(path));
  // The picture is in memory now, so the file can go before any check that might end the test
  // early.
  std::remove(path);
  EXPECT_EQ(changes.count, 1);
  ASSERT_NE(dynamic_cast<TPngImage*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Width(), 2);
  picture.Bitmap().ScanLine(0)[0] = 0;
  // Writing through ScanLine tells nobody; Modified reports the change, which takes the count from
  // 1 to 2.
  picture.Bitmap().Modified();
  EXPECT_EQ(changes.count, 2);
  TPicture copy;
  copy.Assign(&picture);
  // The copy has equal contents in an object of its own, so changing one picture leaves the other
  // alone.
  EXPECT_TRUE(copy.Graphic()->Equals(picture.Graphic()));
  EXPECT_NE(copy.Graphic(), picture.Graphic());
  EXPECT_THROW(copy.LoadFromFile(u"/tmp/picture.bmp"), EInvalidGraphic);
  copy.Assign(nullptr);
  EXPECT_TRUE(copy.Empty());
}

TEST(ImageList, DrawsAnImageEnabledOrGreyedAndNothingOutsideTheList) {
  TImageList images(nullptr);
  images.SetSize(2, 1);
  TBitmap red(2, 1);
  // Alpha is 0 in these pixels, yet they are drawn as full red below.
  red.ScanLine(0)[0] = red.ScanLine(0)[1] = 0x00FF0000u;
  EXPECT_EQ(images.Add(red), 0);
  auto target = WhiteBitmap(6, 1);
  images.Draw(target->Canvas(), 0, 0, 0, true);
  images.Draw(target->Canvas(), 2, 0, 0, false);
  // The list holds one image, so index 1 is outside it and must leave columns 4 and 5 white.
  images.Draw(target->Canvas(), 4, 0, 1, true);
  EXPECT_EQ(Rgb(*target, 1, 0), 0xFF0000u);
  const TPixel grey = Rgb(*target, 2, 0);
  EXPECT_EQ(PixelRed(grey), PixelGreen(grey));
  EXPECT_EQ(PixelGreen(grey), PixelBlue(grey));
  // Red has a brightness of about 0.3 * 255 = 76, and half of that with half of white's 255 gives
  // about 166.
  EXPECT_NEAR(static_cast<int>(PixelRed(grey)), 166, 2);  // the grey of red at half opacity on white
  EXPECT_EQ(Rgb(*target, 4, 0), 0xFFFFFFu);
}

// A form's windowless children paint on its window, each inside its own bounds.
TEST(FormPainting, WindowlessControlsPaintOnTheFormsRaster) {
  TForm form(nullptr);
  form.SetClientSize(60, 40);
  auto* bevel = new TBevel(&form);
  bevel->SetParent(&form);
  bevel->SetShape(bsTopLine);
  bevel->SetBounds(5, 10, 50, 2);
  auto* image = new TImage(&form);
  image->SetParent(&form);
  image->SetBounds(10, 20, 4, 2);
  // The picture is 2 x 1 in a control of 4 x 2, so it starts (4 - 2) / 2 = 1 column in, at x = 11,
  // and with half a row rounded down stays at y = 20.
  image->SetCenter(true);
  TPngImage png;
  png.LoadFromBytes(kRgbPng, sizeof kRgbPng);
  image->Picture().SetGraphic(&png);
  form.Show();
  // UpdateWindow has the window painted at once; without it the paint message would wait for a
  // message loop that this test does not run.
  UpdateWindow(form.Handle());
  const HDC dc = GetDC(form.Handle());
  const auto pixel = [dc](int aX, int aY) { return GetPixel(dc, aX, aY); };
  EXPECT_EQ(pixel(0, 0), GetSysColor(COLOR_BTNFACE));
  // The top line is two rows, shadow at 10 and highlight at 11, and runs from column 5 to 54,
  // since 5 + 50 is already outside.
  EXPECT_EQ(pixel(5, 10), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(pixel(54, 11), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(pixel(55, 10), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(pixel(11, 20), RGB(10, 20, 30));  // centred: one pixel in
  EXPECT_EQ(pixel(12, 20), RGB(200, 100, 50));
  EXPECT_EQ(pixel(10, 20), GetSysColor(COLOR_BTNFACE));
  ReleaseDC(form.Handle(), dc);
}

// Fills far beyond its bounds.
class TSpill : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  void Paint() override {
    Canvas().Brush().SetColor(clLime);
    // The rectangle is in the control's own coordinates and covers far more than its 10 x 10
    // pixels, so the clip alone can keep the neighbours unpainted.
    Canvas().FillRect(RECT{-100, -100, 100, 100});
  }
};

// A windowless child's painting stays within its bounds and the clip of the DC that its parent
// paints on, a clip of one rectangle or of more, wherever the DC's origin lies.
TEST(FormPainting, AWindowlessControlPaintsWithinItsBoundsAndTheClip) {
  TForm form(nullptr);
  form.SetClientSize(40, 20);
  auto* spill = new TSpill(&form);
  spill->SetParent(&form);
  spill->SetBounds(10, 5, 10, 10);
  for (const bool holed : {false, true}) {
    SCOPED_TRACE(holed ? "a clip with a hole" : "a clip of one rectangle");
    const TMemoryCanvas memory(50, 30);
    // Moves the origin, so a logical point x, y lands on the memory's pixel 5 + x, 2 + y. The
    // checks below add the two numbers for that reason.
    SetViewportOrgEx(memory.Dc(), 5, 2, nullptr);
    IntersectClipRect(memory.Dc(), 0, 0, 40, 20);
    // Cuts columns 12 and 13 and rows 7 and 8 out of the clip, inside the control. The pixel
    // checked at 13, 8 must then stay white, and a clip put back as one rectangle would lose the
    // hole.
    if (holed) ExcludeClipRect(memory.Dc(), 12, 7, 14, 9);
    // Asks the form to paint its client area on the given DC, so it does not have to be shown.
    SendMessageW(form.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.Dc()), PRF_CLIENT);
    EXPECT_EQ(memory.Rgb(5 + 15, 2 + 10), 0x00FF00u);
    EXPECT_EQ(memory.Rgb(5 + 13, 2 + 8), holed ? 0xFFFFFFu : 0x00FF00u);
    const RECT ink = memory.InkBounds(0xFFFFFF);
    // The control's 10, 5 to 20, 15 moved by the origin gives 15, 7 to 25, 17. The hole lies
    // inside and does not change these outer bounds.
    EXPECT_EQ((std::vector<LONG>{ink.left, ink.top, ink.right, ink.bottom}), (std::vector<LONG>{15, 7, 25, 17}));
  }
}

// Paints its client area in one colour and counts the background erasing it saw.
class TSolid : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  int erased = 0;
  // Counts the message and then passes it on, so the background is still erased as usual.
  void Dispatch(TMessage& aMessage) override {
    if (aMessage.Msg == WM_ERASEBKGND) ++erased;
    TCustomControl::Dispatch(aMessage);
  }

 protected:
  void Paint() override {
    Canvas().Brush().SetColor(clLime);
    // Starting at 2, 2 leaves two rows and columns unpainted, where the erased background shows.
    Canvas().FillRect(RECT{2, 2, Width(), Height()});
  }
};

TEST(FormPainting, ADoubleBufferedControlPaintsTheSamePixelsThroughItsBuffer) {
  TForm form(nullptr);
  form.SetClientSize(40, 20);
  auto* plain = new TSolid(&form);
  auto* buffered = new TSolid(&form);
  for (TSolid* control : {plain, buffered}) {
    control->SetParent(&form);
    control->SetColor(clRed);
  }
  plain->SetBounds(0, 0, 10, 10);
  buffered->SetBounds(20, 0, 10, 10);
  // The one difference between the two controls, so pixels and erase counts can be compared side
  // by side.
  buffered->SetDoubleBuffered(true);
  form.Show();
  UpdateWindow(form.Handle());
  const HDC dc = GetDC(form.Handle());
  for (int x : {0, 20}) {
    SCOPED_TRACE(x);
    // The corner is red from the erased background and the middle is lime from Paint, so both
    // steps are seen to reach the window, through the buffer or without it.
    EXPECT_EQ(GetPixel(dc, x, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, x + 5, 5), RGB(0, 255, 0));
  }
  ReleaseDC(form.Handle(), dc);
  EXPECT_EQ(plain->erased, 1);
  EXPECT_EQ(buffered->erased, 2);  // the window's own, left out, and the buffer's
}

TEST(Label, AutoSizeTakesTheExtentOfItsCaption) {
  TForm form(nullptr);
  auto* label = new TLabel(&form);
  label->SetParent(&form);
  // In a fixed-pitch font four letters are exactly twice as wide as two, so the test needs no
  // width in pixels.
  label->Font().SetName(u"DejaVu Sans Mono");
  label->SetCaption(u"MM");
  const int two = label->Width();
  label->SetCaption(u"MMMM");
  EXPECT_EQ(label->Width(), 2 * two);
  label->SetCaption(u"&MM");  // the accelerator marker takes no room
  EXPECT_EQ(label->Width(), two);
  // With automatic sizing off the longer caption must leave the width alone.
  label->SetAutoSize(false);
  label->SetCaption(u"MMMMMMMM");
  EXPECT_EQ(label->Width(), two);
}

}  // namespace
