// Each fill, blit, blend and gradient on seeded random scenes (raster sizes and row orders,
// origins, clip regions, coordinates near the ends of their range), compared pixel for pixel
// with the reference that draws pixel by pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "platform/winapi/gdi/Regions.h"
#include "tests/support/MemoryCanvas.h"
#include "tests/winapi/gdi/GdiReference.h"

namespace {

// Every test starts its seeds at a different million, so runs of 3000 consecutive seeds never
// share a scene between tests.
constexpr int kCases = 3000;
// Both ends are fed to the drawing calls on purpose: sums such as x + w leave the 32-bit range
// there, so the tests form them in 64 bits and saturate them.
constexpr int kMin = INT32_MIN, kMax = INT32_MAX;

// The one source of chance for a case. All values come from a single engine in the order they are
// asked for, so adding, dropping or moving a draw changes everything drawn after it under the same
// seed.
class TRandom {
 public:
  explicit TRandom(uint32_t aSeed) : fEngine(aSeed) {}
  // Uniform in [aLow, aHigh].
  int64_t Between(int64_t aLow, int64_t aHigh) { return std::uniform_int_distribution<int64_t>(aLow, aHigh)(fEngine); }
  // True once in aCount calls on average; OneIn(1) is always true.
  bool OneIn(int aCount) { return Between(1, aCount) == 1; }
  uint32_t Bits() { return static_cast<uint32_t>(fEngine()); }
  // A pixel of premultiplied alpha now and then, any bits otherwise.
  TPixel Pixel() {
    const TPixel pixel = Bits();
    if (!OneIn(2)) return pixel;
    const TPixel alpha = PixelAlpha(pixel);
    // The remainder keeps each channel within 0..alpha, as premultiplied pixels need. With alpha
    // 127 a channel of 200 becomes 200 % 128 = 72; with alpha 255 channels stay as they are, and
    // with alpha 0 they all become 0.
    const auto atMost = [alpha](TPixel aChannel) { return alpha == 0 ? 0 : aChannel % (alpha + 1); };
    return MakePixel(alpha, atMost(PixelRed(pixel)), atMost(PixelGreen(pixel)), atMost(PixelBlue(pixel)));
  }
  // A coordinate about a raster of aSize pixels, now and then near an end of the range.
  int Coordinate(int aSize) {
    // Once in 25 the value lies within 64 of INT32_MIN or INT32_MAX, where adding an origin or an
    // extent would overflow an int.
    if (OneIn(25)) return static_cast<int>(OneIn(2) ? Between(kMin, kMin + 64) : Between(kMax - 64, kMax));
    // Four times in five the value is from -4 to the last pixel, so most shapes start on the
    // raster or just before it. Otherwise it may lie up to a whole raster and 4 pixels off either
    // side.
    return static_cast<int>(OneIn(5) ? Between(-aSize - 4, aSize + 4) : Between(-4, aSize - 1));
  }
  // An extent about a raster of aSize pixels, now and then the other way or reaching an end of the
  // range.
  int Extent(int aSize) {
    // The low end includes INT32_MIN itself, whose negation does not fit an int; code that takes
    // the size of an extent has to widen it first.
    if (OneIn(25)) return OneIn(2) ? kMax - static_cast<int>(Between(0, 64)) : kMin + static_cast<int>(Between(0, 64));
    // One in six is zero or negative, which covers empty and mirrored shapes. The others run from
    // one pixel to 4 more than the raster, so some cover it whole.
    return static_cast<int>(OneIn(6) ? Between(-aSize - 4, 0) : Between(1, aSize + 4));
  }

