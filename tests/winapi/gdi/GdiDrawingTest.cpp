/*
 * Draws on small memory canvases and checks which pixels change: fills, clipping, pens, outlines,
 * regions, blits and the raster's own storage. The expected positions and counts rest on half-open
 * rectangles, whose right and bottom edges stay undrawn. Tests built on GdiDrawing get an 8 x 8
 * canvas and a red brush, made afresh for each test; the others make what they need. Brushes and
 * pens made here are taken out of the DC before they are deleted for good, as a selected one is
 * refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/gdi/Regions.h"
#include "tests/support/MemoryCanvas.h"

namespace {

int CountPixels(const TMemoryCanvas& aCanvas, TPixel aRgb) {
  int count = 0;
  for (int y = 0; y < aCanvas.Raster().Height(); ++y)
    for (int x = 0; x < aCanvas.Raster().Width(); ++x) count += aCanvas.Rgb(x, y) == aRgb;
  return count;
}

class GdiDrawing : public testing::Test {
 protected:
  TMemoryCanvas canvas{8, 8};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // Runs while the canvas still exists, so a test that selects the brush has to put the old one
  // back, or the deletion is refused.
  void TearDown() override { DeleteObject(red); }
};

TEST(Raster, BottomUpRowsAreStoredLastFirstAndCompareByPicture) {
  TRaster topDown(2, 2), bottomUp(2, 2, 0, true);
  topDown.SetPixel(0, 0, 7);
  bottomUp.SetPixel(0, 0, 7);
  // With two pixels a row, the top row of a bottom-up raster comes last and starts at index 2. The
  // two rasters still compare equal, since their pictures are the same.
  EXPECT_EQ(bottomUp.Bits()[2], 7u);
  EXPECT_EQ(topDown.Bits()[0], 7u);
  EXPECT_EQ(topDown, bottomUp);
  // Reading outside the raster gives 0.
  EXPECT_EQ(topDown.Pixel(-1, 0), 0u);
}

TEST_F(GdiDrawing, FillRectCoversItsLeftAndTopEdgesOnlyAndWritesAlphaZero) {
  // Opaque at first, so that the alpha 0 written by the fill can be told from what was there.
  canvas.Raster().Fill(0xFF000000);
  const RECT rect{1, 1, 3, 3};
  FillRect(canvas.Dc(), &rect, red);
  EXPECT_EQ(CountPixels(canvas, 0xFF0000), 4);
  EXPECT_EQ(canvas.Raster().Pixel(1, 1), 0x00FF0000u);
  EXPECT_EQ(canvas.Raster().Pixel(3, 3), 0xFF000000u);
}

TEST_F(GdiDrawing, ViewportOriginAndClipRectangleMoveAndLimitDrawing) {
  SetViewportOrgEx(canvas.Dc(), 2, 3, nullptr);
  IntersectClipRect(canvas.Dc(), 0, 0, 1, 1);  // device (2, 3) only
  const RECT all{-10, -10, 10, 10};
  FillRect(canvas.Dc(), &all, red);
  EXPECT_EQ(CountPixels(canvas, 0xFF0000), 1);
  EXPECT_EQ(canvas.Rgb(2, 3), 0xFF0000u);
  RECT box;
  EXPECT_EQ(GetClipBox(canvas.Dc(), &box), SIMPLEREGION);
  // The box is in logical coordinates, so it starts at 0 and not at device column 2.
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 1);
}

TEST_F(GdiDrawing, RestoreDcGivesBackOriginClipAndColours) {
  const int level = SaveDC(canvas.Dc());
  SetViewportOrgEx(canvas.Dc(), 4, 4, nullptr);
  // Around the origin (4, 4) this is the device rectangle from (0, 0) to (8, 8), the whole canvas:
  // unless the clip is restored, the fill below reaches no pixel.
  ExcludeClipRect(canvas.Dc(), -4, -4, 4, 4);
  SetTextColor(canvas.Dc(), RGB(1, 2, 3));
  ASSERT_TRUE(RestoreDC(canvas.Dc(), level));
  POINT origin;
  GetViewportOrgEx(canvas.Dc(), &origin);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(GetTextColor(canvas.Dc()), RGB(0, 0, 0));
  const RECT all{0, 0, 8, 8};
  FillRect(canvas.Dc(), &all, red);
  EXPECT_EQ(CountPixels(canvas, 0xFF0000), 64);
  // The restore above used up the saved state, so there is no level left.
  EXPECT_FALSE(RestoreDC(canvas.Dc(), 1));
}

TEST_F(GdiDrawing, SelectedObjectsAreNotDeletedAndStockObjectsStay) {
  const HGDIOBJ old = SelectObject(canvas.Dc(), red);
  EXPECT_FALSE(DeleteObject(red));
  SelectObject(canvas.Dc(), old);
  // Deleting a stock object answers true but leaves it alive.
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), OBJ_BRUSH);
  EXPECT_EQ(GetObjectType(nullptr), 0u);
}

TEST_F(GdiDrawing, LineLeavesOutItsEndPoint) {
  MoveToEx(canvas.Dc(), 1, 2, nullptr);
  LineTo(canvas.Dc(), 5, 2);
  EXPECT_EQ(CountPixels(canvas, kBlack), 4);
  EXPECT_EQ(canvas.Rgb(4, 2), kBlack);
  EXPECT_EQ(canvas.Rgb(5, 2), kWhite);
}

TEST(GdiPens, DashedPenDrawsItsPatternAndFillsGapsOnlyWhenOpaque) {
  struct TCase {
    int style;
    int mode;
    int ink, gap;  // lengths of the first dash and gap
  };
  for (const TCase& c :
       {TCase{PS_DASH, TRANSPARENT, 18, 6}, TCase{PS_DOT, TRANSPARENT, 3, 3}, TCase{PS_DASH, OPAQUE, 18, 6}}) {
    TMemoryCanvas canvas(40, 1);
    const HPEN pen = CreatePen(c.style, 1, RGB(0, 0, 255));
    const HGDIOBJ old = SelectObject(canvas.Dc(), pen);
    SetBkMode(canvas.Dc(), c.mode);
    SetBkColor(canvas.Dc(), RGB(0, 255, 0));
    MoveToEx(canvas.Dc(), 0, 0, nullptr);
    LineTo(canvas.Dc(), 40, 0);
    // One full period, 24 pixels for PS_DASH and 6 for PS_DOT: ink in the pen's colour, then the
    // gap, which takes the background colour in OPAQUE mode and stays white otherwise.
    for (int x = 0; x < c.ink + c.gap; ++x)
      EXPECT_EQ(canvas.Rgb(x, 0), x < c.ink          ? 0x0000FFu
                                  : c.mode == OPAQUE ? 0x00FF00u
                                                     : kWhite)
          << "style " << c.style << " x " << x;
    SelectObject(canvas.Dc(), old);
    DeleteObject(pen);
  }
}

TEST(GdiPens, LinesFromFarAwayKeepTheirDashPhaseAndHugeValuesDoNotOverflow) {
  TMemoryCanvas canvas(30, 3);
  const HPEN pen = CreatePen(PS_DASH, 1, RGB(0, 0, 255));
  const HGDIOBJ old = SelectObject(canvas.Dc(), pen);
  SetBkMode(canvas.Dc(), TRANSPARENT);
  // 30 steps before x = 0: the pattern (18 ink, 6 gap) is 6 pixels into its second dash.
  MoveToEx(canvas.Dc(), -30, 1, nullptr);
  LineTo(canvas.Dc(), 30, 1);
  // At x = 0 the dash has 18 − 6 = 12 pixels left: ink up to 11, the gap from 12 to 17, and the
  // next dash from 18 to beyond the edge.
  for (int x = 0; x < 30; ++x) EXPECT_EQ(canvas.Rgb(x, 1), x < 12 || x >= 18 ? 0x0000FFu : kWhite) << x;
  // Lines across the whole coordinate range: only the part near the raster is walked.
  MoveToEx(canvas.Dc(), INT32_MIN, 0, nullptr);
  // The distance, 2^32 − 1, does not fit a signed 32-bit integer.
  LineTo(canvas.Dc(), INT32_MAX, 0);
  MoveToEx(canvas.Dc(), INT32_MIN, INT32_MIN, nullptr);
  LineTo(canvas.Dc(), INT32_MAX, INT32_MAX);
  int inkOnTop = 0;
  for (int x = 0; x < 30; ++x) inkOnTop += canvas.Rgb(x, 0) == 0x0000FFu;
  EXPECT_GT(inkOnTop, 0);
  MoveToEx(canvas.Dc(), INT32_MIN, INT32_MIN, nullptr);
  LineTo(canvas.Dc(), INT32_MIN + 5, INT32_MAX);  // wholly outside: nothing
  EXPECT_EQ(canvas.Rgb(0, 2), kWhite);
  SelectObject(canvas.Dc(), old);
  DeleteObject(pen);
  const RECT huge{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  // With this origin the far edges of both fills below would pass INT32_MAX.
  SetViewportOrgEx(canvas.Dc(), 5, 5, nullptr);
  EXPECT_TRUE(PatBlt(canvas.Dc(), INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, BLACKNESS));
  EXPECT_TRUE(FillRect(canvas.Dc(), &huge, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
  EXPECT_EQ(canvas.Rgb(0, 0), kBlack);
}

TEST(GdiBitmaps, BitmapsTooLargeToHoldAreRefused) {
  SetLastError(0);
  // 10^10 pixels; the negative width below is refused as well.
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 100000, 100000), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, -1, 1), nullptr);
}

TEST_F(GdiDrawing, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  const HGDIOBJ old = SelectObject(canvas.Dc(), red);
  Rectangle(canvas.Dc(), 1, 1, 5, 5);
  // The rectangle covers columns and rows 1 to 4: an outline of 12 pixels around 2 × 2 filled
  // ones.
  EXPECT_EQ(CountPixels(canvas, kBlack), 12);
  EXPECT_EQ(CountPixels(canvas, 0xFF0000), 4);
  EXPECT_EQ(canvas.Rgb(4, 4), kBlack);
  EXPECT_EQ(canvas.Rgb(5, 5), kWhite);
  SelectObject(canvas.Dc(), GetStockObject(NULL_PEN));
  Rectangle(canvas.Dc(), 0, 0, 8, 8);  // without a pen: one pixel less right and below
  EXPECT_EQ(canvas.Rgb(6, 6), 0xFF0000u);
  EXPECT_EQ(canvas.Rgb(7, 7), kWhite);
  // Takes the red brush out of the DC, so that TearDown can delete it.
  SelectObject(canvas.Dc(), old);
}

TEST_F(GdiDrawing, FrameRectDrawsOnePixelInside) {
  const RECT rect{1, 1, 5, 4};
  FrameRect(canvas.Dc(), &rect, red);
  // 4 wide and 3 high: two rows of 4 and, between them, one pixel at either side.
  EXPECT_EQ(CountPixels(canvas, 0xFF0000), 10);
  EXPECT_EQ(canvas.Rgb(2, 2), kWhite);
}

TEST(GdiFocus, FocusRectangleTwiceRestoresThePixels) {
  TMemoryCanvas canvas(12, 9);
  // No two pixels are alike, so a frame drawn in a fixed colour could not pass for an inversion or
  // be undone by the second call.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x) canvas.Raster().SetPixel(x, y, MakePixel(0x80, x * 20, y * 25, 77));
  const TRaster before = canvas.Raster();
  const RECT rect{1, 1, 11, 8};
  DrawFocusRect(canvas.Dc(), &rect);
  int changed = 0;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x) {
      // The frame is one pixel wide, on columns 1 and 10 and rows 1 and 7; on it, the pixels with
      // an even x + y change.
      const bool onFrame = (x == 1 || x == 10 || y == 1 || y == 7) && x >= 1 && x <= 10 && y >= 1 && y <= 7;
      const bool differs = canvas.Raster().Pixel(x, y) != before.Pixel(x, y);
      EXPECT_EQ(differs, onFrame && (x + y) % 2 == 0) << x << "," << y;
      changed += differs;
      if (differs) {
        // The colour bits are inverted and the alpha is left alone, so a second pass gives the old
        // value back.
        EXPECT_EQ(canvas.Raster().Pixel(x, y), before.Pixel(x, y) ^ 0x00FFFFFF);
      }
    }
  EXPECT_GT(changed, 0);
  DrawFocusRect(canvas.Dc(), &rect);
  EXPECT_EQ(canvas.Raster(), before);
}

TEST(GdiRegions, CombineTable) {
  struct TCase {
    int mode;
    bool inFirstOnly, inBoth, inSecondOnly;
  };
  for (const TCase& c :
       {TCase{RGN_AND, false, true, false}, TCase{RGN_OR, true, true, true}, TCase{RGN_XOR, true, false, true},
        TCase{RGN_DIFF, true, false, false}, TCase{RGN_COPY, true, true, false}}) {
    // (2, 2) lies in first alone, (7, 7) in both, (12, 12) in second alone. (12, 2) is in neither,
    // though within the bounds of the union, so an RGN_OR kept as a bare box would fail.
    const HRGN first = CreateRectRgn(0, 0, 10, 10), second = CreateRectRgn(5, 5, 15, 15),
               dest = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(CombineRgn(dest, first, second, c.mode), ERROR);
    EXPECT_EQ(PtInRegion(dest, 2, 2) != 0, c.inFirstOnly) << c.mode;
    EXPECT_EQ(PtInRegion(dest, 7, 7) != 0, c.inBoth) << c.mode;
    EXPECT_EQ(PtInRegion(dest, 12, 12) != 0, c.inSecondOnly) << c.mode;
    EXPECT_FALSE(PtInRegion(dest, 12, 2));
    for (HRGN region : {first, second, dest}) DeleteObject(region);
  }
}

TEST(GdiRegions, PiecesMakeTheSameRegionAsTheWholeAndOffsetMovesIt) {
  const HRGN left = CreateRectRgn(0, 0, 4, 6), right = CreateRectRgn(4, 0, 9, 6), whole = CreateRectRgn(0, 0, 9, 6);
  CombineRgn(left, left, right, RGN_OR);
  // The pieces meet at x = 4; equality goes by the area covered, not by the rectangles it was put
  // together from.
  EXPECT_TRUE(EqualRgn(left, whole));
  OffsetRgn(whole, 3, -2);
  RECT box;
  EXPECT_EQ(GetRgnBox(whole, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 3);
  EXPECT_EQ(box.top, -2);
  for (HRGN region : {left, right, whole}) DeleteObject(region);
}

TEST(GdiRegions, RoundRectangleLeavesOutItsCorners) {
  const HRGN region = CreateRoundRectRgn(0, 0, 20, 10, 6, 6);
  EXPECT_FALSE(PtInRegion(region, 0, 0));
  EXPECT_FALSE(PtInRegion(region, 19, 9));
  EXPECT_TRUE(PtInRegion(region, 10, 0));
  EXPECT_TRUE(PtInRegion(region, 0, 5));
  // Row 5 is clear of the rounding, but column 20 is the right edge and so outside.
  EXPECT_FALSE(PtInRegion(region, 20, 5));
  DeleteObject(region);
}

TEST(GdiRegions, RoundRectanglesOfAnySizeAreMadeWithTheirCornersLeftOut) {
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  // In turn: a box against the ends of the range, one 20 million rows high, one whose ellipse is
  // as large as the box, and an ellipse size of kMin, which has no positive counterpart in an int
  // and still has to round the corners.
  const struct {
    RECT box;
    int ellipse;
    POINT inside, outside;
  } cases[] = {{{kMax - 16384, kMin, kMax, kMin + 16384}, 8, {kMax - 8192, kMin + 8192}, {kMax - 16384, kMin}},
               {{0, 0, 10, 20000000}, 4, {0, 10000000}, {0, 19999999}},
               {{0, 0, 9, 9}, 9, {0, 4}, {0, 1}},
               {{0, 0, 9, 9}, kMin, {4, 0}, {0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box.bottom);
    const HRGN region = CreateRoundRectRgn(c.box.left, c.box.top, c.box.right, c.box.bottom, c.ellipse, c.ellipse);
    ASSERT_NE(region, nullptr);
    RECT box;
    // The cut corners make the region complex, while its bounds stay those of the full box.
    EXPECT_EQ(GetRgnBox(region, &box), COMPLEXREGION);
    EXPECT_TRUE(EqualRect(&box, &c.box));
    EXPECT_TRUE(PtInRegion(region, c.inside.x, c.inside.y));
    EXPECT_FALSE(PtInRegion(region, c.outside.x, c.outside.y));
    DeleteObject(region);
  }
}

TEST_F(GdiDrawing, ClipRegionLimitsFills) {
  const HRGN region = CreateRoundRectRgn(0, 0, 8, 8, 4, 4);
  SelectClipRgn(canvas.Dc(), region);
  DeleteObject(region);  // the DC keeps a copy
  const RECT all{0, 0, 8, 8};
  FillRect(canvas.Dc(), &all, red);
  EXPECT_EQ(canvas.Rgb(0, 0), kWhite);
  EXPECT_EQ(canvas.Rgb(4, 4), 0xFF0000u);
}

TEST(GdiBlits, BitBltCopiesAlphaAndLeavesPixelsWithoutSourceAlone) {
  TMemoryCanvas source(2, 2), dest(4, 4);
  source.Raster().Fill(0x80123456);
  dest.Raster().Fill(0x00FFFFFF);
  // Asks for 3 × 3 pixels from a 2 × 2 source: the four that have a source pixel are written,
  // alpha included.
  EXPECT_TRUE(BitBlt(dest.Dc(), 1, 1, 3, 3, source.Dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(dest.Raster().Pixel(1, 1), 0x80123456u);
  EXPECT_EQ(dest.Raster().Pixel(2, 2), 0x80123456u);
  EXPECT_EQ(dest.Raster().Pixel(3, 3), 0x00FFFFFFu);  // its source would be (2, 2)
  EXPECT_EQ(dest.Raster().Pixel(0, 0), 0x00FFFFFFu);
}

TEST(GdiBlits, StretchBltPicksTheNearestPixelAndMirrors) {
  TMemoryCanvas source(2, 1), dest(4, 1);
  source.Raster().SetPixel(0, 0, 1);
  source.Raster().SetPixel(1, 0, 2);
  // Each source pixel is doubled: 1, 1, 2, 2.
  StretchBlt(dest.Dc(), 0, 0, 4, 1, source.Dc(), 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(dest.Raster().ScanLine(0)[0], 1u);
  EXPECT_EQ(dest.Raster().ScanLine(0)[1], 1u);
  EXPECT_EQ(dest.Raster().ScanLine(0)[2], 2u);
  // Starting at the right edge with width −4 covers the same pixels backwards: 2, 2, 1, 1.
  StretchBlt(dest.Dc(), 4, 0, -4, 1, source.Dc(), 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(dest.Raster().ScanLine(0)[0], 2u);
  EXPECT_EQ(dest.Raster().ScanLine(0)[3], 1u);
}

TEST(GdiBlits, BitBltWithinOneRasterReadsThePixelsBeforeTheCopy) {
  TMemoryCanvas canvas(4, 1);
  for (int x = 0; x < 4; ++x) canvas.Raster().SetPixel(x, 0, static_cast<TPixel>(x));
  // The result is 0, 0, 1, 2. Copying in place from left to right would carry pixel 0 along and
  // leave 0 in column 3.
  BitBlt(canvas.Dc(), 1, 0, 3, 1, canvas.Dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(canvas.Raster().Pixel(3, 0), 2u);
}

TEST(GdiBitmaps, DibSectionGivesItsBitsInStorageOrder) {
  BITMAPINFO info{};
  // The positive height, 2, makes the section bottom-up, so its first stored pixel is (0, 1).
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 3, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_TRUE(bitmap);
  static_cast<TPixel*>(bits)[0] = 42;  // bottom-up: the lowest row first
  EXPECT_EQ(GetBitmapRaster(bitmap)->Pixel(0, 1), 42u);
  BITMAP record;
  ASSERT_EQ(GetObjectW(bitmap, sizeof record, &record), static_cast<int>(sizeof record));
  EXPECT_EQ(record.bmWidth, 3);
  // Checked before the next call, which is handed the address of bits again.
  EXPECT_EQ(record.bmBits, bits);
  info.bmiHeader.biBitCount = 24;
  EXPECT_FALSE(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  DeleteObject(bitmap);
}

}  // namespace
