#pragma once
// Faces of logical fonts: found by fontconfig, sized and drawn by FreeType, each kept for the
// process once opened. Their glyphs are rendered once and kept in one cache for the process,
// keyed by face file, size, glyph and rendering, as long as there is room; each face remembers
// the glyph index and advance of the code points of the Latin scripts. Used under the drawing
// table's lock.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/winapi/gdi/Text.h"

struct TGlyphImage {
  int advance;  // whole pixels
  int left;  // from the pen position to the image's left column
  int top;  // from the baseline up to the image's top row
  int width;
  int height;
  std::vector<uint8_t> coverage;  // width × height, 0 (none) to 255 (ink)
};

struct TFaceMetrics {
  int ascent;
  int descent;
  int internalLeading;
  int externalLeading;
  int averageWidth;
  int maxWidth;
  int underlinePosition;  // rows below the baseline
  int lineThickness;
};

class TSizedFace {
 public:
  virtual ~TSizedFace() = default;
  virtual const TFaceMetrics& Metrics() const = 0;
  virtual std::shared_ptr<const TGlyphImage> Glyph(char32_t aCodePoint) = 0;
  // The glyph's advance, as Glyph(aCodePoint)->advance.
  virtual int Advance(char32_t aCodePoint) = 0;
  int Height() const { return Metrics().ascent + Metrics().descent; }
};

// The most the glyph cache holds, in bytes: the glyphs drawn least recently make room for new
// ones, and a glyph larger than the whole cache is rendered each time it is asked for.
constexpr size_t kGlyphCacheBytes = size_t{4} << 20;
// What the glyph cache holds now, in bytes.
size_t GlyphCacheBytes();

// The face that draws aFont; never nil (fontconfig's default face stands in for a missing one).
TSizedFace& FaceOf(const LOGFONTW& aFont);

// aVisit(code point, index of its first unit) for aText; a lone surrogate stands for itself.
template <class F>
void ForEachCodePoint(const char16_t* aText, int aCount, F aVisit) {
  for (int i = 0; i < aCount; ++i) {
    const char16_t unit = aText[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < aCount && aText[i + 1] >= 0xDC00 && aText[i + 1] < 0xE000) {
      aVisit(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (aText[i + 1] - 0xDC00), i);
      ++i;
    } else {
      aVisit(static_cast<char32_t>(unit), i);
    }
  }
}