 private:
  std::mt19937 fEngine;
};

// A raster with a DC on it, the origin and clip of the DC, and the same as the reference sees it.
class TSide {
 public:
  // aDrawnOn marks the destination side. Only that side may get a clip region; a source side keeps
  // the whole raster as its clip.
  TSide(TRandom& aRandom, bool aDrawnOn) {
    // Most rasters are at most 40 x 40, which keeps thousands of cases quick. One in eight may
    // reach 300 x 120, for rows long enough to matter.
    const bool large = aRandom.OneIn(8);
    fRaster = TRaster(static_cast<int>(aRandom.Between(1, large ? 300 : 40)),
                      static_cast<int>(aRandom.Between(1, large ? 120 : 40)), 0, aRandom.OneIn(2));
    for (int y = 0; y < fRaster.Height(); ++y)
      for (int x = 0; x < fRaster.Width(); ++x) fRaster.SetPixel(x, y, aRandom.Pixel());
    // The DC draws into fRaster in place, so the raster has to stay at its address as long as the
    // DC lives. That is why a side can be neither copied nor assigned.
    fDc = CreateRasterDC(&fRaster);
    const RECT whole{0, 0, fRaster.Width(), fRaster.Height()};
    fOrigin = aRandom.OneIn(3)
                  ? POINT{0, 0}
                  : POINT{static_cast<LONG>(aRandom.Between(-4, 4)), static_cast<LONG>(aRandom.Between(-4, 4))};
    // Now and then the origin itself is an end of the range, so that moving even a small
    // coordinate to device space overflows unless it saturates.
    if (aRandom.OneIn(30)) fOrigin = POINT{aRandom.OneIn(2) ? kMin : kMax, aRandom.OneIn(2) ? kMin : kMax};
    SetViewportOrgEx(fDc, fOrigin.x, fOrigin.y, nullptr);
    fClip = TRegionData(whole);
    // A source side stops here, and so does half of the destinations, which are then clipped by
    // the raster's edges alone.
    if (!aDrawnOn || aRandom.OneIn(2)) return;
    // A few rectangles joined, one taken out now and then.
    TRegionData region;
    // CombineRgn needs an existing region to write to, so the union starts from an empty one.
    const HRGN clip = CreateRectRgn(0, 0, 0, 0);
    const int count = static_cast<int>(aRandom.Between(1, 4));
    // There is one pass more than count. With count 3, passes 0 to 2 each join a rectangle, and
    // pass 3 takes one out or, half the time, ends the loop.
    for (int i = 0; i <= count; ++i) {
      const int left = static_cast<int>(aRandom.Between(-4, fRaster.Width() / 2)),
                top = static_cast<int>(aRandom.Between(-4, fRaster.Height() / 2));
      // The extents may be 0 or reach past the raster, so empty rectangles and ones partly outside
      // take part too.
      const RECT rect{left, top, left + static_cast<int>(aRandom.Between(0, fRaster.Width())),
                      top + static_cast<int>(aRandom.Between(0, fRaster.Height()))};
      const bool takenOut = i == count;
      if (takenOut && !aRandom.OneIn(2)) break;
      const HRGN part = CreateRectRgnIndirect(&rect);
      CombineRgn(clip, clip, part, takenOut ? RGN_DIFF : RGN_OR);
      DeleteObject(part);
      // The same step is applied to the reference's region, so both clips are built from the same
      // rectangles in the same order.
      region = region.Combined(TRegionData(rect),
                               takenOut ? TRegionData::TOperation::opDiff : TRegionData::TOperation::opOr);
    }
    // The DC takes a copy of the region, so the handle can be deleted straight after. Clip regions
    // are in device units and are not moved by the viewport origin.
    SelectClipRgn(fDc, clip);
    DeleteObject(clip);
    // The reference's clip is cut to the raster here, so none of its pixels lies outside.
    fClip = region.Combined(fClip, TRegionData::TOperation::opAnd);
  }
  // The body runs before the members are destroyed, so the DC goes while its raster still exists.
  ~TSide() { DeleteDC(fDc); }
  TSide(const TSide&) = delete;
  TSide& operator=(const TSide&) = delete;

