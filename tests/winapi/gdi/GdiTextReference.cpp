/*
 * Renders text onto a reference canvas in plain steps: fontconfig turns the font description into
 * a file, FreeType opens that file at a pixel size, each code point becomes an 8-bit coverage
 * image, and each image is blended into the pixels inside the clip. Glyph shapes and advances come
 * from the face opened here, while ascent, line positions and cell height come from the platform's
 * FaceOf. Faces and glyph images stay in static maps between calls. Those maps change without a
 * lock, so one thread at a time may draw.
 */
#include "tests/winapi/gdi/GdiTextReference.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/winapi/gdi/FontFaces.h"

namespace {

// Coverage runs from 0 to 255, row by row without padding. The offset left counts from the pen,
// and top counts upwards from the baseline to the first row.
struct TImage {
  int advance, left, top, width, height;
  std::vector<uint8_t> coverage;
};

// Fontconfig answers its nearest match, so an unknown family gives another font's file; an empty
// string means that there was no match or that it had no file. aIndex picks the face inside a
// collection file.
std::string FaceFile(const std::string& aFamily, bool aBold, bool aItalic, int& aIndex) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(aFamily.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, aBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, aItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions must precede FcFontMatch, which expects a pattern completed by them.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  FcChar8* path = nullptr;
  aIndex = 0;
  if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    // The path belongs to the match, so it is copied before the match is destroyed.
    file = reinterpret_cast<const char*>(path);
    FcPatternGetInteger(match, FC_INDEX, 0, &aIndex);
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

// A face at its size with every glyph it has rendered, kept for the test program.
class TReferenceFace {
 public:
  TReferenceFace(FT_Library aLibrary, const LOGFONTW& aFont) : fMono(aFont.lfQuality == NONANTIALIASED_QUALITY) {
    // A name that fills all LF_FACESIZE units has no NUL, so the search stops at the array's end.
    const std::u16string name(aFont.lfFaceName, std::find(aFont.lfFaceName, aFont.lfFaceName + LF_FACESIZE, u'\0'));
    int index = 0;
    const std::string file =
        FaceFile(std::string(name.begin(), name.end()), aFont.lfWeight >= 600, aFont.lfItalic != 0, index);
    // A face that cannot be opened stays null, and Glyph then answers empty images with no
    // advance.
    if (file.empty() || FT_New_Face(aLibrary, file.c_str(), index, &fFace) != 0) fFace = nullptr;
    if (!fFace) return;
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(fFace, FT_SFNT_OS2));
    const long units = fFace->units_per_EM ? fFace->units_per_EM : 2048;
    const long ascender = os2 ? os2->usWinAscent : fFace->ascender;
    // FreeType counts the descender as negative below the baseline and OS/2 as positive, hence the
    // minus sign.
    const long descender = os2 ? os2->usWinDescent : -fFace->descender;
    // A negative height is the em size itself, a positive one the cell height to be scaled. With
    // 2048 units, ascender and descender 2384 together and a height of 20, the em is 20 * 2048 /
    // 2384 = 17.18, so 17 pixels.
    const double em = aFont.lfHeight < 0 ? -static_cast<double>(aFont.lfHeight)
                      : aFont.lfHeight > 0
                          ? static_cast<double>(aFont.lfHeight) * units / std::max(1L, ascender + descender)
                          : 13;
    FT_Set_Pixel_Sizes(fFace, 0, std::max(1, static_cast<int>(std::lround(std::min(em, 4096.0)))));
  }
  ~TReferenceFace() {
    if (fFace) FT_Done_Face(fFace);
  }

  // The answered reference stays valid while further glyphs are added, because a std::map does not
  // move its elements. A failed load is kept as an empty image too and is not tried again.
  const TImage& Glyph(char32_t aCodePoint) {
    const auto found = fGlyphs.find(aCodePoint);
    if (found != fGlyphs.end()) return found->second;
    TImage image{0, 0, 0, 0, 0, {}};
    const FT_Int32 target = fMono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
    if (fFace && FT_Load_Char(fFace, aCodePoint, FT_LOAD_RENDER | target) == 0) {
      const FT_GlyphSlot slot = fFace->glyph;
      const FT_Bitmap& bitmap = slot->bitmap;
      // The advance is in 64ths of a pixel and is rounded to the nearest: 479 gives 7, 480 gives
      // 8.
      image = TImage{static_cast<int>((slot->advance.x + 32) >> 6),
                     slot->bitmap_left,
                     slot->bitmap_top,
                     static_cast<int>(bitmap.width),
                     static_cast<int>(bitmap.rows),
                     {}};
      image.coverage.resize(static_cast<size_t>(image.width) * image.height);
      const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
      for (int y = 0; y < image.height; ++y) {
        // The pitch is signed and may exceed the row's width, so rows are found by it and not by
        // the width.
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        // A mono row packs eight pixels a byte, leftmost in the highest bit: x = 10 is bit 5 of
        // row[1].
        for (int x = 0; x < image.width; ++x)
          image.coverage[static_cast<size_t>(y) * image.width + x] =
              mono ? ((row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0) : row[x];
      }
    }
    return fGlyphs.emplace(aCodePoint, std::move(image)).first->second;
  }

 private:
  FT_Face fFace = nullptr;
  bool fMono;
  std::map<char32_t, TImage> fGlyphs;
};

TReferenceFace& ReferenceFace(const LOGFONTW& aFont) {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    FcInit();
    FT_Init_FreeType(&made);
    return made;
  }();
  // The key holds what the constructor reads from the font; a further field used there must be
  // added here, or two different fonts would share a face.
  static std::map<std::tuple<std::u16string, bool, bool, LONG, bool>, std::unique_ptr<TReferenceFace>> faces;
  const auto key = std::make_tuple(
      std::u16string(aFont.lfFaceName, std::find(aFont.lfFaceName, aFont.lfFaceName + LF_FACESIZE, u'\0')),
      aFont.lfWeight >= 600, aFont.lfItalic != 0, aFont.lfHeight, aFont.lfQuality == NONANTIALIASED_QUALITY);
  std::unique_ptr<TReferenceFace>& face = faces[key];
  if (!face) face = std::make_unique<TReferenceFace>(library, aFont);
  return *face;
}

// The 127 takes the sign of the change, so the truncating division rounds to the nearest both
// ways. From 0 to 100 at coverage 127 it is (12700 + 127) / 255 = 50, where plain division gives
// 49. Coverage 255 gives the ink exactly.
TPixel Mix(TPixel aDest, TPixel aInk, TPixel aCoverage) {
  const auto channel = [&](TPixel (*aChannel)(TPixel)) {
    const int dest = static_cast<int>(aChannel(aDest)), ink = static_cast<int>(aChannel(aInk));
    return static_cast<TPixel>(dest + ((ink - dest) * static_cast<int>(aCoverage) + (ink > dest ? 127 : -127)) / 255);
  };
  return MakePixel(0, channel(PixelRed), channel(PixelGreen), channel(PixelBlue));
}

RECT Clipped(const RECT& aRect, const RECT* aClip) {
  RECT part = aRect;
  if (aClip) IntersectRect(&part, &aRect, aClip);
  return part;
}

// The sums are made in 64 bits and brought into range afterwards, so far-off positions do not
// overflow.
constexpr RECT RectOf(int64_t aX, int64_t aY, int64_t aWidth, int64_t aHeight) {
  return SaturatedRect(aX, aY, aX + aWidth, aY + aHeight);
}

// Holds references, so it may not outlive the call that builds it.
struct TFont {
  TReferenceFace& glyphs;
  const TFaceMetrics& metrics;
  int height;
  const LOGFONTW& logFont;
};

int TextWidth(const TFont& aFont, const char16_t* aText, int aCount) {
  int64_t width = 0;
  ForEachCodePoint(aText, aCount, [&](char32_t aCodePoint, int) { width += aFont.glyphs.Glyph(aCodePoint).advance; });
  return SaturatedSum(width, 0);
}

void DrawUnderline(const TReferenceCanvas& aCanvas, const TFont& aFont, POINT aAt, int aLeft, int aRight,
                   const RECT* aClip) {
  // The line starts no lower than the cell's last row: ascent 12 and position 2 in a height of 14
  // give row 13, not 14.
  const int64_t top =
      aAt.y + std::min<int64_t>(aFont.metrics.ascent + aFont.metrics.underlinePosition, aFont.height - 1);
  aCanvas.FillRect(Clipped(SaturatedRect(aLeft, top, aRight, top + aFont.metrics.lineThickness), aClip),
                   ReferencePixel(aCanvas.textColor));
}

void DrawTextRun(const TReferenceCanvas& aCanvas, const TFont& aFont, POINT aAt, const char16_t* aText, int aCount,
                 const RECT* aClip) {
  const TPixel ink = ReferencePixel(aCanvas.textColor);
  const int64_t baseline = int64_t{aAt.y} + aFont.metrics.ascent;
  int64_t penX = aAt.x;
  ForEachCodePoint(aText, aCount, [&](char32_t aCodePoint, int) {
    const TImage& glyph = aFont.glyphs.Glyph(aCodePoint);
    const int64_t left = penX + glyph.left, top = baseline - glyph.top;
    const RECT cell = Clipped(RectOf(left, top, glyph.width, glyph.height), aClip);
    // The image is indexed from the unclipped left and top, so a clip hides part of a glyph
    // without shifting the rest.
    aCanvas.PaintRect(cell, [&](TPixel& aPixel, int aX, int aY) {
      const TPixel coverage =
          glyph.coverage[static_cast<size_t>(aY - top) * glyph.width + static_cast<size_t>(aX - left)];
      if (coverage) aPixel = Mix(aPixel, ink, coverage);
    });
    penX += glyph.advance;
  });
  if (aFont.logFont.lfUnderline) DrawUnderline(aCanvas, aFont, aAt, aAt.x, SaturatedSum(penX, 0), aClip);
  if (aFont.logFont.lfStrikeOut) {
    const int64_t top = baseline - aFont.metrics.ascent / 3;
    aCanvas.FillRect(Clipped(SaturatedRect(aAt.x, top, penX, top + aFont.metrics.lineThickness), aClip), ink);
  }
}

}  // namespace

