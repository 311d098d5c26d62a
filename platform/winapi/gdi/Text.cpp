#include "platform/winapi/gdi/Text.h"

#include <algorithm>
#include <cstdint>

#include "platform/winapi/Errors.h"
#include "platform/winapi/gdi/TextRun.h"

namespace {

TPixel Mix(TPixel aDest, TPixel aInk, TPixel aCoverage) {
  const auto channel = [&](TPixel (*aChannel)(TPixel)) {
    const int dest = static_cast<int>(aChannel(aDest)), ink = static_cast<int>(aChannel(aInk));
    return static_cast<TPixel>(dest + ((ink - dest) * static_cast<int>(aCoverage) + (ink > dest ? 127 : -127)) / 255);
  };
  return MakePixel(0, channel(PixelRed), channel(PixelGreen), channel(PixelBlue));
}

}  // namespace

RECT Clipped(const RECT& aRect, const RECT* aClip) {
  RECT part = aRect;
  if (aClip) IntersectRect(&part, &aRect, aClip);
  return part;
}

TTextFont FontOf(const TDcState& aState) {
  const TFontObject* font = Find<TFontObject>(aState.font);
  if (!font) font = Find<TFontObject>(GetStockObject(SYSTEM_FONT));
  return TTextFont{FaceOf(font->logFont), font->logFont};
}

int TextWidth(TSizedFace& aFace, const char16_t* aText, int aCount) {
  int64_t width = 0;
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
  ForEachCodePoint(aText, aCount, [&](char32_t aCodePoint, int) {
    const std::shared_ptr<const TGlyphImage> image = aFont.face.Glyph(aCodePoint);
    const TGlyphImage& glyph = *image;
    const int64_t left = penX + glyph.left, top = baseline - glyph.top;
    const RECT cell = Clipped(RectOf(left, top, glyph.width, glyph.height), aClip);
    aTarget.PaintRect(cell, [&](TPixel& aPixel, int aX, int aY) {
      const TPixel coverage =
          glyph.coverage[static_cast<size_t>(aY - top) * glyph.width + static_cast<size_t>(aX - left)];
      if (coverage) aPixel = Mix(aPixel, ink, coverage);
    });
    penX += glyph.advance;
  });
  if (aFont.logFont.lfUnderline) DrawUnderline(aTarget, aFont, aAt, aAt.x, SaturatedSum(penX, 0), aClip);
  if (aFont.logFont.lfStrikeOut) {
    const int64_t top = baseline - aFont.face.Metrics().ascent / 3;
    aTarget.FillRect(
        Clipped(SaturatedRect(aAt.x, top, penX, top + aFont.face.Metrics().lineThickness), aClip), ink);
  }
}

void DrawUnderline(const TPaintTarget& aTarget, const TTextFont& aFont, POINT aAt, int aLeft, int aRight,
                   const RECT* aClip) {
  const TFaceMetrics& metrics = aFont.face.Metrics();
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
  const RECT* clip = aRect && (aOptions & ETO_CLIPPED) ? &rect : nullptr;
  if (aRect && (aOptions & ETO_OPAQUE)) target->FillRect(rect, background);
  const int count = static_cast<int>(aCount);
  const POINT at = target->Device(aX, aY);
  if (!aDx) {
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
    DrawTextRun(*target, font, POINT{SaturatedSum(x, 0), at.y}, aText + i, 1, clip);
    x += aDx[i];
  }
  return TRUE;
}

BOOL TextOutW(HDC aDc, int aX, int aY, LPCWSTR aText, int aCount) {
  if (aCount < 0) return FailWith<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
  return ExtTextOutW(aDc, aX, aY, 0, nullptr, aText, static_cast<UINT>(aCount), nullptr);
}
