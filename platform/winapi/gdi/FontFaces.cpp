/*
 * Turns a logical font into a FreeType face of a fixed pixel size, and code points into coverage
 * images. FaceOf asks the face cache, which remembers each request; a new one is mapped to a
 * family, and if no face of that family fits, fontconfig picks a file and a face is opened on it.
 * The face maps a code point to a glyph index and takes the image from a glyph cache that all
 * faces share, rendering it on a miss. The caches and faces do no locking of their own, so callers
 * hold GdiLock, as GlyphCacheBytes does.
 */
#include "platform/winapi/gdi/FontFaces.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <list>
#include <map>
#include <unordered_map>
#include <utility>
#include <string_view>
#include <tuple>

#include "platform/winapi/core/AsciiCase.h"
#include "platform/winapi/core/Utf8.h"
#include "platform/winapi/gdi/GdiObjects.h"

namespace {

// Families of the original system's user interface and what draws them here.
std::string FamilyFor(const LOGFONTW& aFont) {
  // The search stops at LF_FACESIZE, so a name that fills the array without a terminator is not
  // read past its end.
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
  // Other names go to fontconfig unchanged, which picks the nearest family it has.
  return Utf16ToUtf8(name);
}

struct TFaceFile {
  std::string path;
  int index;
};

// Answers fontconfig's best match, which need not be of the family asked for. The path stays empty
// when there is no match, and TFreeTypeFace then works without a face.
TFaceFile MatchFace(const std::string& aFamily, bool aBold, bool aItalic) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(aFamily.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, aBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, aItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions have to run before FcFontMatch: they add the configured aliases and fill in
  // the properties left open.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  TFaceFile file{"", 0};
  FcChar8* path = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    // The string belongs to the match, so it is copied before FcPatternDestroy below frees it.
    file.path = reinterpret_cast<const char*>(path);
    FcPatternGetInteger(match, FC_INDEX, 0, &file.index);
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

// Font units to pixels, rounded up so that nothing is cut off: 1901 units at 13 pixels per 2048
// units is 12.07, so 13. The 1e-9 keeps a product that lies a hair above a whole number through
// floating-point error from gaining a pixel.
int Scaled(long aFontUnits, double aScale) { return static_cast<int>(std::ceil(aFontUnits * aScale - 1e-9)); }

// What a glyph's image is rendered from: the face file (its number in the process), the em
// size in pixels, FreeType's load flags and the glyph's index in the face.
struct TGlyphKey {
  uint32_t file;
  uint32_t emPixels;
  uint32_t flags;
  uint32_t index;
  friend bool operator==(const TGlyphKey&, const TGlyphKey&) = default;
};

struct TGlyphKeyHash {
  size_t operator()(const TGlyphKey& aKey) const {
    // Packs the four fields into two words without loss. The multiplication spreads file and size
    // over the whole word before flags and index are mixed in.
    const uint64_t high = (uint64_t{aKey.file} << 32) | aKey.emPixels, low = (uint64_t{aKey.flags} << 32) | aKey.index;
    return std::hash<uint64_t>()(high * 0x9E3779B97F4A7C15ull ^ low);
  }
};

using TGlyph = std::shared_ptr<const TGlyphImage>;

// The glyphs rendered, the one drawn most recently first, within kGlyphCacheBytes.
class TGlyphCache {
 public:
  // Never destroyed: text may still be drawn while the process shuts down.
  static TGlyphCache& Instance() {
    static auto* cache = new TGlyphCache;
    return *cache;
  }

  // The glyph of aKey, made by aRender() when the cache does not hold it. The reference holds
  // until the next call.
  template <class F>
  const TGlyph& Find(const TGlyphKey& aKey, F aRender) {
    fOversized.reset();
    const auto found = fIndex.find(aKey);
    if (found != fIndex.end()) {
      // Splicing relinks the node without moving it, so the iterator stored in fIndex stays valid.
      fEntries.splice(fEntries.begin(), fEntries, found->second);
      return found->second->glyph;
    }
    TGlyph glyph = std::make_shared<const TGlyphImage>(aRender());
    const size_t bytes = Bytes(*glyph);
    // Returned before the eviction loop, since making room for it would empty the cache in vain.
    if (bytes > kGlyphCacheBytes) return fOversized = std::move(glyph);
    // Ends at the latest with an empty list, as bytes alone fits by now. The index entry goes
    // first because its key is read from the list node. A dropped image lives on while a caller
    // still shares it.
    while (fBytes + bytes > kGlyphCacheBytes) {
      fBytes -= Bytes(*fEntries.back().glyph);
      fIndex.erase(fEntries.back().key);
      fEntries.pop_back();
    }
    fEntries.push_front(TEntry{aKey, std::move(glyph)});
    fIndex.emplace(aKey, fEntries.begin());
    fBytes += bytes;
    return fEntries.front().glyph;
  }

  size_t HeldBytes() const { return fBytes; }

 private:
  struct TEntry {
    TGlyphKey key;
    TGlyph glyph;
  };
  // A glyph's image with its share of the cache's own bookkeeping.
  static size_t Bytes(const TGlyphImage& aGlyph) {
    // A flat charge per entry, so that blank glyphs without coverage also count and the number of
    // entries stays bounded.
    constexpr size_t kEntryBytes = 96;
    return aGlyph.coverage.size() + sizeof(TGlyphImage) + kEntryBytes;
  }

  std::list<TEntry> fEntries;
  std::unordered_map<TGlyphKey, std::list<TEntry>::iterator, TGlyphKeyHash> fIndex;
  size_t fBytes = 0;
  TGlyph fOversized;  // the glyph too large to keep, until the next call
};

// One face file at one pixel size. It also works when no file could be opened: fFace is then null,
// the metrics come from fixed proportions, and each glyph is an empty image with advance 0.
class TFreeTypeFace final : public TSizedFace {
 public:
  TFreeTypeFace(FT_Library aLibrary, const TFaceFile& aFile, uint32_t aFileNumber, LONG aHeight, bool aMono)
      : fLoadFlags(FT_LOAD_RENDER | (aMono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL)) {
    if (aFile.path.empty() || FT_New_Face(aLibrary, aFile.path.c_str(), aFile.index, &fFace) != 0) fFace = nullptr;
    const TT_OS2* os2 = fFace ? static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(fFace, FT_SFNT_OS2)) : nullptr;
    // The fallbacks add up to one em (1638 + 410 = 2048). A height of 16 then gives an em of 16,
    // ascent 13, descent 4 and internal leading 1.
    const long units = fFace && fFace->units_per_EM ? fFace->units_per_EM : 2048;
    const long ascender = os2 ? os2->usWinAscent : (fFace ? fFace->ascender : 1638);
    // FreeType's descender is negative below the baseline, while usWinDescent is positive, hence
    // the sign change.
    const long descender = os2 ? os2->usWinDescent : (fFace ? -fFace->descender : 410);
    constexpr LONG kDefaultEm = 13;
    // Below 0 the em height, above 0 the cell height (ascent + descent).
    const double em = aHeight < 0   ? -static_cast<double>(aHeight)
                      : aHeight > 0 ? static_cast<double>(aHeight) * units / std::max(1L, ascender + descender)
                                    : kDefaultEm;
    constexpr double kLargestEm = 4096;
    // The limit is applied while the em is still a double, so a huge height cannot overflow the
    // int. For 2048 units with ascent 1901 and descent 483, height 16 gives 16 * 2048 / 2384 =
    // 13.7, so 14 pixels; height -11 gives 11.
    const int emPixels = std::max(1, static_cast<int>(std::lround(std::min(em, kLargestEm))));
    // The glyph index stays 0 here; Find fills it in on a copy.
    fKey = TGlyphKey{aFileNumber, static_cast<uint32_t>(emPixels), static_cast<uint32_t>(fLoadFlags), 0};
    if (fFace) FT_Set_Pixel_Sizes(fFace, 0, emPixels);
    const double scale = static_cast<double>(emPixels) / units;
    fMetrics.ascent = Scaled(ascender, scale);
    fMetrics.descent = Scaled(descender, scale);
    fMetrics.internalLeading = std::max(0, fMetrics.ascent + fMetrics.descent - emPixels);
    fMetrics.externalLeading =
        fFace ? std::max(0, Scaled(fFace->height, scale) - fMetrics.ascent - fMetrics.descent) : 0;
    fMetrics.averageWidth = os2 ? Scaled(os2->xAvgCharWidth, scale) : emPixels / 2;
    fMetrics.maxWidth = fFace ? Scaled(fFace->max_advance_width, scale) : emPixels;
    // FreeType counts the underline position upwards from the baseline, so it is negated to give
    // rows below it.
    fMetrics.underlinePosition = fFace ? std::max(1, Scaled(-fFace->underline_position, scale)) : 1;
    fMetrics.lineThickness = fFace ? std::max(1, static_cast<int>(std::lround(fFace->underline_thickness * scale))) : 1;
  }
  ~TFreeTypeFace() override {
    if (fFace) FT_Done_Face(fFace);
  }

  const TFaceMetrics& Metrics() const override { return fMetrics; }

  // Returns a shared pointer by value, so the image outlives its eviction from the cache.
  TGlyph Glyph(char32_t aCodePoint) override { return Find(aCodePoint); }
  // The first call for a code point may render the glyph. For Latin ones the advance is then kept
  // in the face, so measuring them again needs no image, even after the cache has dropped it.
  int Advance(char32_t aCodePoint) override {
    TKnown* known = Known(aCodePoint);
    if (known && known->advance != kUnknownAdvance) return known->advance;
    const int advance = Find(aCodePoint)->advance;
    if (known) known->advance = advance;
    return advance;
  }

 private:
  // What the face found for a code point of the Latin scripts: its glyph's index and advance.
  static constexpr char32_t kKnownCodePoints = 0x180;
  // Not 0, because index 0 is a real answer: the glyph for missing characters.
  static constexpr uint32_t kUnknownIndex = UINT32_MAX;
  static constexpr int kUnknownAdvance = INT32_MIN;
  struct TKnown {
    uint32_t index = kUnknownIndex;
    int advance = kUnknownAdvance;
  };

  // Null for code points from 0x180 up, which callers must check for. The array is made on first
  // use and never replaced, so the pointer stays good while Find runs.
  TKnown* Known(char32_t aCodePoint) {
    if (aCodePoint >= kKnownCodePoints) return nullptr;
    if (!fKnown) fKnown = std::make_unique<std::array<TKnown, kKnownCodePoints>>();
    return &(*fKnown)[aCodePoint];
  }

  uint32_t IndexOf(char32_t aCodePoint) {
    TKnown* known = Known(aCodePoint);
    if (known && known->index != kUnknownIndex) return known->index;
    // As FT_Load_Char: the code point is the index in a face without a character map.
    const uint32_t index = !fFace ? 0 : fFace->charmap ? FT_Get_Char_Index(fFace, aCodePoint) : aCodePoint;
    if (known) known->index = index;
    return index;
  }

  // The reference points into the shared cache and is good only until the next lookup there, by
  // this face or another.
  const TGlyph& Find(char32_t aCodePoint) {
    TGlyphKey key = fKey;
    key.index = IndexOf(aCodePoint);
    return TGlyphCache::Instance().Find(key, [&] { return Render(key.index); });
  }

  // A glyph that fails to load gives the empty image, which is cached like any other and so not
  // tried again while it stays there.
  TGlyphImage Render(FT_UInt aIndex) const {
    TGlyphImage image{0, 0, 0, 0, 0, {}};
    if (!fFace || FT_Load_Glyph(fFace, aIndex, fLoadFlags) != 0) return image;
    const FT_GlyphSlot slot = fFace->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // FreeType's advance is in 64ths of a pixel; adding 32 rounds to the nearest: 467 (7.3) gives
    // 7, 490 (7.66) gives 8.
    image = TGlyphImage{static_cast<int>((slot->advance.x + 32) >> 6),
                        slot->bitmap_left,
                        slot->bitmap_top,
                        static_cast<int>(bitmap.width),
                        static_cast<int>(bitmap.rows),
                        {}};
    image.coverage.resize(static_cast<size_t>(image.width) * image.height);
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    for (int y = 0; y < image.height; ++y) {
      // Rows are pitch bytes apart, which can exceed the width because of padding, and pitch is
      // signed.
      const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
      // Mono rows hold eight pixels per byte, leftmost in the highest bit: x = 10 is bit 5 of byte
      // 1. They are widened to 0 or 255, so that users of the image see one format.
      for (int x = 0; x < image.width; ++x)
        image.coverage[static_cast<size_t>(y) * image.width + x] =
            mono ? ((row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0) : row[x];
    }
    return image;
  }

  FT_Face fFace = nullptr;
  FT_Int32 fLoadFlags;
  TGlyphKey fKey{};
  TFaceMetrics fMetrics{};
  std::unique_ptr<std::array<TKnown, kKnownCodePoints>> fKnown;
};

// Finds faces in two steps: fRequests by the fields of the font, then fFaces by the family that
// draws it. "arial" and "tahoma" of equal height and style are two requests but one face. Faces
// are never removed, so the references handed out and the raw pointers in fRequests stay valid.
class TFaceCache {
 public:
  // Never destroyed: fonts may still be measured while the process shuts down.
  static TFaceCache& Instance() {
    static auto* cache = new TFaceCache;
    return *cache;
  }

  TSizedFace& Face(const LOGFONTW& aFont) {
    // The name starts zeroed and is copied only up to its terminator, so leftovers behind it in
    // lfFaceName do not make a second request. Weight 500 asks for the regular face, 700 for the
    // bold one.
    TRequest request{{}, aFont.lfHeight, aFont.lfWeight >= 600, aFont.lfItalic != 0,
                     aFont.lfQuality == NONANTIALIASED_QUALITY};
    std::copy(aFont.lfFaceName, std::find(aFont.lfFaceName, aFont.lfFaceName + LF_FACESIZE, u'\0'),
              request.name.begin());
    // A new request inserts a null pointer, filled in through the reference; FamilyFace does not
    // touch fRequests, so the reference stays valid.
    TFreeTypeFace*& face = fRequests[request];
    if (!face) face = &FamilyFace(FamilyFor(aFont), request);
    return *face;
  }

 private:
  TFaceCache() {
    FcInit();
    if (FT_Init_FreeType(&fLibrary) != 0) fLibrary = nullptr;
  }

  // What a font asks for: its name up to its end, then what else picks the face.
  struct TRequest {
    std::array<char16_t, LF_FACESIZE> name;
    LONG height;
    bool bold;
    bool italic;
    bool mono;
    friend bool operator==(const TRequest&, const TRequest&) = default;
  };
  struct TRequestHash {
    size_t operator()(const TRequest& aRequest) const {
      const size_t name = std::hash<std::u16string_view>()(std::u16string_view(aRequest.name.data(), LF_FACESIZE));
      // The shift by 3 leaves the low bits free for bold, italic and mono, so different requests
      // of one name never share this value.
      const uint64_t rest = (uint64_t{static_cast<uint32_t>(aRequest.height)} << 3) | (aRequest.bold << 2) |
                            (aRequest.italic << 1) | uint64_t{aRequest.mono};
      return name ^ (rest * 0x9E3779B97F4A7C15ull);
    }
  };

  TFreeTypeFace& FamilyFace(const std::string& aFamily, const TRequest& aRequest) {
    const auto key = std::make_tuple(aFamily, aRequest.bold, aRequest.italic, aRequest.height, aRequest.mono);
    auto found = fFaces.find(key);
    if (found == fFaces.end()) {
      const TFaceFile file = MatchFace(aFamily, aRequest.bold, aRequest.italic);
      // The size is read before the insertion, so files are numbered 0, 1, 2 and so on, and a
      // known file keeps its number. Families that resolve to one file therefore share its cached
      // glyphs.
      const auto number = fFileNumbers.try_emplace(std::make_pair(file.path, file.index), fFileNumbers.size()).first;
      found = fFaces
                  .emplace(key, std::make_unique<TFreeTypeFace>(fLibrary, file, number->second, aRequest.height,
                                                                aRequest.mono))
                  .first;
    }
    return *found->second;
  }

  FT_Library fLibrary = nullptr;
  // Each font asked for and its face; names that draw with one family share its faces.
  std::unordered_map<TRequest, TFreeTypeFace*, TRequestHash> fRequests;
  std::map<std::tuple<std::string, bool, bool, LONG, bool>, std::unique_ptr<TFreeTypeFace>> fFaces;
  // Each face file's number, for the glyph cache's keys.
  std::map<std::pair<std::string, int>, uint32_t> fFileNumbers;
};

}  // namespace

TSizedFace& FaceOf(const LOGFONTW& aFont) { return TFaceCache::Instance().Face(aFont); }

size_t GlyphCacheBytes() {
  std::lock_guard guard(GdiLock());
  return TGlyphCache::Instance().HeldBytes();
}
