// Text compared pixel for pixel with the reference on seeded random scenes: both test faces at
// many sizes, bold, italic, underlined and struck out, with and without anti-aliasing; texts
// with characters the faces lack and lone surrogates; given advances; opaque and clipping
// rectangles; positions near the ends of the 32-bit range.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "platform/winapi/gdi/FontFaces.h"
#include "tests/support/MemoryCanvas.h"
#include "tests/winapi/gdi/GdiRandomScene.h"
#include "tests/winapi/gdi/GdiTextReference.h"

namespace {

constexpr int kScenes = 2500;

LOGFONTW RandomFont(std::mt19937& aRandom) {
  static constexpr BYTE kQualities[] = {DEFAULT_QUALITY, NONANTIALIASED_QUALITY, ANTIALIASED_QUALITY};
  const int kind = static_cast<int>(aRandom() % 8);
  LOGFONTW font = TestLogFont(kind == 0   ? 0
                              : kind == 1 ? static_cast<LONG>(aRandom() % 30 + 6)
                                          : -static_cast<LONG>(aRandom() % 28 + 5),
                              aRandom() % 2 ? u"DejaVu Sans" : u"DejaVu Sans Mono");
  font.lfWeight = aRandom() % 3 == 0 ? FW_BOLD : FW_NORMAL;
  font.lfItalic = aRandom() % 4 == 0;
  font.lfUnderline = aRandom() % 5 == 0;
  font.lfStrikeOut = aRandom() % 6 == 0;
  font.lfQuality = kQualities[aRandom() % std::size(kQualities)];
  return font;
}

std::u16string RandomText(std::mt19937& aRandom) {
  // Letters with ink below the baseline and overhangs, accents, other scripts, a ligature, a
  // character outside the basic plane, characters the faces lack and a lone surrogate.
  static const std::u16string kPool = u"AaWgjfy.,/ |\u00C9\u00DF\u20AC\uFB01\u03A9\u0416\u4E2D\t\U0001F600\U0001D400";
  std::u16string text;
  for (int i = static_cast<int>(aRandom() % 14); i > 0; --i) {
    if (aRandom() % 20 == 0)
      text += static_cast<char16_t>(0xD800 + aRandom() % 0x800);
    else
      text += kPool[aRandom() % kPool.size()];
  }
  return text;
}

TEST(GdiTextComparison, TextDrawsTheReferencesPixels) {
  std::mt19937 random(1703);
  int drawn = 0;
  for (int i = 0; i < kScenes; ++i) {
    const TRandomScene scene(random);
    const LOGFONTW font = RandomFont(random);
    const std::u16string text = RandomText(random);
    const int count = static_cast<int>(text.size());
    const UINT options = (random() % 3 == 0 ? ETO_OPAQUE : 0) | (random() % 2 ? ETO_CLIPPED : 0);
    const bool withRect = random() % 2;
    const RECT rect = RandomRect(random, scene.Span());
    std::vector<int> advances;
    if (random() % 4 == 0)
      for (int c = 0; c < count; ++c)
        advances.push_back(random() % 10 == 0 ? RandomCoordinate(random, scene.Span())
                                              : static_cast<int>(random() % 16) - 3);
    // Mostly where the text's cell meets the raster.
    const auto near = [&](int aBefore) {
      return random() % 4 ? static_cast<int>(random() % scene.Span()) - aBefore
                          : RandomCoordinate(random, scene.Span());
    };
    const int x = near(scene.Span() / 2), y = near(12);
    const HFONT handle = CreateFontIndirectW(&font);
    const HGDIOBJ old = SelectObject(scene.Dc(), handle);
    ExtTextOutW(scene.Dc(), x, y, options, withRect ? &rect : nullptr, text.c_str(), static_cast<UINT>(count),
                advances.empty() ? nullptr : advances.data());
    SelectObject(scene.Dc(), old);
    DeleteObject(handle);
    ReferenceExtTextOut(scene.Reference(), font, x, y, options, withRect ? &rect : nullptr, text.c_str(), count,
                        advances.empty() ? nullptr : advances.data());
    drawn += scene.Drawn();
    ASSERT_EQ(scene.Difference(), "") << "scene " << i << ", height " << font.lfHeight << " quality "
                                      << int{font.lfQuality} << " at " << x << "," << y << ", " << count
                                      << " units, options " << options;
  }
  EXPECT_GT(drawn, kScenes / 4) << "scenes where the reference drew something";
}

// aText drawn by TextOutW at (aX, aY) on a white 64 x 64 raster beside the reference: empty when
// they agree and there is ink, else the first pixel that differs.
std::string TextDifference(const LOGFONTW& aFont, std::u16string_view aText, int aX, int aY) {
  TRaster raster(64, 64, 0x00FFFFFF), expected(raster);
  const HDC dc = CreateRasterDC(&raster);
  const HFONT font = CreateFontIndirectW(&aFont);
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  TextOutW(dc, aX, aY, aText.data(), static_cast<int>(aText.size()));
  DeleteDC(dc);
  DeleteObject(font);
  const TReferenceCanvas reference{expected,     {{0, 0, 64, 64}},   {},         {0, 0},
                                   RGB(0, 0, 0), RGB(255, 255, 255), TRANSPARENT};
  ReferenceExtTextOut(reference, aFont, aX, aY, 0, nullptr, aText.data(), static_cast<int>(aText.size()), nullptr);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (raster.Pixel(x, y) != expected.Pixel(x, y))
        return "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") differs";
  return raster == TRaster(64, 64, 0x00FFFFFF) ? "no ink" : "";
}

TEST(GdiTextComparison, TheGlyphCacheKeepsItsBoundAndGlyphsItLetGoOfOrCannotHoldDrawTheSame) {
  const LOGFONTW small = TestLogFont(-12, u"DejaVu Sans");
  static constexpr std::u16string_view kLetters = u"AbcDefGhiJklMnoPqrStuVwxYz";
  EXPECT_EQ(TextDifference(small, kLetters, 0, 0), "");
  // Large glyphs, many more than the cache holds, drawn after the small ones.
  for (LONG height = -150; height >= -400; height -= 25) {
    TRaster raster(8, 8);
    const HDC dc = CreateRasterDC(&raster);
    const LOGFONTW logFont = TestLogFont(height, u"DejaVu Sans");
    const HFONT font = CreateFontIndirectW(&logFont);
    SelectObject(dc, font);
    TextOutW(dc, 0, 0, kLetters.data(), static_cast<int>(kLetters.size()));
    DeleteDC(dc);
    DeleteObject(font);
    EXPECT_LE(GlyphCacheBytes(), kGlyphCacheBytes) << "height " << height;
  }
  EXPECT_GT(GlyphCacheBytes(), kGlyphCacheBytes / 2);
  EXPECT_EQ(TextDifference(small, kLetters, 0, 0), "") << "drawn again after the cache let go of them";
  // A glyph larger than the whole cache, twice.
  const LOGFONTW huge = TestLogFont(-3000, u"DejaVu Sans");
  for (int i = 0; i < 2; ++i) EXPECT_EQ(TextDifference(huge, u"W", -120, -600), "") << i;
  EXPECT_LE(GlyphCacheBytes(), kGlyphCacheBytes);
}

}  // namespace
