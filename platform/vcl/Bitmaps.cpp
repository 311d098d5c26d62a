/*
 * Keeps a bitmap's pixels behind a lazily made handle, draws them, and fills them from PNG data or
 * other bitmaps. Changes made through the setters, Assign and the loaders end in Changed, which a
 * TPicture holding the graphic passes on to its own OnChange. Writes through ScanLine or Canvas
 * give no notice until Modified is called. Loaders decode into a local raster or a new image
 * first, so a failure leaves the old content in place.
 */
#include "platform/vcl/Bitmaps.h"

#include <algorithm>
#include <new>
#include <string>
#include <typeinfo>

#include "platform/winapi/gdi/Png.h"

// TBitmap

TBitmap::~TBitmap() {
  // The canvas uses fDc, so it goes first; the DC goes before the bitmap because GDI does not
  // delete a bitmap that is still selected into a DC.
  fCanvas.reset();
  if (fDc) DeleteDC(fDc);
  DeleteDrawingObject(fHandle);
}

int TBitmap::Width() const { return Raster().Width(); }

int TBitmap::Height() const { return Raster().Height(); }

// A bitmap without a handle answers a shared empty raster, so asking for its size or comparing it
// creates nothing.
const TRaster& TBitmap::Raster() const {
  static const TRaster kNone;
  const TRaster* raster = fHandle ? GetBitmapRaster(fHandle) : nullptr;
  return raster ? *raster : kNone;
}

TRaster& TBitmap::Pixels() { return *GetBitmapRaster(Handle()); }

HBITMAP TBitmap::Handle() {
  if (!fHandle) fHandle = CreateCompatibleBitmap(nullptr, 0, 0);
  if (!fHandle) throw EInvalidOperation("Out of system resources");
  return fHandle;
}

void TBitmap::SetSize(int aWidth, int aHeight) {
  aWidth = std::max(aWidth, 0);
  aHeight = std::max(aHeight, 0);
  // Checked before Pixels is touched, so a refused size leaves the old pixels and sends no change
  // notice.
  if (!RasterSizeHoldable(aWidth, aHeight)) throw EInvalidOperation("Out of system resources");
  Pixels().Resize(aWidth, aHeight, 0);
  Changed();
}

void TBitmap::SetAlphaFormat(TAlphaFormat aFormat) {
  if (aFormat == fAlphaFormat) return;
  fAlphaFormat = aFormat;
  Changed();
}

TPixel* TBitmap::ScanLine(int aY) {
  // An empty bitmap has height 0, so even row 0 raises here.
  if (aY < 0 || aY >= Height()) throw EInvalidOperation("Scan line index out of range");
  return Pixels().ScanLine(aY);
}

const TPixel* TBitmap::ScanLine(int aY) const {
  if (aY < 0 || aY >= Height()) throw EInvalidOperation("Scan line index out of range");
  return Raster().ScanLine(aY);
}

TCanvas& TBitmap::Canvas() {
  // Made once and kept: the bitmap stays selected into fDc until the destructor, and Draw uses the
  // same DC as its source.
  if (!fCanvas) {
    fDc = CreateCompatibleDC(nullptr);
    SelectObject(fDc, Handle());
    fCanvas = std::make_unique<TCanvas>();
    fCanvas->SetHandle(fDc);
  }
  return *fCanvas;
}

namespace {

// aChannel × aAlpha / 255 to the nearest, as blending a straight-alpha source rounds it.
TPixel TimesAlpha(TPixel aChannel, TPixel aAlpha) { return (aChannel * aAlpha + 127) / 255; }

}  // namespace

void TBitmap::Draw(TCanvas& aCanvas, const RECT& aRect) {
  if (Empty()) return;
  const RECT whole{0, 0, Width(), Height()};
  if (fAlphaFormat != afDefined) {
    DrawWithAlphaFormat(aCanvas.Handle(), aRect, Canvas().Handle(), whole, fAlphaFormat);
    return;
  }
  // Straight alpha is drawn as the same pixels premultiplied, which blend alike; the copy is made
  // again when the pixels are no longer those it was made of.
  if (!fPremultiplied || fPremultipliedOf != Raster()) {
    fPremultipliedOf = Raster();
    fPremultiplied = std::make_unique<TBitmap>(Width(), Height());
    fPremultiplied->SetAlphaFormat(afPremultiplied);
    for (int y = 0; y < Height(); ++y) {
      const TPixel* from = fPremultipliedOf.ScanLine(y);
      TPixel* to = fPremultiplied->ScanLine(y);
      for (int x = 0; x < Width(); ++x) {
        const TPixel alpha = PixelAlpha(from[x]);
        // Red 200 at alpha 128 becomes (200 × 128 + 127) / 255 = 100; alpha 255 keeps a channel as
        // it is and alpha 0 makes it 0.
        to[x] = MakePixel(alpha, TimesAlpha(PixelRed(from[x]), alpha), TimesAlpha(PixelGreen(from[x]), alpha),
                          TimesAlpha(PixelBlue(from[x]), alpha));
      }
    }
  }
  DrawWithAlphaFormat(aCanvas.Handle(), aRect, fPremultiplied->Canvas().Handle(), whole, afPremultiplied);
}