  HDC Dc() const { return fDc; }
  TRaster& Raster() { return fRaster; }
  int Width() const { return fRaster.Width(); }
  int Height() const { return fRaster.Height(); }
  // Pairs this side's clip and origin with another raster, normally a copy of its own. The target
  // keeps a pointer, so aRaster has to outlive it.
  TReferenceTarget On(TRaster& aRaster) const { return TReferenceTarget{&aRaster, fClip, fOrigin}; }

 private:
  TRaster fRaster;
  HDC fDc;
  POINT fOrigin;
  TRegionData fClip;
};

// A destination and a source (now and then the destination itself) of one case.
struct TScene {
  // The members are initialised in the order they are declared, so random has to stay declared
  // before dest, which draws from it.
  explicit TScene(uint32_t aSeed) : random(aSeed), dest(random, true) {
    // One case in six has no source of its own. Source() then answers the destination, and the
    // blit reads and writes the same raster, often with overlapping rectangles.
    if (!random.OneIn(6)) source.emplace(random, false);
  }
  TSide& Source() { return source ? *source : dest; }

  TRandom random;
  TSide dest;
  std::optional<TSide> source;
};

// Runs aCall on the library and the reference, the reference on copies of the rasters; a
// failure names the case and the first pixel that differs. False when one did.
using TCall = std::function<BOOL(TScene&, const TReferenceTarget*, const TReferenceTarget*)>;
// aCall runs twice, first with reference targets and then with null ones, which tell it to call
// the library. It must use the same arguments both times, so draw all random values before this
// call, never inside aCall.
bool SameAsReference(uint32_t aSeed, TScene& aScene, const std::string& aWhat, const TCall& aCall) {
  // The copies are taken before anything is drawn, so both sides start from the same pixels.
  TRaster expected = aScene.dest.Raster();
  TRaster expectedSource = aScene.source ? aScene.source->Raster() : TRaster();
  const TReferenceTarget referenceDest = aScene.dest.On(expected);
  // Without a separate source the reference reads from the very raster it draws on, so overlapping
  // copies meet the same conditions as in the library.
  const TReferenceTarget referenceSource = aScene.source ? aScene.source->On(expectedSource) : referenceDest;
  const BOOL expectedResult = aCall(aScene, &referenceDest, &referenceSource);
  const BOOL result = aCall(aScene, nullptr, nullptr);
  const TRaster& actual = aScene.dest.Raster();
  // The values are compared as they are, not just as true or false: a 1 and a 2 would differ. A
  // call that should be refused has to be refused by both.
  if (result != expectedResult) {
    ADD_FAILURE() << "case " << aSeed << ", " << aWhat << ": answered " << result << " instead of " << expectedResult;
    return false;
  }
  // The whole raster is checked, not just the target rectangle, so a pixel painted outside the
  // clip is found too. Whole pixels are compared, alpha included.
  for (int y = 0; y < actual.Height(); ++y)
    for (int x = 0; x < actual.Width(); ++x)
      if (actual.Pixel(x, y) != expected.Pixel(x, y)) {
        ADD_FAILURE() << "case " << aSeed << ", " << aWhat << " on " << actual.Width() << "x" << actual.Height()
                      << ": pixel " << x << "," << y << " is " << std::hex << actual.Pixel(x, y) << " instead of "
                      << expected.Pixel(x, y);
        return false;
      }
  return true;
}

// Writes a call as text for failure messages: Described("PatBlt", 1, 2) gives "PatBlt(1, 2)". The
// separator is empty before the first argument and a comma after it.
template <class... T>
std::string Described(const char* aName, T... aArguments) {
  std::ostringstream text;
  text << aName << "(";
  const char* separator = "";
  ((text << separator << aArguments, separator = ", "), ...);
  text << ")";
  return text.str();
}

// For every case, aCase(seed, scene) until one fails.
void ForEachCase(uint32_t aFirstSeed, const std::function<bool(uint32_t, TScene&)>& aCase) {
  // The seed alone decides the scene and the call, so the case number in a failure message is
  // enough to build that case again.
  for (uint32_t seed = aFirstSeed; seed < aFirstSeed + kCases; ++seed) {
    TScene scene(seed);
    if (!aCase(seed, scene)) return;
  }
}

TEST(GdiAgainstReference, FillsAndPatternBlits) {
  ForEachCase(1000000, [](uint32_t aSeed, TScene& s) {
    const int x = s.random.Coordinate(s.dest.Width()), y = s.random.Coordinate(s.dest.Height());
    const int w = s.random.Extent(s.dest.Width()), h = s.random.Extent(s.dest.Height());
    const COLORREF color = s.random.Bits() & 0xFFFFFF;
    const bool hollow = s.random.OneIn(6);
    // These operations use only the brush and the destination, so PatBlt needs no source.
    const DWORD rops[] = {PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS};
    const DWORD rop = rops[s.random.Between(0, 4)];
    // A hollow brush is a stock object and is not deleted below. The reference knows it as a
    // missing pixel colour.
    const HBRUSH brush = hollow ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)) : CreateSolidBrush(color);
    const HGDIOBJ old = SelectObject(s.dest.Dc(), brush);
    const std::optional<TPixel> pixel = hollow ? std::nullopt : std::optional<TPixel>(RgbOf(color));
    // PatBlt is compared only if FillRect agreed, and it draws on what FillRect left behind.
    const bool same =
        SameAsReference(aSeed, s, Described("FillRect", x, y, int64_t{x} + w, int64_t{y} + h),
                        [&](TScene& aScene, auto aDest, auto) {
                          // The far edges are summed in 64 bits and then saturated: x = INT32_MAX
                          // with w = 5 gives a right edge of INT32_MAX instead of wrapping round.
                          const RECT rect = SaturatedRect(x, y, int64_t{x} + w, int64_t{y} + h);
                          if (aDest) {
                            // With a hollow brush the reference paints nothing but still answers
                            // TRUE, and the library is held to the same.
                            if (pixel) ReferenceFillRect(*aDest, rect, *pixel);
                            return TRUE;
                          }
                          return static_cast<BOOL>(FillRect(aScene.dest.Dc(), &rect, brush));
                        }) &&
        SameAsReference(aSeed, s, Described("PatBlt", x, y, w, h, rop), [&](TScene& aScene, auto aDest, auto) {
          return aDest ? ReferencePatBlt(*aDest, x, y, w, h, rop, pixel) : PatBlt(aScene.dest.Dc(), x, y, w, h, rop);
        });
    // The brush has to leave the DC before it is deleted, as GDI does not delete an object that is
    // still selected.
    SelectObject(s.dest.Dc(), old);
    if (!hollow) DeleteObject(brush);
    return same;
  });
}

