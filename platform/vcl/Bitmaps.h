#pragma once
// Pictures: graphics that draw themselves on a canvas (32-bit bitmaps and PNG images) and the
// picture object that holds one graphic of any kind.
#include <memory>
#include <vector>

#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"
#include "platform/winapi/gdi/Blend.h"

class TGraphic : public TPersistent {
 public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  bool Empty() const { return Width() <= 0 || Height() <= 0; }
  // Drawn stretched into aRect.
  virtual void Draw(TCanvas& aCanvas, const RECT& aRect) = 0;
  // The same kind of graphic with the same stored data.
  virtual bool Equals(const TGraphic* aGraphic) const = 0;
  // A new graphic of the same kind with the same data.
  virtual std::unique_ptr<TGraphic> Clone() const = 0;

  TNotifyEvent OnChange;

 protected:
  void Changed() { OnChange(this); }
};

// Every bitmap holds 32 bits a pixel (0xAARRGGBB); what the alpha byte means when the bitmap is
// drawn is its AlphaFormat (Blend.h). Canvas draws into it; ScanLine reaches its pixels.
class TBitmap : public TGraphic {
 public:
  TBitmap() = default;
  TBitmap(int aWidth, int aHeight) { SetSize(aWidth, aHeight); }
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const override;
  int Height() const override;
  // Every pixel 0 afterwards; sizes below 0 count as 0. Raises EInvalidOperation for a size
  // too large to hold (the bitmap stays as it was).
  void SetSize(int aWidth, int aHeight);
  TAlphaFormat AlphaFormat() const { return fAlphaFormat; }
  void SetAlphaFormat(TAlphaFormat aFormat);

  // Row aY (0 the top one); raises EInvalidOperation outside the bitmap.
  TPixel* ScanLine(int aY);
  const TPixel* ScanLine(int aY) const;
  const TRaster& Raster() const;

  HBITMAP Handle();
  TCanvas& Canvas();
  // Tells OnChange after drawing through Canvas or ScanLine.
  void Modified() { Changed(); }

  // Straight alpha (afDefined) is drawn from a premultiplied copy of the pixels kept with the
  // bitmap, made again when they changed.
  void Draw(TCanvas& aCanvas, const RECT& aRect) override;
  bool Equals(const TGraphic* aGraphic) const override;
  std::unique_ptr<TGraphic> Clone() const override;
  void Assign(const TPersistent* aSource) override;

 protected:
  // Takes the pixels of aRaster (its size and rows).
  void SetRaster(const TRaster& aRaster);

 private:
  TRaster& Pixels();

  HBITMAP fHandle = nullptr;
  HDC fDc = nullptr;
  std::unique_ptr<TCanvas> fCanvas;
  TAlphaFormat fAlphaFormat = afIgnored;
  // For drawing straight alpha: the pixels premultiplied, and the pixels they were made of.
  std::unique_ptr<TBitmap> fPremultiplied;
  TRaster fPremultipliedOf;
};

// A PNG picture: its pixels with straight alpha (afDefined); one without an alpha channel is
// opaque.
class TPngImage : public TBitmap {
 public:
  TPngImage() { SetAlphaFormat(afDefined); }

  // Each raises EInvalidGraphic with the reason when the data is not a PNG picture it can read;
  // the image is then left as it was. A stream, as a file, gives at most kMostPngBytes.
  void LoadFromBytes(const uint8_t* aData, size_t aSize);
  void LoadFromStream(TStream& aStream);
  void LoadFromFile(const String& aFileName);

  std::unique_ptr<TGraphic> Clone() const override;
};

class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

// Holds one graphic (or none); a change of it or of the graphic is told to OnChange.
class TPicture : public TPersistent {
 public:
  TPicture() = default;
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  TGraphic* Graphic() const { return fGraphic.get(); }
  // A copy of aGraphic (nil: none) becomes the picture's graphic.
  void SetGraphic(const TGraphic* aGraphic);
  // The graphic as a bitmap, replacing a graphic of another kind by an empty bitmap.
  TBitmap& Bitmap();
  int Width() const { return fGraphic ? fGraphic->Width() : 0; }
  int Height() const { return fGraphic ? fGraphic->Height() : 0; }
  bool Empty() const { return !fGraphic || fGraphic->Empty(); }

  // A PNG file; raises EInvalidGraphic for another kind.
  void LoadFromFile(const String& aFileName);
  // Another picture's or a graphic's copy; nil empties the picture.
  void Assign(const TPersistent* aSource) override;

  TNotifyEvent OnChange;

 private:
  void Take(std::unique_ptr<TGraphic> aGraphic);
  void GraphicChanged(TObject* aSender);

  std::unique_ptr<TGraphic> fGraphic;
};
