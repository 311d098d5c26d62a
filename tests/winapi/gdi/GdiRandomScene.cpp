/*
 * Builds scenes in which a drawing call and a reference loop start from equal conditions. The
 * constructor fills one raster with random pixels, copies it as the initial and the expected
 * state, and gives the DC and the reference canvas the same colours, origin and clip. A test then
 * draws through both, and Difference compares the two results while the initial copy tells whether
 * the reference drew at all. All choices come from the caller's generator, so the order of the
 * draws decides the scene.
 */
#include "tests/winapi/gdi/GdiRandomScene.h"

#include <cstdio>

#include "platform/winapi/gdi/Regions.h"

namespace {

// Both ends are included, and aLow must not exceed aHigh.
int Uniform(std::mt19937& aRandom, int aLow, int aHigh) {
  return std::uniform_int_distribution<int>(aLow, aHigh)(aRandom);
}

std::string Text(const RECT& aRect) {
  char text[64];
  std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", aRect.left, aRect.top, aRect.right, aRect.bottom);
  return text;
}

// A rectangle around and partly off a raster of the given size, in device coordinates.
RECT AroundRaster(std::mt19937& aRandom, int aWidth, int aHeight) {
  // For a width of 30 the left edge lies in -4 to 20 and the right edge between it and 34. The two
  // may be equal, so empty rectangles occur.
  const int left = Uniform(aRandom, -4, aWidth * 2 / 3), top = Uniform(aRandom, -4, aHeight * 2 / 3);
  return RECT{left, top, Uniform(aRandom, left, aWidth + 4), Uniform(aRandom, top, aHeight + 4)};
}

}  // namespace

int RandomCoordinate(std::mt19937& aRandom, int aSpan) {
  // Three outcomes of twelve are extreme; the other nine stay within half a span of the raster,
  // for a span of 48 from -24 to 72.
  switch (Uniform(aRandom, 0, 11)) {
    case 0:
      return INT32_MIN + Uniform(aRandom, 0, 3 * aSpan);
    case 1:
      return INT32_MAX - Uniform(aRandom, 0, 3 * aSpan);
    case 2:
      return static_cast<int>(aRandom());
    default:
      return Uniform(aRandom, -aSpan / 2, aSpan + aSpan / 2);
  }
}

RECT RandomRect(std::mt19937& aRandom, int aSpan) {
  const bool anywhere = Uniform(aRandom, 0, 3) == 0;
  const auto coordinate = [&] {
    return anywhere ? RandomCoordinate(aRandom, aSpan) : Uniform(aRandom, -aSpan / 2, aSpan + aSpan / 2);
  };
  // Separate declarations fix the order in which the edges are drawn from the generator.
  const int left = coordinate(), top = coordinate(), right = coordinate(), bottom = coordinate();
  if (Uniform(aRandom, 0, 3) == 0) return RECT{left, top, right, bottom};
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

COLORREF RandomColor(std::mt19937& aRandom) { return aRandom() & 0xFFFFFF; }

// Members are initialised in the order the class declares them: the raster must exist before the
// DC made on it, and the expected raster before the canvas that draws into it.
TRandomScene::TRandomScene(std::mt19937& aRandom)
    : fRaster(Uniform(aRandom, 1, 48), Uniform(aRandom, 1, 48), 0, Uniform(aRandom, 0, 1) == 1),
      fInitial(fRaster),
      fExpected(fRaster),
      fDc(CreateRasterDC(&fRaster)),
      fReference{fExpected,
                 {},
                 {},
                 {0, 0},
                 RandomColor(aRandom),
                 RandomColor(aRandom),
                 Uniform(aRandom, 0, 1) ? OPAQUE : TRANSPARENT} {
  const int width = fRaster.Width(), height = fRaster.Height();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) fRaster.ScanLine(y)[x] = aRandom();
  // The copies made in the initialiser list predate the random pixels, so they are taken again
  // here.
  fInitial = fExpected = fRaster;
  SetTextColor(fDc, fReference.textColor);
  SetBkColor(fDc, fReference.bkColor);
  SetBkMode(fDc, fReference.bkMode);
  // One scene in four has no offset, one in eight an origin that may lie far away, and the rest
  // one within 8 pixels.
  fReference.origin = Uniform(aRandom, 0, 3) == 0 ? POINT{0, 0}
                      : Uniform(aRandom, 0, 5) == 0
                          ? POINT{RandomCoordinate(aRandom, Span()), RandomCoordinate(aRandom, Span())}
                          : POINT{Uniform(aRandom, -8, 8), Uniform(aRandom, -8, 8)};
  SetViewportOrgEx(fDc, fReference.origin.x, fReference.origin.y, nullptr);
  fDescription = "raster " + std::to_string(width) + "x" + std::to_string(height) + " origin " +
                 std::to_string(fReference.origin.x) + "," + std::to_string(fReference.origin.y) + " clip";
  if (Uniform(aRandom, 0, 2) == 0) {
    // The DC gets no clip region here, which amounts to the whole raster for the reference.
    fReference.clip.push_back(RECT{0, 0, width, height});
    fDescription += " none";
  } else {
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (int i = Uniform(aRandom, 1, 4); i > 0; --i) {
      const RECT rect = AroundRaster(aRandom, width, height);
      const HRGN part = CreateRectRgnIndirect(&rect);
      CombineRgn(region, region, part, RGN_OR);
      DeleteObject(part);
      fReference.clip.push_back(rect);
      fDescription += " " + Text(rect);
    }
    SelectClipRgn(fDc, region);
    // SelectClipRgn works with a copy of the region, so the handle can go at once.
    DeleteObject(region);
  }
  if (Uniform(aRandom, 0, 4) == 0) {
    const RECT excluded = AroundRaster(aRandom, width, height);
    // ExcludeClipRect takes logical coordinates, so the origin is subtracted first. Widening
    // before the minus matters because negating INT32_MIN overflows an int.
    const RECT logical = Moved(excluded, -int64_t{fReference.origin.x}, -int64_t{fReference.origin.y});
    ExcludeClipRect(fDc, logical.left, logical.top, logical.right, logical.bottom);
    // Moved back from the logical rectangle instead of reusing the first one, so the reference
    // excludes what the DC was really given even if the shift there and back is not exact.
    fReference.excluded.push_back(Moved(logical, fReference.origin.x, fReference.origin.y));
    fDescription += " less " + Text(fReference.excluded.back());
  }
  fDescription += fReference.bkMode == OPAQUE ? " opaque" : " transparent";
}

// The body runs before the members are destroyed, so the DC is gone before the raster it draws on.
TRandomScene::~TRandomScene() { DeleteDC(fDc); }

std::string TRandomScene::Difference() const {
  for (int y = 0; y < fRaster.Height(); ++y)
    for (int x = 0; x < fRaster.Width(); ++x)
      if (fRaster.Pixel(x, y) != fExpected.Pixel(x, y)) {
        char text[96];
        std::snprintf(text, sizeof text, "pixel (%d,%d) is %08X, the reference's %08X; ", x, y, fRaster.Pixel(x, y),
                      fExpected.Pixel(x, y));
        return text + fDescription;
      }
  return "";
}