// A source extent for a destination one: the same, a whole multiple or part of it, or any.
int SourceExtent(TRandom& aRandom, int aDestExtent, int aSourceSize) {
  const int sign = aRandom.OneIn(4) ? -1 : 1;
  // Widened before the sign is changed, as -INT32_MIN does not fit an int.
  const int64_t dest = aDestExtent < 0 ? -int64_t{aDestExtent} : aDestExtent;
  switch (aRandom.Between(0, 4)) {
    case 0:
      return static_cast<int>(sign * dest);
    case 1:
      // The source is 2 to 4 times as large, so the image shrinks by a whole factor: 10 pixels may
      // be read from 30. The product is capped at INT32_MAX.
      return static_cast<int>(sign * std::min<int64_t>(dest * aRandom.Between(2, 4), kMax));
    case 2:
      // The source is a half, a quarter or an eighth, so 40 pixels may come from 5. Small extents
      // can drop to zero: 3 >> 2 is 0.
      return static_cast<int>(sign * (dest >> aRandom.Between(1, 3)));
    case 3:
      // The division rounds down, so the factor is often not whole: 10 / 3 reads 3 pixels for 10.
      return static_cast<int>(sign * (dest / aRandom.Between(1, 5)));
    default:
      return aRandom.Extent(aSourceSize);
  }
}

