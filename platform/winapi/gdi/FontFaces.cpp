#include "platform/winapi/gdi/FontFaces.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <string_view>
#include <tuple>

#include "platform/winapi/AsciiCase.h"
#include "platform/winapi/Utf8.h"

namespace {

// Families of the original system's user interface and what draws them here.
std::string FamilyFor(const LOGFONTW& aFont) {
  const std::u16string_view name(aFont.lfFaceName,
                                 std::find(aFont.lfFaceName, aFont.lfFaceName + LF_FACESIZE, u'\0') - aFont.lfFaceName);
  static constexpr std::u16string_view kSans[] = {
      u"",       u"segoe ui", u"tahoma", u"ms sans serif", u"microsoft sans serif", u"ms shell dlg", u"ms shell dlg 2",
      u"system", u"arial",    u"verdana"};
  static constexpr std::u16string_view kMonospace[] = {u"courier new", u"courier", u"consolas", u"lucida console",
                                                       u"fixedsys"};
  const auto named = [&](std::u16string_view aFamily) { return SameAsciiText(name, aFamily); };
  if (std::ranges::any_of(kSans, named)) return "DejaVu Sans";
  if (std::ranges::any_of(kMonospace, named)) return "DejaVu Sans Mono";
  return Utf16ToUtf8(name);
}

struct TFaceFile {
  std::string path;
  int index;
};

TFaceFile MatchFace(const std::string& aFamily, bool aBold, bool aItalic) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(aFamily.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, aBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, aItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  TFaceFile file{"", 0};
  FcChar8* path = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    file.path = reinterpret_cast<const char*>(path);
    FcPatternGetInteger(match, FC_INDEX, 0, &file.index);
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

int Scaled(long aFontUnits, double aScale) { return static_cast<int>(std::ceil(aFontUnits * aScale - 1e-9)); }

class TFreeTypeFace final : public TSizedFace {
 public:
  TFreeTypeFace(FT_Library aLibrary, const TFaceFile& aFile, LONG aHeight, bool aMono) : fMono(aMono) {
    if (aFile.path.empty() || FT_New_Face(aLibrary, aFile.path.c_str(), aFile.index, &fFace) != 0) fFace = nullptr;
    const TT_OS2* os2 = fFace ? static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(fFace, FT_SFNT_OS2)) : nullptr;
    const long units = fFace && fFace->units_per_EM ? fFace->units_per_EM : 2048;
    const long ascender = os2 ? os2->usWinAscent : (fFace ? fFace->ascender : 1638);
    const long descender = os2 ? os2->usWinDescent : (fFace ? -fFace->descender : 410);
    constexpr LONG kDefaultEm = 13;
    // Below 0 the em height, above 0 the cell height (ascent + descent).
    const double em = aHeight < 0   ? -static_cast<double>(aHeight)
                      : aHeight > 0 ? static_cast<double>(aHeight) * units / std::max(1L, ascender + descender)
                                    : kDefaultEm;
    constexpr double kLargestEm = 4096;
    const int emPixels = std::max(1, static_cast<int>(std::lround(std::min(em, kLargestEm))));
    if (fFace) FT_Set_Pixel_Sizes(fFace, 0, emPixels);
    const double scale = static_cast<double>(emPixels) / units;
    fMetrics.ascent = Scaled(ascender, scale);
    fMetrics.descent = Scaled(descender, scale);
    fMetrics.internalLeading = std::max(0, fMetrics.ascent + fMetrics.descent - emPixels);
    fMetrics.externalLeading =
        fFace ? std::max(0, Scaled(fFace->height, scale) - fMetrics.ascent - fMetrics.descent) : 0;
    fMetrics.averageWidth = os2 ? Scaled(os2->xAvgCharWidth, scale) : emPixels / 2;
    fMetrics.maxWidth = fFace ? Scaled(fFace->max_advance_width, scale) : emPixels;
    fMetrics.underlinePosition = fFace ? std::max(1, Scaled(-fFace->underline_position, scale)) : 1;
    fMetrics.lineThickness = fFace ? std::max(1, static_cast<int>(std::lround(fFace->underline_thickness * scale))) : 1;
  }
  ~TFreeTypeFace() override {
    if (fFace) FT_Done_Face(fFace);
  }

  const TFaceMetrics& Metrics() const override { return fMetrics; }

  const TGlyphImage& Glyph(char32_t aCodePoint) override {
    const auto found = fGlyphs.find(aCodePoint);
    if (found != fGlyphs.end()) return found->second;
    TGlyphImage image{0, 0, 0, 0, 0, {}};
    const FT_Int32 target = fMono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
    if (fFace && FT_Load_Char(fFace, aCodePoint, FT_LOAD_RENDER | target) == 0) {
      const FT_GlyphSlot slot = fFace->glyph;
      const FT_Bitmap& bitmap = slot->bitmap;
      image = TGlyphImage{static_cast<int>((slot->advance.x + 32) >> 6),
                          slot->bitmap_left,
                          slot->bitmap_top,
                          static_cast<int>(bitmap.width),
                          static_cast<int>(bitmap.rows),
                          {}};
      image.coverage.resize(static_cast<size_t>(image.width) * image.height);
      const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
      for (int y = 0; y < image.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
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
  TFaceMetrics fMetrics{};
  std::map<char32_t, TGlyphImage> fGlyphs;
};

class TFaceCache {
 public:
  // Never destroyed: fonts may still be measured while the process shuts down.
  static TFaceCache& Instance() {
    static auto* cache = new TFaceCache;
    return *cache;
  }

  TSizedFace& Face(const LOGFONTW& aFont) {
    const bool bold = aFont.lfWeight >= 600, italic = aFont.lfItalic != 0;
    const bool mono = aFont.lfQuality == NONANTIALIASED_QUALITY;
    const std::string family = FamilyFor(aFont);
    auto key = std::make_tuple(family, bold, italic, aFont.lfHeight, mono);
    auto found = fFaces.find(key);
    if (found == fFaces.end())
      found = fFaces
                  .emplace(key, std::make_unique<TFreeTypeFace>(fLibrary, MatchFace(family, bold, italic),
                                                                aFont.lfHeight, mono))
                  .first;
    return *found->second;
  }

 private:
  TFaceCache() {
    FcInit();
    if (FT_Init_FreeType(&fLibrary) != 0) fLibrary = nullptr;
  }

  FT_Library fLibrary = nullptr;
  std::map<std::tuple<std::string, bool, bool, LONG, bool>, std::unique_ptr<TFreeTypeFace>> fFaces;
};

}  // namespace

TSizedFace& FaceOf(const LOGFONTW& aFont) { return TFaceCache::Instance().Face(aFont); }
