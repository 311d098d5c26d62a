#pragma once
// A raster DC made from a seeded generator: a random size, row order and pixels, viewport
// origin, clip region, colours and background mode; and a reference target set up the same
// over a copy of its raster, for comparing a drawing call with a reference loop.
#include <cstdint>
#include <random>
#include <string>

#include "tests/winapi/gdi/GdiReferenceCanvas.h"

// A coordinate: mostly around a raster of aSpan pixels, at times near an end of the 32-bit range
// or anywhere in it.
int RandomCoordinate(std::mt19937& aRandom, int aSpan);
// Edges around the raster, or one time in four RandomCoordinate's; left of right and top above
// bottom three times in four.
RECT RandomRect(std::mt19937& aRandom, int aSpan);
COLORREF RandomColor(std::mt19937& aRandom);

class TRandomScene {
 public:
  explicit TRandomScene(std::mt19937& aRandom);
  ~TRandomScene();
  TRandomScene(const TRandomScene&) = delete;
  TRandomScene& operator=(const TRandomScene&) = delete;

  HDC Dc() const { return fDc; }
  const TReferenceCanvas& Reference() const { return fReference; }
  int Span() const { return std::max(fRaster.Width(), fRaster.Height()); }
  // Empty when the DC's raster and the reference's hold the same pixels; else the first pixel
  // that differs and the scene, in one line.
  std::string Difference() const;
  // Whether the reference has changed a pixel.
  bool Drawn() const { return !(fExpected == fInitial); }

 private:
  TRaster fRaster;
  TRaster fInitial;
  TRaster fExpected;
  HDC fDc;
  TReferenceCanvas fReference;
  std::string fDescription;
};