TEST(GdiAgainstReference, BlitsAndStretches) {
  ForEachCase(2000000, [](uint32_t aSeed, TScene& s) {
    const int x = s.random.Coordinate(s.dest.Width()), y = s.random.Coordinate(s.dest.Height());
    const int w = s.random.Extent(s.dest.Width()), h = s.random.Extent(s.dest.Height());
    const int sx = s.random.Coordinate(s.Source().Width()), sy = s.random.Coordinate(s.Source().Height());
    const bool stretched = s.random.OneIn(2);
    // Without stretching the source extents equal the destination's, which lets BitBlt be checked
    // against the same stretching reference.
    const int sw = stretched ? SourceExtent(s.random, w, s.Source().Width()) : w;
    const int sh = stretched ? SourceExtent(s.random, h, s.Source().Height()) : h;
    // SRCCOPY is listed twice, so it comes up in a third of the cases. PATCOPY takes its colour
    // from the brush, even though a source is given.
    const DWORD rops[] = {SRCCOPY, SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, PATCOPY};
    const DWORD rop = rops[s.random.Between(0, 5)];
    const COLORREF color = s.random.Bits() & 0xFFFFFF;
    const HBRUSH brush = CreateSolidBrush(color);
    const HGDIOBJ old = SelectObject(s.dest.Dc(), brush);
    const bool same =
        SameAsReference(aSeed, s, Described("StretchBlt", x, y, w, h, sx, sy, sw, sh, rop),
                        [&](TScene& aScene, auto aDest, auto aSource) {
                          if (aDest)
                            return ReferenceStretchBlt(*aDest, x, y, w, h, *aSource, sx, sy, sw, sh, rop, RgbOf(color));
                          if (!stretched)
                            return BitBlt(aScene.dest.Dc(), x, y, w, h, aScene.Source().Dc(), sx, sy, rop);
                          return StretchBlt(aScene.dest.Dc(), x, y, w, h, aScene.Source().Dc(), sx, sy, sw, sh, rop);
                        });
    SelectObject(s.dest.Dc(), old);
    DeleteObject(brush);
    return same;
  });
}

// Long rows and columns stretched by whole factors either way, by others, and mirrored.
TEST(GdiAgainstReference, StretchesAlongLongRowsAndColumns) {
  struct TCase {
    int source, dest;
  };
  // Among the pairs, 3 onto 1536 enlarges 512 times, 2000 onto 250 shrinks to an eighth, and 431
  // onto 1920 has no whole factor.
  for (const TCase& c : {TCase{1, 2000}, TCase{3, 1536}, TCase{1000, 2000}, TCase{2000, 1000}, TCase{2000, 250},
                         TCase{7, 1792}, TCase{300, 2000}, TCase{2000, 2000}, TCase{4000, 2000}, TCase{16384, 8192},
                         TCase{16385, 2000}, TCase{20000, 20000}, TCase{16, 48},
                         TCase{640, 1920}, TCase{431, 1920}, TCase{1920, 431}, TCase{3, 1000}})
    for (const bool mirrored : {false, true})
      for (const bool vertical : {false, true}) {
        TRandom random(static_cast<uint32_t>(c.source * 7 + c.dest));
        const auto raster = [&](int aLength) {
          // The raster is 2 pixels across the tested direction, and that side is never scaled, so
          // a difference comes from the long axis alone.
          TRaster made(vertical ? 2 : aLength, vertical ? aLength : 2, 0, random.OneIn(2));
          for (int y = 0; y < made.Height(); ++y)
            for (int x = 0; x < made.Width(); ++x) made.SetPixel(x, y, random.Pixel());
          return made;
        };
        TRaster source = raster(c.source), actual = raster(c.dest);
        // Copied before either side draws, so pixels that should stay untouched match as well.
        TRaster expected = actual;
        const int length = mirrored ? -c.dest : c.dest;
        // A mirrored image starts at the far edge and runs back: x = 2000 with w = -2000 keeps it
        // on the raster.
        const int x = mirrored && !vertical ? c.dest : 0, y = mirrored && vertical ? c.dest : 0;
        const int w = vertical ? 2 : length, h = vertical ? length : 2;
        const int sw = vertical ? 2 : c.source, sh = vertical ? c.source : 2;
        const TReferenceTarget referenceSource{&source, TRegionData(RECT{0, 0, source.Width(), source.Height()}), {}};
        const TReferenceTarget referenceDest{&expected, TRegionData(RECT{0, 0, expected.Width(), expected.Height()}),
                                             {}};
        ReferenceStretchBlt(referenceDest, x, y, w, h, referenceSource, 0, 0, sw, sh, SRCCOPY, std::nullopt);
        const HDC sourceDc = CreateRasterDC(&source), destDc = CreateRasterDC(&actual);
        EXPECT_TRUE(StretchBlt(destDc, x, y, w, h, sourceDc, 0, 0, sw, sh, SRCCOPY));
        DeleteDC(sourceDc);
        DeleteDC(destDc);
        EXPECT_TRUE(actual == expected) << c.source << " onto " << c.dest << (mirrored ? " mirrored" : "")
                                        << (vertical ? " down a column" : " along a row");
      }
}

