#include "Components/uZkDrawnButtonGlyphs.h"

#include <algorithm>

#include "platform/rtl/Round.h"

namespace {

// A premultiplied channel back to its straight value; held to 255 where a channel stood above
// its alpha, so it never spills into the next channel.
TPixel Straight(TPixel aChannel, TPixel aAlpha) { return std::min<TPixel>(aChannel * 255 / aAlpha, 255); }

template <class F>
void ForEachVisiblePixel(TRaster& aGlyph, F aChange) {
  for (int y = 0; y < aGlyph.Height(); ++y)
    for (TPixel* pixel = aGlyph.ScanLine(y); pixel != aGlyph.ScanLine(y) + aGlyph.Width(); ++pixel)
      if (const TPixel alpha = PixelAlpha(*pixel)) *pixel = aChange(*pixel, alpha);
}

}  // namespace

void DrawGlyphFrame(const TRaster& aImage, TAlphaFormat aFormat, int aFrame, int aFrameWidth, TRaster& aTarget) {
  aTarget.Fill(MakePixel(0, 0, 0, 0));
  const int left = aFrame * aFrameWidth;
  for (int y = 0; y < aTarget.Height(); ++y)
    for (int x = 0; x < aTarget.Width(); ++x) {
      if (x >= aFrameWidth || !aImage.Contains(left + x, y)) continue;
      const TPixel source = aImage.Pixel(left + x, y);
      if (aFormat == afPremultiplied) {
        aTarget.SetPixel(x, y, source);
        continue;
      }
      const TPixel alpha = aFormat == afDefined ? PixelAlpha(source) : 255;
      aTarget.SetPixel(x, y, MakePixel(alpha, PixelRed(source) * alpha / 255, PixelGreen(source) * alpha / 255,
                                       PixelBlue(source) * alpha / 255));
    }
}

void FadeGlyph(TRaster& aGlyph, int aPercent) {
  ForEachVisiblePixel(aGlyph, [&](TPixel aPixel, TPixel aAlpha) {
    const TPixel alpha = aAlpha * aPercent / 100;
    const auto channel = [&](TPixel aChannel) { return Straight(aChannel, aAlpha) * alpha / 255; };
    return MakePixel(alpha, channel(PixelRed(aPixel)), channel(PixelGreen(aPixel)), channel(PixelBlue(aPixel)));
  });
}

void GreyGlyph(TRaster& aGlyph, int aPercent) {
  ForEachVisiblePixel(aGlyph, [&](TPixel aPixel, TPixel aAlpha) {
    const long double luma = 0.2989L * Straight(PixelRed(aPixel), aAlpha) +
                             0.587L * Straight(PixelGreen(aPixel), aAlpha) + 0.114L * Straight(PixelBlue(aPixel), aAlpha);
    const TPixel alpha = aAlpha * aPercent / 100;
    const TPixel grey = static_cast<TPixel>(Round(luma).value_or(0)) * alpha / 255;
    return MakePixel(alpha, grey, grey, grey);
  });
}
