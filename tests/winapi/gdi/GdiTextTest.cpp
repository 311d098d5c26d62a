/*
 * Checks how text is measured, aligned, broken, shortened and clipped, mostly by comparing two
 * ways to the same pixels. Drawn puts text on the fixture's canvas with DrawTextW, and TextOutAt
 * puts the expected text at a computed place on a fresh canvas of the same size. Expected
 * positions are built from Advance and LineHeight, so they follow the test font's size. The
 * fixture's canvas keeps what was drawn, so a test that draws again fills it with white first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "tests/support/MemoryCanvas.h"

namespace {

class GdiText : public testing::Test {
 protected:
  TMemoryCanvas canvas{120, 40};
  // Declared after the canvas, whose device context it uses, so it is also destroyed before it.
  TSelectedFont font{canvas.Dc(), TestLogFont()};

  // One letter stands for all, as the test font is monospaced.
  int Advance() {
    SIZE size;
    GetTextExtentPoint32W(canvas.Dc(), u"M", 1, &size);
    return size.cx;
  }
  int LineHeight() {
    TEXTMETRICW metrics;
    GetTextMetricsW(canvas.Dc(), &metrics);
    return metrics.tmHeight;
  }
  // The same text drawn by TextOutW at (aX, aY) on a fresh canvas, transparent.
  TRaster TextOutAt(int aX, int aY, std::u16string_view aText) {
    TMemoryCanvas other(canvas.Raster().Width(), canvas.Raster().Height());
    TSelectedFont otherFont(other.Dc(), TestLogFont());
    SetBkMode(other.Dc(), TRANSPARENT);
    TextOutW(other.Dc(), aX, aY, aText.data(), static_cast<int>(aText.size()));
    // Two blank canvases would compare equal, so text that left no ink fails here.
    EXPECT_LT(other.InkBounds(kWhite).left, other.InkBounds(kWhite).right) << "no ink";
    return other.Raster();
  }
  // The rectangle is taken by value, so a change that DrawTextW makes to it does not reach the
  // caller.
  TRaster Drawn(std::u16string_view aText, RECT aRect, UINT aFormat) {
    SetBkMode(canvas.Dc(), TRANSPARENT);
    DrawTextW(canvas.Dc(), aText.data(), static_cast<int>(aText.size()), &aRect, aFormat);
    return canvas.Raster();
  }
};

TEST_F(GdiText, MonospacedExtentsAndMetricsAgree) {
  TEXTMETRICW metrics;
  ASSERT_TRUE(GetTextMetricsW(canvas.Dc(), &metrics));
  EXPECT_EQ(metrics.tmHeight, metrics.tmAscent + metrics.tmDescent);
  EXPECT_GE(metrics.tmHeight, 12);
  SIZE size;
  // Two narrow and two wide letters, whose widths would differ in a proportional face.
  ASSERT_TRUE(GetTextExtentPoint32W(canvas.Dc(), u"iiWW", 4, &size));
  EXPECT_EQ(size.cx, 4 * Advance());
  EXPECT_EQ(size.cy, metrics.tmHeight);
  EXPECT_GT(Advance(), 0);
}

TEST_F(GdiText, UserInterfaceFacesAreDrawnWithTheSansSerifFace) {
  const auto width = [&](std::u16string_view aFace) {
    TSelectedFont face(canvas.Dc(), TestLogFont(-12, aFace));
    SIZE size;
    GetTextExtentPoint32W(canvas.Dc(), u"Hello, world", 12, &size);
    return size.cx;
  };
  EXPECT_EQ(width(u"Segoe UI"), width(u"DejaVu Sans"));
  EXPECT_EQ(width(u"MS Sans Serif"), width(u"DejaVu Sans"));
  // Shows that the measured text tells faces apart, without which the two equalities would prove
  // little.
  EXPECT_NE(width(u"Segoe UI"), width(u"DejaVu Sans Mono"));
}

TEST_F(GdiText, OpaqueTextFillsItsCellTransparentTextOnlyInks) {
  SetBkColor(canvas.Dc(), RGB(0, 255, 0));
  TextOutW(canvas.Dc(), 2, 3, u"ab", 2);
  // The green background differs from white, so the bounds are those of the filled cell and not of
  // the letters.
  const RECT cell = canvas.InkBounds(kWhite);
  EXPECT_EQ(cell.left, 2);
  EXPECT_EQ(cell.top, 3);
  EXPECT_EQ(cell.right, 2 + 2 * Advance());
  EXPECT_EQ(cell.bottom, 3 + LineHeight());
  EXPECT_EQ(canvas.Rgb(2, 3), 0x00FF00u);

  TMemoryCanvas other(40, 40);
  TSelectedFont otherFont(other.Dc(), TestLogFont());
  SetBkMode(other.Dc(), TRANSPARENT);
  SetTextColor(other.Dc(), RGB(0, 0, 255));
  TextOutW(other.Dc(), 2, 3, u"ab", 2);
  const RECT ink = other.InkBounds(kWhite);
  ASSERT_LT(ink.left, ink.right);
  EXPECT_GT(ink.left, 2);
  EXPECT_LT(ink.right, 2 + 2 * Advance() + 1);
  // Each pixel is either untouched or full blue: the test font leaves no blended edges.
  for (int y = ink.top; y < ink.bottom; ++y)
    for (int x = ink.left; x < ink.right; ++x) EXPECT_TRUE(other.Rgb(x, y) == kWhite || other.Rgb(x, y) == 0x0000FFu);
}

TEST_F(GdiText, DrawTextAlignsLikeTextOutAtTheComputedPosition) {
  // The rectangle is 100 wide and 30 high. With an advance of 7 the text is 21 wide, and centred
  // it starts at 10 + 79 / 2 = 49, the half pixel dropped.
  const RECT rect{10, 5, 110, 35};
  const int width = 3 * Advance(), height = LineHeight();
  struct TCase {
    UINT format;
    int x, y;
  };
  for (const TCase& c : {TCase{DT_LEFT | DT_TOP, 10, 5}, TCase{DT_RIGHT, 110 - width, 5},
                         TCase{DT_CENTER, 10 + (100 - width) / 2, 5},
                         TCase{DT_SINGLELINE | DT_VCENTER | DT_CENTER, 10 + (100 - width) / 2, 5 + (30 - height) / 2},
                         TCase{DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, 110 - width, 35 - height}}) {
    canvas.Raster().Fill(0x00FFFFFF);
    EXPECT_EQ(Drawn(u"abc", rect, c.format), TextOutAt(c.x, c.y, u"abc")) << c.format;
  }
}

TEST_F(GdiText, PrefixUnderlinesTheMarkedCharacterOnly) {
  const RECT rect{0, 0, 120, 40};
  const TRaster plain = TextOutAt(0, 0, u"Save");
  const TRaster prefixed = Drawn(u"&Save", rect, DT_LEFT);
  // Counting the differences keeps the test from passing when no underline is drawn at all.
  int differing = 0;
  for (int y = 0; y < plain.Height(); ++y)
    for (int x = 0; x < plain.Width(); ++x)
      if (plain.Pixel(x, y) != prefixed.Pixel(x, y)) {
        ++differing;
        EXPECT_LT(x, Advance()) << "an underline only under S";
        EXPECT_GE(y, LineHeight() - 5);
      }
  EXPECT_GT(differing, 0);
  canvas.Raster().Fill(0x00FFFFFF);
  EXPECT_EQ(Drawn(u"&Save", rect, DT_HIDEPREFIX), plain);
  canvas.Raster().Fill(0x00FFFFFF);
  EXPECT_EQ(Drawn(u"&Save", rect, DT_NOPREFIX), TextOutAt(0, 0, u"&Save"));
  canvas.Raster().Fill(0x00FFFFFF);
  EXPECT_EQ(Drawn(u"A&&B", rect, DT_LEFT), TextOutAt(0, 0, u"A&B"));
  canvas.Raster().Fill(0x00FFFFFF);
  const TRaster underlineOnly = Drawn(u"&Save", rect, DT_PREFIXONLY);
  // With the letters left out, the topmost ink is the underline near the foot of the line.
  EXPECT_GT(canvas.InkBounds(kWhite).top, LineHeight() - 5);
  EXPECT_NE(underlineOnly, plain);
}

TEST_F(GdiText, EndEllipsisCutsTheLineToFit) {
  const RECT rect{0, 0, 5 * Advance(), 20};
  // Five cells hold two letters and the three dots.
  EXPECT_EQ(Drawn(u"abcdefghij", rect, DT_SINGLELINE | DT_END_ELLIPSIS), TextOutAt(0, 0, u"ab..."));
  canvas.Raster().Fill(0x00FFFFFF);
  // Text that fits exactly is not shortened.
  EXPECT_EQ(Drawn(u"abcde", rect, DT_SINGLELINE | DT_END_ELLIPSIS), TextOutAt(0, 0, u"abcde"));
}

TEST_F(GdiText, WordBreakAndLineBreaksMakeLinesThatCalcRectMeasures) {
  RECT rect{0, 0, 5 * Advance(), 0};
  // "aaa bbb" needs seven cells and "bbb cc" six, so in five each word gets its own line. The
  // rectangle then shrinks to the longest line, three cells.
  EXPECT_EQ(DrawTextW(canvas.Dc(), u"aaa bbb cc", -1, &rect, DT_WORDBREAK | DT_CALCRECT), 3 * LineHeight());
  EXPECT_EQ(rect.right, 3 * Advance());
  EXPECT_EQ(rect.bottom, 3 * LineHeight());
  rect = RECT{0, 0, 100, 0};
  // The pair \r\n is one break, not two, and the longest line "cc c" counts its space.
  EXPECT_EQ(DrawTextW(canvas.Dc(), u"a\r\nbb\ncc c", -1, &rect, DT_CALCRECT), 3 * LineHeight());
  EXPECT_EQ(rect.right, 4 * Advance());
  rect = RECT{0, 0, 100, 0};
  EXPECT_EQ(DrawTextW(canvas.Dc(), u"a\nb", -1, &rect, DT_CALCRECT | DT_SINGLELINE), LineHeight());
  rect = RECT{5, 5, 100, 100};
  EXPECT_EQ(DrawTextW(canvas.Dc(), u"", -1, &rect, DT_CALCRECT), 0);
  EXPECT_EQ(rect.right, 5);
  EXPECT_EQ(rect.bottom, 5);
  // A word longer than the width stands alone on its line.
  rect = RECT{0, 0, 2 * Advance(), 0};
  DrawTextW(canvas.Dc(), u"abcd e", -1, &rect, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(rect.bottom, 2 * LineHeight());
  EXPECT_EQ(rect.right, 4 * Advance());
}

TEST_F(GdiText, RectanglesAtTheEndsOfTheRangeNeitherOverflowNorBreakLines) {
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  // The width, 4294967295, does not fit an int; a wrapped width of -1 would break the line at the
  // space.
  RECT rect{kMin, 0, kMax, 0};
  EXPECT_EQ(DrawTextW(canvas.Dc(), u"aaa bbb", -1, &rect, DT_WORDBREAK | DT_CALCRECT), LineHeight());
  EXPECT_EQ(rect.right, kMin + 7 * Advance());
  rect = RECT{kMax - 5, kMax - 5, kMax, kMax};
  DrawTextW(canvas.Dc(), u"abc", -1, &rect, DT_CALCRECT);
  // The text's far edges lie beyond the largest int and stop there instead of wrapping to
  // negative.
  EXPECT_EQ(rect.right, kMax);
  EXPECT_EQ(rect.bottom, kMax);
  const int width = 3 * Advance();
  // With an advance of 7 this is -2147483648 + 4294967274 / 2 = -11, so part of the text lies left
  // of the canvas.
  const int centred = static_cast<int>(kMin + (int64_t{kMax} - kMin - width) / 2);
  EXPECT_EQ(Drawn(u"abc", RECT{kMin, 0, kMax, 40}, DT_CENTER), TextOutAt(centred, 0, u"abc"));
  canvas.Raster().Fill(0x00FFFFFF);
  // The right and bottom edges fit the text exactly, so it lands at (0, 0) however far off the
  // other two edges are.
  EXPECT_EQ(Drawn(u"abc", RECT{kMin, kMin, width, LineHeight()}, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM),
            TextOutAt(0, 0, u"abc"));
}

TEST_F(GdiText, DrawTextClipsToItsRectangleUnlessToldNot) {
  const RECT rect{0, 0, Advance(), 40};
  Drawn(u"WWWW", rect, DT_LEFT);
  EXPECT_LE(canvas.InkBounds(kWhite).right, Advance());
  canvas.Raster().Fill(0x00FFFFFF);
  Drawn(u"WWWW", rect, DT_LEFT | DT_NOCLIP);
  // The same four letters now reach past the second cell, so the rectangle did the cutting before.
  EXPECT_GT(canvas.InkBounds(kWhite).right, 2 * Advance());
}

TEST_F(GdiText, BadArgumentsAnswerZero) {
  RECT rect{0, 0, 10, 10};
  EXPECT_EQ(DrawTextW(canvas.Dc(), nullptr, 3, &rect, 0), 0);
  EXPECT_EQ(DrawTextW(canvas.Dc(), u"a", 1, nullptr, 0), 0);
  EXPECT_EQ(DrawTextW(nullptr, u"a", 1, &rect, 0), 0);
  SIZE size;
  // A count of -1 means NUL-terminated text to DrawTextW but is refused here.
  EXPECT_FALSE(GetTextExtentPoint32W(canvas.Dc(), u"a", -1, &size));
  EXPECT_FALSE(CreateFontIndirectW(nullptr));
}

}  // namespace
