/*
 * Measures and draws text. DrawTextRun first places the glyphs of a run along the pen, then blends
 * them into the raster for each clip rectangle, and adds underline and strikeout last. ExtTextOutW
 * turns positions into device coordinates, fills backgrounds and hands it the runs; TextOutW goes
 * through ExtTextOutW. The calls that take a DC hold GdiLock while they use its state and font;
 * the helpers take no lock themselves.
 */
#include "platform/winapi/gdi/Text.h"

#include <absl/container/inlined_vector.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/gdi/TextRun.h"

namespace {

// The channels of two pixels, blue first, each in 16 bits; and the same in 8.
using TChannels = uint16_t __attribute__((vector_size(16)));
using TChannelBytes = uint8_t __attribute__((vector_size(8)));

// Reads two whole pixels, so both must exist. The copy through memcpy asks for no alignment beyond
// a pixel's.
TChannels ChannelsOf(const TPixel* aPixels) {
  TChannelBytes bytes;
  std::memcpy(&bytes, aPixels, sizeof bytes);
  return __builtin_convertvector(bytes, TChannels);
}

// Two pixels each moved towards the ink by its coverage / 255 in each colour, rounded half
// towards the pixel, alpha 0; a pixel without coverage is left as it is.
void MixTwo(TPixel* aPixels, const TChannels& aInk, TPixel aFirst, TPixel aSecond) {
  const TChannels dest = ChannelsOf(aPixels);
  // A pixel's coverage is repeated for its four channels.
  const TChannels coverage{uint16_t(aFirst),  uint16_t(aFirst),  uint16_t(aFirst),  uint16_t(aFirst),
                           uint16_t(aSecond), uint16_t(aSecond), uint16_t(aSecond), uint16_t(aSecond)};
  constexpr TChannels kColours{0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0};
  // Decided per channel, as unsigned lanes cannot hold a negative difference: the smaller value is
  // taken from the larger, and the change is added or subtracted later.
  const auto up = aInk > dest;
  // At most 255 * 255 + 127: t / 255 is (t + 1 + t / 256) / 256.
  const TChannels product = (up ? aInk - dest : dest - aInk) * coverage + 127;
  // Exact and without a division; the sum reaches 65407 at most and fits 16 bits. Ink 255 over 0
  // with coverage 128 gives 32640 + 127 = 32767, and (32767 + 1 + 127) >> 8 = 128.
  const TChannels change = (product + 1 + (product >> 8)) >> 8;
  // A pair is mixed when either pixel has coverage, so the other one must keep its colours and its
  // alpha; the mask would clear that alpha.
  const TChannels mixed = coverage == 0 ? dest : (up ? dest + change : dest - change) & kColours;
  const TChannelBytes bytes = __builtin_convertvector(mixed, TChannelBytes);
  std::memcpy(aPixels, &bytes, sizeof bytes);
}

// A glyph of a line and the device position of its image's upper-left corner.
struct TPlacedGlyph {
  // Shares ownership, so the image lives until the line is drawn.
  std::shared_ptr<const TGlyphImage> image;
  int64_t left, top;
};

// A line's glyphs; a usual line's are kept in place.
using TPlacedGlyphs = absl::InlinedVector<TPlacedGlyph, 64>;

// Blends each glyph's coverage into the part of the raster that aClip (device coordinates)
// leaves, in the glyphs' order, a row of a glyph at a time.
void Composite(const TPaintTarget& aTarget, const TPlacedGlyphs& aGlyphs, const RECT& aClip,
               const TChannels& aInk) {
  for (const TPlacedGlyph& glyph : aGlyphs) {
    const TGlyphImage& image = *glyph.image;
    // The overlap of image and clip, in 64 bits because a glyph may lie past the int range; once
    // cut by aClip, the values fit an int again.
    const int64_t left = std::max<int64_t>(aClip.left, glyph.left);
    const int64_t right = std::min<int64_t>(aClip.right, glyph.left + image.width);
    const int64_t top = std::max<int64_t>(aClip.top, glyph.top);
    const int64_t bottom = std::min<int64_t>(aClip.bottom, glyph.top + image.height);
    if (left >= right || top >= bottom) continue;
    for (int64_t y = top; y < bottom; ++y) {
      // Coverage rows lie image.width bytes apart. The offsets skip the rows and columns that the
      // clip cuts off at the top and left.
      const uint8_t* coverage = image.coverage.data() + (y - glyph.top) * image.width + (left - glyph.left);
      // ScanLine does no range check, so aClip must lie inside the raster.
      TPixel* row = aTarget.raster->ScanLine(static_cast<int>(y)) + left;
      const int64_t width = right - left;
      for (int64_t x = 0; x + 1 < width; x += 2)
        if (coverage[x] | coverage[x + 1]) MixTwo(row + x, aInk, coverage[x], coverage[x + 1]);
      // A width of 5 takes the pairs at 0 and 2 and leaves pixel 4. Mixing in place there would
      // write one pixel past the clip, so a local pair takes the second write.
      if (width % 2 && coverage[width - 1]) {
        // The last pixel of an odd row, mixed as the first of a pair.
        TPixel pair[2] = {row[width - 1], 0};
        MixTwo(pair, aInk, coverage[width - 1], 0);
        row[width - 1] = pair[0];
      }
    }
  }
}

}  // namespace