bool TBitmap::Equals(const TGraphic* aGraphic) const {
  const auto* other = dynamic_cast<const TBitmap*>(aGraphic);
  // The exact class counts: a TPngImage and a plain TBitmap with the same pixels are not equal.
  return other && typeid(*other) == typeid(*this) && other->fAlphaFormat == fAlphaFormat &&
         other->Raster() == Raster();
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
  auto copy = std::make_unique<TBitmap>();
  copy->Assign(this);
  return copy;
}

void TBitmap::Assign(const TPersistent* aSource) {
  const auto* source = dynamic_cast<const TBitmap*>(aSource);
  if (!source) return TGraphic::Assign(aSource);
  // Without this, SetRaster would resize the very raster it is copying from.
  if (source == this) return;
  // Set directly rather than through SetAlphaFormat, so that the assignment sends one change
  // notice, from SetRaster, once format and pixels agree.
  fAlphaFormat = source->fAlphaFormat;
  SetRaster(source->Raster());
}

void TBitmap::SetRaster(const TRaster& aRaster) {
  TRaster& pixels = Pixels();
  pixels.Resize(aRaster.Width(), aRaster.Height());
  for (int y = 0; y < aRaster.Height(); ++y)
    std::copy_n(aRaster.ScanLine(y), aRaster.Width(), pixels.ScanLine(y));
  Changed();
}

// TPngImage

void TPngImage::LoadFromBytes(const uint8_t* aData, size_t aSize) {
  TRaster raster;
  std::string error;
  if (!DecodePng(aData, aSize, raster, error)) throw EInvalidGraphic(std::string_view(error));
  SetRaster(raster);
}

void TPngImage::LoadFromStream(TStream& aStream) {
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  try {
    for (int32_t count; (count = aStream.Read(buffer, sizeof buffer)) > 0;) {
      // The size gathered so far never exceeds kMostPngBytes, so this subtraction cannot wrap, as
      // adding count to the size might.
      if (static_cast<size_t>(count) > kMostPngBytes - bytes.size())
        throw EInvalidGraphic("cannot read the PNG stream: larger than a picture can be");
      bytes.insert(bytes.end(), buffer, buffer + count);
    }
  } catch (const std::bad_alloc&) {
    throw EInvalidGraphic("cannot read the PNG stream: out of memory");
  }
  LoadFromBytes(bytes.data(), bytes.size());
}

void TPngImage::LoadFromFile(const String& aFileName) {
  TRaster raster;
  std::string error;
  if (!ReadPngFile(StringToUtf8(aFileName), raster, error)) throw EInvalidGraphic(std::string_view(error));
  SetRaster(raster);
}

// Overridden so that a copy stays a TPngImage, which Equals requires.
std::unique_ptr<TGraphic> TPngImage::Clone() const {
  auto copy = std::make_unique<TPngImage>();
  copy->Assign(this);
  return copy;
}

// TPicture

void TPicture::SetGraphic(const TGraphic* aGraphic) { Take(aGraphic ? aGraphic->Clone() : nullptr); }

TBitmap& TPicture::Bitmap() {
  // A TPngImage is a TBitmap too and is answered as it stands, without being replaced.
  if (auto* bitmap = dynamic_cast<TBitmap*>(fGraphic.get())) return *bitmap;
  Take(std::make_unique<TBitmap>());
  return static_cast<TBitmap&>(*fGraphic);
}

void TPicture::LoadFromFile(const String& aFileName) {
  const size_t dot = aFileName.rfind(u'.');
  // The extension keeps its dot and only A to Z are lowered: "Photo.PNG" gives ".png". A name
  // without a dot gives an empty extension and is refused below.
  String extension = dot == String::npos ? String() : aFileName.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; });
  if (extension != u".png") throw EInvalidGraphic(u"Unknown picture file extension (" + extension + u")");
  auto image = std::make_unique<TPngImage>();
  image->LoadFromFile(aFileName);
  Take(std::move(image));
}

void TPicture::Assign(const TPersistent* aSource) {
  if (!aSource) return Take(nullptr);
  if (const auto* picture = dynamic_cast<const TPicture*>(aSource)) return SetGraphic(picture->Graphic());
  if (const auto* graphic = dynamic_cast<const TGraphic*>(aSource)) return SetGraphic(graphic);
  TPersistent::Assign(aSource);
}

void TPicture::Take(std::unique_ptr<TGraphic> aGraphic) {
  fGraphic = std::move(aGraphic);
  // This replaces a handler already set on the graphic; from here on its changes reach
  // GraphicChanged, which reports the picture as the sender.
  if (fGraphic) fGraphic->OnChange = TNotifyEvent(this, &TPicture::GraphicChanged);
  OnChange(this);
}

void TPicture::GraphicChanged(TObject*) { OnChange(this); }