// A source rectangle inside the source raster as a rule, outside it now and then.
RECT SourceRect(TRandom& aRandom, int aWidth, int aHeight) {
  if (aRandom.OneIn(10)) {
    const int x = aRandom.Coordinate(aWidth), y = aRandom.Coordinate(aHeight);
    return SaturatedRect(x, y, int64_t{x} + aRandom.Extent(aWidth), int64_t{y} + aRandom.Extent(aHeight));
  }
  // left is at most aWidth - 1 and the right edge at least left + 1, so this rectangle always
  // holds a pixel, even on a raster one pixel wide.
  const int left = static_cast<int>(aRandom.Between(0, aWidth - 1)),
            top = static_cast<int>(aRandom.Between(0, aHeight - 1));
  return RECT{left, top, static_cast<int>(aRandom.Between(left + 1, aWidth)),
              static_cast<int>(aRandom.Between(top + 1, aHeight))};
}

// A destination rectangle for a source one: as large, a whole multiple or part of it, or any.
RECT DestRect(TRandom& aRandom, const RECT& aSource, int aWidth, int aHeight) {
  const int x = aRandom.Coordinate(aWidth), y = aRandom.Coordinate(aHeight);
  const int64_t sourceWidth = int64_t{aSource.right} - aSource.left,
                sourceHeight = int64_t{aSource.bottom} - aSource.top;
  int64_t w = sourceWidth, h = sourceHeight;
  switch (aRandom.Between(0, 3)) {
    case 0:
      break;
    case 1:
      // The factors are drawn separately for each axis, so an image may double in width and grow
      // fourfold in height.
      w *= aRandom.Between(2, 4), h *= aRandom.Between(2, 4);
      break;
    case 2:
      // The division may leave nothing: a source one pixel wide divided by 2 gives an empty
      // destination.
      w /= aRandom.Between(1, 3), h /= aRandom.Between(1, 3);
      break;
    default:
      w = aRandom.Extent(aWidth), h = aRandom.Extent(aHeight);
  }
  return SaturatedRect(x, y, x + w, y + h);
}