// A null aClip sets no limit; without a common part the result is empty.
RECT Clipped(const RECT& aRect, const RECT* aClip) {
  RECT part = aRect;
  if (aClip) IntersectRect(&part, &aRect, aClip);
  return part;
}

TTextFont FontOf(const TDcState& aState) {
  const TFontObject* font = Find<TFontObject>(aState.font);
  // A font handle that finds no object falls back to the system font.
  if (!font) font = Find<TFontObject>(GetStockObject(SYSTEM_FONT));
  return TTextFont{FaceOf(font->logFont), font->logFont};
}

int TextWidth(TSizedFace& aFace, const char16_t* aText, int aCount) {
  int64_t width = 0;
  // Added up in 64 bits and held to the int range only at the end, so a very long run does not
  // wrap.
  ForEachCodePoint(aText, aCount, [&](char32_t aCodePoint, int) { width += aFace.Advance(aCodePoint); });
  return SaturatedSum(width, 0);
}

void DrawTextRun(const TPaintTarget& aTarget, const TTextFont& aFont, POINT aAt, const char16_t* aText, int aCount,
                 const RECT* aClip) {
  const TPixel ink = ColorPixel(aTarget.state->textColor);
  // In 64 bits: a run may start near an end of the coordinate range, and glyphs past it are
  // not drawn.
  const int64_t baseline = int64_t{aAt.y} + aFont.face.Metrics().ascent;
  int64_t penX = aAt.x;
  TPlacedGlyphs glyphs;
  // A negative count turned into size_t would ask for an enormous reserve.
  glyphs.reserve(static_cast<size_t>(std::max(aCount, 0)));
  ForEachCodePoint(aText, aCount, [&](char32_t aCodePoint, int) {
    std::shared_ptr<const TGlyphImage> image = aFont.face.Glyph(aCodePoint);
    // The image's left counts rightwards from the pen, its top upwards from the baseline.
    const int64_t left = penX + image->left, top = baseline - image->top;
    // Read before the next line moves the pointer out of image.
    penX += image->advance;
    glyphs.push_back(TPlacedGlyph{std::move(image), left, top});
  });
  // Once per clip rectangle, for the whole line.
  const TPixel inks[2] = {ink, ink};
  const TChannels inkChannels = ChannelsOf(inks);
  const RECT all{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  // Without aClip the full range leaves each clip rectangle as it is.
  const RECT& limit = aClip ? *aClip : all;
  aTarget.clip.ForEachRect([&](const RECT& aPart) {
    RECT part;
    // The clip's rectangles must not overlap: a pixel blended a second time would move further
    // towards the ink.
    if (IntersectRect(&part, &aPart, &limit)) Composite(aTarget, glyphs, part, inkChannels);
  });
  // Runs from the start to the final pen position, so it follows the advances and not the edges of
  // the images.
  if (aFont.logFont.lfUnderline) DrawUnderline(aTarget, aFont, aAt, aAt.x, SaturatedSum(penX, 0), aClip);
  if (aFont.logFont.lfStrikeOut) {
    // A third of the ascent above the baseline: with ascent 12 the line's top lies 4 pixels above
    // it.
    const int64_t top = baseline - aFont.face.Metrics().ascent / 3;
    aTarget.FillRect(
        Clipped(SaturatedRect(aAt.x, top, penX, top + aFont.face.Metrics().lineThickness), aClip), ink);
  }
}

void DrawUnderline(const TPaintTarget& aTarget, const TTextFont& aFont, POINT aAt, int aLeft, int aRight,
                   const RECT* aClip) {
  const TFaceMetrics& metrics = aFont.face.Metrics();
  // Starts no lower than the face's last row: ascent 12, underlinePosition 3 and height 14 give
  // min(15, 13) = 13 rows below aAt.y.
  const int64_t top = aAt.y + std::min<int64_t>(metrics.ascent + metrics.underlinePosition, aFont.face.Height() - 1);
  aTarget.FillRect(Clipped(SaturatedRect(aLeft, top, aRight, top + metrics.lineThickness), aClip),
                   ColorPixel(aTarget.state->textColor));
}

HFONT CreateFontIndirectW(const LOGFONTW* aLogFont) {
  if (!aLogFont) return FailWith<HFONT>(ERROR_INVALID_PARAMETER, nullptr);
  return static_cast<HFONT>(AddObject(TFontObject{*aLogFont}));
}

BOOL GetTextMetricsW(HDC aDc, TEXTMETRICW* aMetrics) {
  std::lock_guard guard(GdiLock());
  const TDcObject* dc = FindDc(aDc);
  if (!dc || !aMetrics) return FailWith<BOOL>(ERROR_INVALID_HANDLE, FALSE);
  const TTextFont font = FontOf(dc->state);
  const TFaceMetrics& metrics = font.face.Metrics();
  *aMetrics = TEXTMETRICW{};
  aMetrics->tmHeight = font.face.Height();
  aMetrics->tmAscent = metrics.ascent;
  aMetrics->tmDescent = metrics.descent;
  aMetrics->tmInternalLeading = metrics.internalLeading;
  aMetrics->tmExternalLeading = metrics.externalLeading;
  aMetrics->tmAveCharWidth = metrics.averageWidth;
  aMetrics->tmMaxCharWidth = metrics.maxWidth;
  // A font made with weight 0 states none, so FW_NORMAL is reported.
  aMetrics->tmWeight = font.logFont.lfWeight ? font.logFont.lfWeight : FW_NORMAL;
  aMetrics->tmDigitizedAspectX = 96;
  aMetrics->tmDigitizedAspectY = 96;
  aMetrics->tmFirstChar = u' ';
  aMetrics->tmLastChar = 0xFFFC;
  aMetrics->tmDefaultChar = u'?';
  aMetrics->tmBreakChar = u' ';
  aMetrics->tmItalic = font.logFont.lfItalic;
  aMetrics->tmUnderlined = font.logFont.lfUnderline;
  aMetrics->tmStruckOut = font.logFont.lfStrikeOut;
  aMetrics->tmPitchAndFamily = font.logFont.lfPitchAndFamily;
  aMetrics->tmCharSet = font.logFont.lfCharSet;
  return TRUE;
}

BOOL GetTextExtentPoint32W(HDC aDc, LPCWSTR aText, int aCount, SIZE* aSize) {
  std::lock_guard guard(GdiLock());
  const TDcObject* dc = FindDc(aDc);
  // A null aText is accepted when aCount is 0.
  if (!dc || !aSize || aCount < 0 || (aCount > 0 && !aText)) return FailWith<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
  const TTextFont font = FontOf(dc->state);
  *aSize = SIZE{TextWidth(font.face, aText, aCount), font.face.Height()};
  return TRUE;
}

BOOL ExtTextOutW(HDC aDc, int aX, int aY, UINT aOptions, const RECT* aRect, LPCWSTR aText, UINT aCount,
                 const int* aDx) {
  if (aCount > 0 && !aText) return FailWith<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
  std::lock_guard guard(GdiLock());
  const std::optional<TPaintTarget> target = PaintTargetOf(aDc);
  if (!target) return FailWith<BOOL>(ERROR_INVALID_HANDLE, FALSE);
  const TTextFont font = FontOf(*target->state);
  const TPixel background = ColorPixel(target->state->bkColor);
  const RECT rect = aRect ? target->Device(*aRect) : RECT{0, 0, 0, 0};
  // Already in device coordinates, as Clipped and DrawTextRun expect. It stays null without
  // ETO_CLIPPED, and aRect then does not limit the text.
  const RECT* clip = aRect && (aOptions & ETO_CLIPPED) ? &rect : nullptr;
  // Before the text, which it would cover otherwise. It depends on neither bkMode nor aCount, so a
  // call without text can fill a rectangle.
  if (aRect && (aOptions & ETO_OPAQUE)) target->FillRect(rect, background);
  const int count = static_cast<int>(aCount);
  const POINT at = target->Device(aX, aY);
  if (!aDx) {
    // Glyphs are blended with what is already there, so the background must come first for soft
    // edges to mix with bkColor.
    if (target->state->bkMode == OPAQUE)
      target->FillRect(
          Clipped(RectOf(at.x, at.y, TextWidth(font.face, aText, count), font.face.Height()), clip), background);
    DrawTextRun(*target, font, at, aText, count, clip);
    return TRUE;
  }
  // Given advances: each character at its own position; those past an end of the range are
  // drawn at the end, outside any raster.
  int64_t x = at.x;
  for (int i = 0; i < count; ++i) {
    if (target->state->bkMode == OPAQUE)
      target->FillRect(Clipped(RectOf(x, at.y, aDx[i], font.face.Height()), clip), background);
    // x itself stays unclamped; only the drawn position is held in range. From 100 with advances
    // 10 and 7, the first two runs start at 100 and 110.
    DrawTextRun(*target, font, POINT{SaturatedSum(x, 0), at.y}, aText + i, 1, clip);
    x += aDx[i];
  }
  return TRUE;
}

BOOL TextOutW(HDC aDc, int aX, int aY, LPCWSTR aText, int aCount) {
  // Refused before the cast, which would turn -1 into 4294967295.
  if (aCount < 0) return FailWith<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
  return ExtTextOutW(aDc, aX, aY, 0, nullptr, aText, static_cast<UINT>(aCount), nullptr);
}
