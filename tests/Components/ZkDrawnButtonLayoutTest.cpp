/*
 * Checks where a button's glyph and caption go and how the caption is broken, cut and cleaned. A
 * text measure of fixed sizes stands in for a font, so every expected rectangle can be worked out
 * by hand. The settings helpers take a copy, change it and return it, so they can be nested in a
 * table row. CalcButtonLayout returns both rectangles and the caption as it is to be drawn.
 */
#include <gtest/gtest.h>

#include "Components/uZkDrawnButtonLayout.h"
#include "platform/rtl/RtlString.h"

namespace {

// Every unit 6 pixels wide, lines 13 high.
class TFixedMeasure : public TZkTextMeasure {
 public:
  int TextWidth(std::u16string_view aText) const override { return static_cast<int>(aText.size()) * 6; }
  int TextHeight() const override { return 13; }
};

// EXPECT_EQ would not find this operator, since it lies in an unnamed namespace and not beside
// RECT; hence EXPECT_TRUE with Show for the message.
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Show(const RECT& aRect) {
  return "(" + std::to_string(aRect.left) + ", " + std::to_string(aRect.top) + ", " + std::to_string(aRect.right) +
         ", " + std::to_string(aRect.bottom) + ")";
}

TZkButtonLayoutSettings Glyph16(TButtonLayout aLayout) {
  TZkButtonLayoutSettings settings;
  settings.Layout = aLayout;
  settings.GlyphWidth = 16;
  settings.GlyphHeight = 16;
  return settings;
}

TZkButtonLayoutSettings Aligned(TZkButtonLayoutSettings aSettings, TZkVertJustify aVertical, TZkHorzJustify aHorizontal) {
  aSettings.VerticalAlignment = aVertical;
  aSettings.HorizontalAlignment = aHorizontal;
  return aSettings;
}

// Replaces the glyph size already set. With stretching the size gives the proportions: 16 x 16 in
// a height of 40 becomes 40 x 40.
TZkButtonLayoutSettings Stretched(TZkButtonLayoutSettings aSettings, int aGlyphWidth, int aGlyphHeight) {
  aSettings.StretchGlyph = true;
  aSettings.GlyphWidth = aGlyphWidth;
  aSettings.GlyphHeight = aGlyphHeight;
  return aSettings;
}

}  // namespace

// Glyph, a gap of 2 and caption form one block, which is then aligned. In the first row it is 16 +
// 2 + 13 = 31 high, so it starts at (40 - 31) / 2 = 4, and the caption at 4 + 18 = 22. Within the
// block the smaller part is centred on the larger: beside the glyph the caption starts at 4 + (16
// - 13) / 2 = 5. The gap is dropped when either part is missing.
TEST(ZkButtonLayout, PlacesGlyphAndCaption) {
  const struct {
    const char* Case;
    TZkButtonLayoutSettings Settings;
    RECT Bounds;
    std::u16string_view Caption;
    RECT Glyph;
    RECT Text;
  } cases[] = {
      {"the example: glyph on top, centred", Glyph16(blGlyphTop), {0, 0, 60, 40}, u"ABCDE", {22, 4, 38, 20},
       {15, 22, 45, 35}},
      {"bounds away from the origin", Glyph16(blGlyphTop), {10, 20, 70, 60}, u"ABCDE", {32, 24, 48, 40},
       {25, 42, 55, 55}},
      {"glyph at the bottom", Glyph16(blGlyphBottom), {0, 0, 60, 40}, u"ABCDE", {22, 19, 38, 35}, {15, 4, 45, 17}},
      {"glyph left", Glyph16(blGlyphLeft), {0, 0, 75, 25}, u"OK", {22, 4, 38, 20}, {40, 5, 52, 18}},
      {"glyph right", Glyph16(blGlyphRight), {0, 0, 75, 25}, u"OK", {36, 4, 52, 20}, {22, 5, 34, 18}},
      {"top left", Aligned(Glyph16(blGlyphTop), vjTop, hjLeft), {0, 0, 60, 40}, u"ABCDE", {7, 0, 23, 16},
       {0, 18, 30, 31}},
      {"bottom right", Aligned(Glyph16(blGlyphTop), vjBottom, hjRight), {0, 0, 60, 40}, u"ABCDE", {37, 9, 53, 25},
       {30, 27, 60, 40}},
      {"no glyph", TZkButtonLayoutSettings{}, {0, 0, 60, 40}, u"ABCDE", {30, 13, 30, 13}, {15, 13, 45, 26}},
      {"no caption: no spacing", Glyph16(blGlyphTop), {0, 0, 60, 40}, u"", {22, 12, 38, 28}, {30, 28, 30, 28}},
      {"stretched to the height", Stretched(Glyph16(blGlyphLeft), 16, 16), {0, 0, 60, 40}, u"AB", {3, 0, 43, 40},
       {45, 13, 57, 26}},
      {"stretched: 2.5 rounds to 2", Stretched(Glyph16(blGlyphTop), 2, 1), {0, 0, 5, 40}, u"", {0, 19, 5, 21},
       {2, 21, 2, 21}},
      {"stretched: 3.5 rounds to 4", Stretched(Glyph16(blGlyphTop), 2, 1), {0, 0, 7, 40}, u"", {0, 18, 7, 22},
       {3, 22, 3, 22}},
      {"markers are not measured", TZkButtonLayoutSettings{}, {0, 0, 60, 40}, u"&OK", {30, 13, 30, 13},
       {24, 13, 36, 26}},
  };
  for (const auto& c : cases) {
    const TZkButtonLayout layout = CalcButtonLayout(c.Settings, c.Bounds, c.Caption, TFixedMeasure());
    EXPECT_TRUE(layout.Glyph == c.Glyph) << c.Case << ": glyph " << Show(layout.Glyph);
    EXPECT_TRUE(layout.Text == c.Text) << c.Case << ": text " << Show(layout.Text);
  }
}

