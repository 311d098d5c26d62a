#pragma once
// Image lists: images of one size, each kept as 32-bit pixels with straight alpha, drawn on a
// canvas enabled or greyed.
#include <vector>

#include "platform/vcl/Bitmaps.h"

enum TDrawingStyle : uint8_t { dsFocus, dsSelected, dsNormal, dsTransparent };
enum TImageType : uint8_t { itImage, itMask };

class TCustomImageList : public TComponent {
 public:
  explicit TCustomImageList(TComponent* aOwner) : TComponent(aOwner) {}

  int Width() const { return fWidth; }
  int Height() const { return fHeight; }
  // Empties the list.
  void SetSize(int aWidth, int aHeight);
  int Count() const { return static_cast<int>(fImages.size()); }

  // The image's top-left Width × Height pixels, read as its alpha format says; answers its index.
  int Add(TBitmap& aImage);
  void Clear() { fImages.clear(); }

  // Draws image aIndex at (aX, aY): itImage its colours, itMask its shape in black; disabled, in
  // grey at half its opacity. An index outside the list draws nothing.
  void Draw(TCanvas& aCanvas, int aX, int aY, int aIndex, TDrawingStyle aStyle, TImageType aType, bool aEnabled);
  void Draw(TCanvas& aCanvas, int aX, int aY, int aIndex, bool aEnabled = true) {
    Draw(aCanvas, aX, aY, aIndex, dsNormal, itImage, aEnabled);
  }

 private:
  int fWidth = 16;
  int fHeight = 16;
  std::vector<TRaster> fImages;
};

class TImageList : public TCustomImageList {
 public:
  using TCustomImageList::TCustomImageList;
};
