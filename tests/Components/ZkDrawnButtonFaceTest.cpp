/*
 * Draws button faces into a small bitmap and reads single pixels back, then checks how a button
 * state becomes a theme state. The fixture prepares bitmap, font, glyph and face; a test changes
 * the face or the font, calls DrawClassicFace with a state and compares pixels. Drawing again on
 * the same bitmap must cover what the last call left. Pixels are compared as 0xRRGGBB, while a
 * TColor holds blue highest, so colours go through RgbOf.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Components/uZkDrawnButtonFace.h"
#include "Components/uZkDrawnButtonGlyphs.h"
#include "platform/winapi/user/SysColors.h"
#include "tests/support/MemoryCanvas.h"

namespace {

constexpr TColor kFaceColor = 0x003264C8;  // red 200, green 100, blue 50

// A 60 x 24 button face with the fixed test font, a 4 x 4 opaque red glyph left of "OK".
class ClassicFace : public testing::Test {
 protected:
  ClassicFace() : fBitmap(60, 24), fGlyph(4, 4) {
    TFont& font = fBitmap.Canvas().Font();
    font.SetName(u"DejaVu Sans Mono");
    font.SetHeight(-12);
    // Without smoothing the letters have no blended edge pixels, so HasInk can look for one exact
    // colour.
    font.SetSmoothed(false);
    font.SetColor(clBlack);
    fFace.Color = kFaceColor;
    fFace.Caption = u"OK";
    fFace.Layout.Layout = blGlyphLeft;
    fFace.Layout.GlyphWidth = 4;
    fFace.Layout.GlyphHeight = 4;
    TRaster red(4, 4, MakePixel(255, 255, 0, 0));
    // Gives the frame with its colours already multiplied by alpha, which is why the glyph bitmap
    // is marked afPremultiplied below.
    DrawGlyphFrame(red, afDefined, 0, 4, fRaster);
    for (int y = 0; y < 4; ++y) std::copy_n(fRaster.ScanLine(y), 4, fGlyph.ScanLine(y));
    fGlyph.SetAlphaFormat(afPremultiplied);
    // The face only points to the glyph; fGlyph is declared before fFace and so outlives it.
    fFace.Glyph = &fGlyph;
  }

  // The top byte is masked off, so comparisons do not depend on alpha.
  TPixel Rgb(int aX, int aY) const { return fBitmap.Raster().Pixel(aX, aY) & 0x00FFFFFF; }
  // Where the glyph goes inside the frame.
  RECT GlyphRect() { return CalcFaceLayout(fBitmap.Canvas(), fFace, RECT{3, 3, 57, 21}).Glyph; }
  // Searches the whole bitmap, frame included, so a colour found need not come from the caption.
  bool HasInk(TPixel aRgb) const {
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 60; ++x)
        if (Rgb(x, y) == aRgb) return true;
    return false;
  }

  TBitmap fBitmap;
  TBitmap fGlyph;
  TRaster fRaster{4, 4};
  TZkButtonFace fFace;
};

}  // namespace

// Each channel is scaled and rounded with halves to even. Down gives 190, 95 and 47.5, which
// becomes 48, so 0xBE5F30; hovered gives 210, 105 and 52.5, which becomes 52, so 0xD26934.
TEST_F(ClassicFace, FillShadesByState) {
  const struct {
    const char* Case;
    TZkButtonFaceState State;
    TPixel Fill;
  } cases[] = {
      {"normal", {}, RgbOf(kFaceColor)},
      {"down: 0.95, 47.5 to 48", {.Down = true}, 0xBE5F30},
      {"hovered: 1.05, 52.5 to 52", {.Hover = true}, 0xD26934},
      {"pressed as hovered", {.Pressed = true}, 0xD26934},
      {"active changes nothing", {.Active = true}, RgbOf(kFaceColor)},
  };
  for (const auto& c : cases) {
    DrawClassicFace(fBitmap, fFace, c.State);
    EXPECT_EQ(Rgb(3, 3), c.Fill) << c.Case;
    EXPECT_NE(Rgb(0, 0), c.Fill) << c.Case << ": the frame";
  }
}

// The pixel at (1, 1) already has the fill colour, so the edge of a flat face is one pixel wide.
TEST_F(ClassicFace, FlatFaceHasAnEdgeOnlyWhenTouched) {
  fFace.Flat = true;
  DrawClassicFace(fBitmap, fFace, {});
  EXPECT_EQ(Rgb(0, 0), RgbOf(kFaceColor)) << "no edge";
  DrawClassicFace(fBitmap, fFace, {.Hover = true});
  EXPECT_NE(Rgb(0, 0), 0xD26934u) << "an edge when hovered";
  EXPECT_EQ(Rgb(1, 1), 0xD26934u);
  fFace.Designing = true;
  DrawClassicFace(fBitmap, fFace, {});
  EXPECT_NE(Rgb(0, 0), RgbOf(kFaceColor)) << "an edge at design time";
}

TEST_F(ClassicFace, GlyphAndCaption) {
  DrawClassicFace(fBitmap, fFace, {});
  // Uses the content bounds 3 pixels inside the bitmap; they must match those of the drawing, or
  // the wrong pixels are read.
  const RECT glyph = GlyphRect();
  ASSERT_EQ(glyph.right - glyph.left, 4);
  EXPECT_EQ(Rgb(glyph.left, glyph.top), 0xFF0000u);
  // The right and bottom of a RECT lie just outside it, hence the minus 1.
  EXPECT_EQ(Rgb(glyph.right - 1, glyph.bottom - 1), 0xFF0000u);
  EXPECT_EQ(Rgb(glyph.left - 1, glyph.top), RgbOf(kFaceColor));
  EXPECT_TRUE(HasInk(0x000000)) << "the caption in the font's colour";
}

// clBlue is 0xFF0000 as a TColor and 0x0000FF as a pixel. With the focus no pixel at all may be
// black, so the dotted frame must not be either.
TEST_F(ClassicFace, TheCaptionTakesTheFontsColourNotTheFocusFramesBlack) {
  fBitmap.Canvas().Font().SetColor(clBlue);
  for (const bool focus : {false, true}) {
    SCOPED_TRACE(focus ? "focused" : "not focused");
    DrawClassicFace(fBitmap, fFace, {.Focus = focus});
    EXPECT_TRUE(HasInk(0x0000FF));
    EXPECT_FALSE(HasInk(0x000000));
  }
}

TEST_F(ClassicFace, DisabledCaptionIsEmbossed) {
  DrawClassicFace(fBitmap, fFace, {.Enable = false});
  EXPECT_TRUE(HasInk(RgbOf(GetSysColor(COLOR_BTNSHADOW))));
  EXPECT_TRUE(HasInk(RgbOf(GetSysColor(COLOR_BTNHIGHLIGHT))));
}

// The dots take every second pixel: 3 and 5 are marked and 4 is not.
TEST_F(ClassicFace, FocusRectangleAroundTheContent) {
  DrawClassicFace(fBitmap, fFace, {.Focus = true});
  EXPECT_NE(Rgb(3, 3), RgbOf(kFaceColor)) << "the dotted frame at the content's edge";
  EXPECT_EQ(Rgb(4, 3), RgbOf(kFaceColor));
  EXPECT_NE(Rgb(5, 3), RgbOf(kFaceColor));
  EXPECT_EQ(Rgb(4, 4), RgbOf(kFaceColor)) << "inside it the face";
  DrawClassicFace(fBitmap, fFace, {});
  EXPECT_EQ(Rgb(3, 3), RgbOf(kFaceColor)) << "not without the focus";
}

// Disabled outranks everything else, then Down with Pressed, then Pressed alone. Focus with Down
// gives 0, but hovering hides the focus. The two button kinds can read one index differently: 3 is
// state 3 for a push button and 6 for a tool button.
TEST(ZkButtonThemeState, IndexAndStates) {
  const struct {
    TZkButtonFaceState State;
    int Index;
    int Push;
    int Tool;
  } cases[] = {
      {{.Down = true, .Pressed = true, .Hover = true, .Enable = false}, 1, 4, 4},
      {{.Down = true, .Pressed = true}, 5, 3, 3},
      {{.Pressed = true}, 2, 2, 2},
      {{.Down = true, .Hover = true}, 3, 3, 6},
      {{.Down = true, .Focus = true}, 0, 3, 5},
      {{.Hover = true, .Focus = true}, 2, 2, 2},
      {{.Focus = true, .Active = true}, 6, 5, 1},
      {{.Active = true}, 7, 5, 1},
      {{}, 4, 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetThemeStateIndex(c.State), c.Index);
    EXPECT_EQ(ThemeStateOf(btPushButton, c.Index), c.Push) << c.Index;
    EXPECT_EQ(ThemeStateOf(btToolButton, c.Index), c.Tool) << c.Index;
  }
  EXPECT_EQ(String(ThemeClassOf(btPushButton)), u"BUTTON");
  EXPECT_EQ(String(ThemeClassOf(btToolButton)), u"TOOLBAR");
}