// A width of 60 holds 10 units, so "alpha beta" just fits, and a cut line must find room for the
// ellipsis within the same 10. A height of 30 holds two lines of 13, and the third is marked by an
// ellipsis on the second. The ellipsis stays even where it is too wide, but a height of 12 leaves
// no text.
TEST(ZkButtonLayout, BreaksAndCutsTheCaption) {
  const struct {
    const char* Case;
    bool WordWrap;
    RECT Bounds;
    std::u16string_view Caption;
    std::u16string_view Text;
  } cases[] = {
      {"one line", false, {0, 0, 75, 25}, u"  OK \t", u"OK"},
      {"wrapped at the last blank that fits", true, {0, 0, 60, 40}, u"alpha beta gamma", u"alpha beta\r\ngamma"},
      {"without word wrap one line, cut", false, {0, 0, 60, 40}, u"alpha beta gamma", u"alpha bet\u2026"},
      {"two of three lines fit", true, {0, 0, 18, 30}, u"aa bb cc", u"aa\r\nbb\u2026"},
      {"a long word is cut from the end", false, {0, 0, 30, 25}, u"abcdefghij", u"abcd\u2026"},
      {"narrower than the ellipsis", false, {0, 0, 5, 25}, u"abc", u"\u2026"},
      {"a word wider than the line stands alone", true, {0, 0, 30, 60}, u"ab abcdefgh cd", u"ab\r\nabcd\u2026\r\ncd"},
      {"no line fits the height", false, {0, 0, 60, 12}, u"abc", u""},
      {"markers stay, the width is measured without them", false, {0, 0, 18, 25}, u"&&&A", u"&&&A"},
  };
  for (const auto& c : cases) {
    TZkButtonLayoutSettings settings;
    settings.WordWrap = c.WordWrap;
    EXPECT_EQ(CalcButtonLayout(settings, c.Bounds, c.Caption, TFixedMeasure()).Caption, c.Text) << c.Case;
  }
}

// A doubled marker stands for one real ampersand and a single one disappears. Pairs are taken from
// the left, so "&&&x" gives "&x". A marker with nothing after it becomes a blank.
TEST(ZkButtonLayout, StripsAcceleratorMarkers) {
  const struct {
    std::u16string_view Text;
    std::u16string_view Stripped;
  } cases[] = {{u"&OK", u"OK"},   {u"Open &file", u"Open file"}, {u"A&&B", u"A&B"}, {u"Save&", u"Save "},
               {u"", u""},        {u"&&&x", u"&x"},             {u"&", u" "},      {u"a&&", u"a&"}};
  for (const auto& c : cases) EXPECT_EQ(StripAccelerator(c.Text), c.Stripped) << StringToUtf8(c.Text);
}

// Lone \r and lone \n count as line ends just as \r\n does, and all come out as \r\n. A break at
// the end is kept, and an empty text gains none.
TEST(ZkButtonLayout, TrimsEveryLineAndGivesTheFlagsOfEachPlace) {
  EXPECT_EQ(TrimmedLines(u" a \r\n b\nc \r"), u"a\r\nb\r\nc\r\n");
  EXPECT_EQ(TrimmedLines(u""), u"");
  EXPECT_EQ(ButtonTextFlags(blGlyphLeft), 4u);
  EXPECT_EQ(ButtonTextFlags(blGlyphRight), 6u);
  EXPECT_EQ(ButtonTextFlags(blGlyphTop), 1u);
  EXPECT_EQ(ButtonTextFlags(blGlyphBottom), 9u);
}
