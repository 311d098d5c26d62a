/*
 * Converts each bitmap to straight alpha once, when it is added, so drawing only has to apply the
 * mask or the disabled look to a temporary copy. All images share one size, which is why changing
 * it empties the list.
 */
#include "platform/vcl/ImgList.h"

#include <algorithm>

namespace {

// A pixel of aFormat as straight alpha.
TPixel Straight(TPixel aPixel, TAlphaFormat aFormat) {
  const TPixel alpha = PixelAlpha(aPixel);
  if (aFormat == afIgnored) return aPixel | 0xFF000000u;
  if (aFormat == afDefined) return aPixel;
  if (alpha == 0) return 0;
  // Undoes premultiplication: at alpha 128 a channel of 64 becomes 64 × 255 / 128 = 127. The cap
  // holds channels that exceed their alpha, and the zero check above avoids a division by zero.
  const auto unscale = [alpha](TPixel aChannel) { return std::min<TPixel>(aChannel * 255 / alpha, 255); };
  return MakePixel(alpha, unscale(PixelRed(aPixel)), unscale(PixelGreen(aPixel)), unscale(PixelBlue(aPixel)));
}

// The pixel as it is drawn: the mask in black, a disabled image in grey at half its opacity.
TPixel Rendered(TPixel aPixel, TImageType aType, bool aEnabled) {
  if (aType == itMask) return aPixel & 0xFF000000u;
  if (aEnabled) return aPixel;
  // The weights add up to 1000, so white stays 255.
  const TPixel grey = (PixelRed(aPixel) * 299 + PixelGreen(aPixel) * 587 + PixelBlue(aPixel) * 114) / 1000;
  return MakePixel(PixelAlpha(aPixel) / 2, grey, grey, grey);
}

}  // namespace

void TCustomImageList::SetSize(int aWidth, int aHeight) {
  fWidth = std::max(aWidth, 1);
  fHeight = std::max(aHeight, 1);
  Clear();
}

int TCustomImageList::Add(TBitmap& aImage) {
  TRaster image(fWidth, fHeight);
  for (int y = 0; y < std::min(fHeight, aImage.Height()); ++y) {
    const TPixel* row = aImage.ScanLine(y);
    for (int x = 0; x < std::min(fWidth, aImage.Width()); ++x)
      image.SetPixel(x, y, Straight(row[x], aImage.AlphaFormat()));
  }
  fImages.push_back(std::move(image));
  return Count() - 1;
}

void TCustomImageList::Draw(TCanvas& aCanvas, int aX, int aY, int aIndex, TDrawingStyle, TImageType aType,
                            bool aEnabled) {
  if (aIndex < 0 || aIndex >= Count()) return;
  const TRaster& image = fImages[aIndex];
  TBitmap drawn(fWidth, fHeight);
  // Rendered gives straight alpha, and the temporary bitmap has to say so before it is drawn.
  drawn.SetAlphaFormat(afDefined);
  for (int y = 0; y < fHeight; ++y) {
    TPixel* row = drawn.ScanLine(y);
    for (int x = 0; x < fWidth; ++x) row[x] = Rendered(image.Pixel(x, y), aType, aEnabled);
  }
  aCanvas.Draw(aX, aY, &drawn);
}