TEST(GdiAgainstReference, AlphaBlends) {
  ForEachCase(3000000, [](uint32_t aSeed, TScene& s) {
    const RECT from = SourceRect(s.random, s.Source().Width(), s.Source().Height());
    const RECT to = DestRect(s.random, from, s.dest.Width(), s.dest.Height());
    // A constant alpha of 255 comes up in half the cases and 0 in a quarter; the rest lie strictly
    // between.
    const BYTE constants[] = {0, 255, 255, static_cast<BYTE>(s.random.Between(1, 254))};
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, constants[s.random.Between(0, 3)],
                              static_cast<BYTE>(s.random.OneIn(2) ? AC_SRC_ALPHA : 0)};
    // AlphaBlend takes extents, not edges, so they are worked out from the rectangles in 64 bits
    // and saturated.
    const int x = to.left, y = to.top, w = SaturatedSum(to.right, -int64_t{to.left}),
              h = SaturatedSum(to.bottom, -int64_t{to.top});
    const int sx = from.left, sy = from.top, sw = SaturatedSum(from.right, -int64_t{from.left}),
              sh = SaturatedSum(from.bottom, -int64_t{from.top});
    // The two BLENDFUNCTION bytes are turned into int for the message, as a stream would print
    // them as characters.
    return SameAsReference(
        aSeed, s,
        Described("AlphaBlend", x, y, w, h, sx, sy, sw, sh, int(blend.SourceConstantAlpha), int(blend.AlphaFormat)),
        [&](TScene& aScene, auto aDest, auto aSource) {
          if (aDest) return ReferenceAlphaBlend(*aDest, x, y, w, h, *aSource, sx, sy, sw, sh, blend);
          return AlphaBlend(aScene.dest.Dc(), x, y, w, h, aScene.Source().Dc(), sx, sy, sw, sh, blend);
        });
  });
}

TEST(GdiAgainstReference, EachAlphaFormat) {
  ForEachCase(4000000, [](uint32_t aSeed, TScene& s) {
    const RECT from = SourceRect(s.random, s.Source().Width(), s.Source().Height());
    RECT to = DestRect(s.random, from, s.dest.Width(), s.dest.Height());
    // Once in ten the left and right edges change places, which turns the destination round.
    if (s.random.OneIn(10)) std::swap(to.left, to.right);
    // Between includes both ends, so every format from afIgnored to afPremultiplied can be drawn.
    const TAlphaFormat format = static_cast<TAlphaFormat>(s.random.Between(afIgnored, afPremultiplied));
    return SameAsReference(aSeed, s,
                           Described("DrawWithAlphaFormat", to.left, to.top, to.right, to.bottom, from.left, from.top,
                                     from.right, from.bottom, int(format)),
                           [&](TScene& aScene, auto aDest, auto aSource) {
                             if (aDest) return ReferenceDrawWithAlphaFormat(*aDest, to, *aSource, from, format);
                             return DrawWithAlphaFormat(aScene.dest.Dc(), to, aScene.Source().Dc(), from, format);
                           });
  });
}

TEST(GdiAgainstReference, Gradients) {
  ForEachCase(5000000, [](uint32_t aSeed, TScene& s) {
    TRIVERTEX vertices[4];
    std::string what = "GradientFill(";
    for (TRIVERTEX& vertex : vertices) {
      const auto colour = [&] {
        // One channel in four is exactly 0 or 0xFF00, the ends of the scale in steps of a whole
        // high byte. The others use all 16 bits.
        return static_cast<COLOR16>(s.random.OneIn(4) ? s.random.Between(0, 1) * 0xFF00 : s.random.Between(0, 0xFFFF));
      };
      vertex = TRIVERTEX{s.random.Coordinate(s.dest.Width()),
                         s.random.Coordinate(s.dest.Height()),
                         colour(),
                         colour(),
                         colour(),
                         colour()};
      what += Described("", vertex.x, vertex.y, vertex.Red, vertex.Green, vertex.Blue, vertex.Alpha);
    }
    // The third rectangle runs from vertex 1 to vertex 2, so it shares a corner with each of the
    // others and may overlap them. count takes the first one, two or three, in this order.
    const GRADIENT_RECT mesh[] = {{0, 1}, {2, 3}, {1, 2}};
    const ULONG count = static_cast<ULONG>(s.random.Between(1, 3));
    const ULONG mode = s.random.OneIn(2) ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V;
    what += Described(" mesh", count, mode);
    return SameAsReference(aSeed, s, what, [&](TScene& aScene, auto aDest, auto) {
      if (aDest) return ReferenceGradientFill(*aDest, vertices, 4, mesh, count, mode);
      return GradientFill(aScene.dest.Dc(), vertices, 4, mesh, count, mode);
    });
  });
}

}  // namespace