void ReferenceExtTextOut(const TReferenceCanvas& aCanvas, const LOGFONTW& aFont, int aX, int aY, UINT aOptions,
                         const RECT* aRect, const char16_t* aText, int aCount, const int* aDx) {
  TSizedFace& face = FaceOf(aFont);
  const TFont font{ReferenceFace(aFont), face.Metrics(), face.Height(), aFont};
  const TPixel background = ReferencePixel(aCanvas.bkColor);
  const RECT rect = aRect ? aCanvas.Device(*aRect) : RECT{0, 0, 0, 0};
  // The clip points at the local device rectangle and is null when nothing clips.
  const RECT* clip = aRect && (aOptions & ETO_CLIPPED) ? &rect : nullptr;
  if (aRect && (aOptions & ETO_OPAQUE)) aCanvas.FillRect(rect, background);
  const POINT at = aCanvas.Device(aX, aY);
  // Without given advances the whole background is filled before any glyph. With them each cell is
  // filled just before its own glyph, so a later background covers what an earlier glyph hangs
  // over into it.
  if (!aDx) {
    if (aCanvas.bkMode == OPAQUE)
      aCanvas.FillRect(Clipped(RectOf(at.x, at.y, TextWidth(font, aText, aCount), font.height), clip), background);
    DrawTextRun(aCanvas, font, at, aText, aCount, clip);
    return;
  }
  int64_t x = at.x;
  for (int i = 0; i < aCount; ++i) {
    if (aCanvas.bkMode == OPAQUE) aCanvas.FillRect(Clipped(RectOf(x, at.y, aDx[i], font.height), clip), background);
    DrawTextRun(aCanvas, font, POINT{SaturatedSum(x, 0), at.y}, aText + i, 1, clip);
    x += aDx[i];
  }
}
