#include <absl/container/inlined_vector.h>
#include <pixman.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/gdi/Paint.h"

namespace {

// One axis of a blit: destSize destination pixels from destStart, each showing the source pixel
// that holds its centre, of sourceSize pixels from sourceStart (in reverse when mirrored).
struct TAxis {
  int64_t destStart;
  int64_t destSize;  // above 0
  int64_t sourceStart;
  int64_t sourceSize;  // at least 0
  bool mirror;

  bool OneToOne() const { return sourceSize == destSize && !mirror; }
  uint64_t Twice() const { return 2 * static_cast<uint64_t>(destSize); }
  // Where the centre of destination pixel aDest falls in the source, in 1 / Twice() of a pixel
  // from sourceStart (below 2^33 × 2^31).
  uint64_t Centre(int64_t aDest) const {
    const int64_t index = mirror ? destStart + destSize - 1 - aDest : aDest - destStart;
    return (2 * static_cast<uint64_t>(index) + 1) * static_cast<uint64_t>(sourceSize);
  }
  int64_t SourceOf(int64_t aDest) const {
    if (OneToOne()) return sourceStart + (aDest - destStart);
    return sourceStart + static_cast<int64_t>(Centre(aDest) / Twice());
  }
};

// The first of [aLow, aHigh) from which on aPassed holds (it holds from some point on); aHigh
// when it never does.
template <class F>
int64_t FirstPassing(int64_t aLow, int64_t aHigh, F aPassed) {
  while (aLow < aHigh) {
    const int64_t middle = aLow + (aHigh - aLow) / 2;
    if (aPassed(middle))
      aHigh = middle;
    else
      aLow = middle + 1;
  }
  return aLow;
}

// [aLow, aHigh) narrowed to the destination pixels whose source pixel lies in [0, aLimit).
void KeepInside(const TAxis& aAxis, LONG& aLow, LONG& aHigh, int aLimit) {
  // The source pixel runs up along the axis, or down when mirrored.
  const auto past = [&](int64_t aBound) {
    return [&aAxis, aBound](int64_t aDest) {
      return aAxis.mirror ? aAxis.SourceOf(aDest) < aBound : aAxis.SourceOf(aDest) >= aBound;
    };
  };
  const int64_t low = FirstPassing(aLow, aHigh, past(aAxis.mirror ? aLimit : 0));
  aHigh = static_cast<LONG>(FirstPassing(low, aHigh, past(aAxis.mirror ? 0 : aLimit)));
  aLow = static_cast<LONG>(low);
}

// The axes of a destination column or row range read one to one from 0 on.
TAxis OneToOneAxis(LONG aLow, LONG aHigh) {
  const int64_t size = int64_t{aHigh} - aLow;
  return TAxis{aLow, size, 0, size, false};
}

// The source pixels that the axes give aReach, copied, the axes moved onto the copy.
TRaster CopiedArea(const TRaster& aSource, TAxis& aX, TAxis& aY, const RECT& aReach) {
  const auto span = [](TAxis& aAxis, LONG aLow, LONG aHigh) {
    const int64_t first = aAxis.SourceOf(aLow), last = aAxis.SourceOf(aHigh - 1);
    const int64_t low = std::min(first, last);
    aAxis.sourceStart -= low;
    return std::pair{static_cast<int>(low), static_cast<int>(std::max(first, last) + 1 - low)};
  };
  const auto [left, width] = span(aX, aReach.left, aReach.right);
  const auto [top, height] = span(aY, aReach.top, aReach.bottom);
  TRaster copy(width, height);
  for (int y = 0; y < height; ++y) std::copy_n(aSource.ScanLine(top + y) + left, width, copy.ScanLine(y));
  return copy;
}

// The source pixels that the axes give aReach, nearest pixel, as a raster of the reach's size:
// for the stretches that pixman's fixed point does not map exactly.
TRaster Gathered(const TRaster& aSource, const TAxis& aX, const TAxis& aY, const RECT& aReach) {
  const int width = aReach.right - aReach.left, height = aReach.bottom - aReach.top;
  std::vector<int> columns(static_cast<size_t>(width));
  for (int i = 0; i < width; ++i) columns[i] = static_cast<int>(aX.SourceOf(int64_t{aReach.left} + i));
  TRaster gathered(width, height);
  int64_t previous = -1;
  for (int y = 0; y < height; ++y) {
    TPixel* row = gathered.ScanLine(y);
    const int64_t sourceY = aY.SourceOf(int64_t{aReach.top} + y);
    if (sourceY == previous) {
      std::copy_n(gathered.ScanLine(y - 1), width, row);
      continue;
    }
    previous = sourceY;
    const TPixel* from = aSource.ScanLine(static_cast<int>(sourceY));
    for (int i = 0; i < width; ++i) row[i] = from[columns[i]];
  }
  return gathered;
}

// Whether the destination pixels from aFrom on, aCount of them, read the source pixels at
// (aUnit × i + aStart) / 65536 rounded down, i counted from aFrom: the axis's centres stepped
// without a division.
bool PicksAsFixedPoint(const TAxis& aAxis, int64_t aFrom, int64_t aCount, int64_t aUnit, int64_t aStart) {
  const uint64_t twice = aAxis.Twice(), step = 2 * static_cast<uint64_t>(aAxis.sourceSize);
  const int64_t stepPixels = static_cast<int64_t>(step / twice);
  const uint64_t stepRest = step % twice;
  int64_t pixel = aAxis.SourceOf(aFrom);
  uint64_t rest = aAxis.Centre(aFrom) % twice;
  for (int64_t i = 0; i < aCount; ++i) {
    if ((aUnit * i + aStart) >> 16 != pixel) return false;
    if (aAxis.mirror) {
      pixel -= stepPixels;
      if (rest < stepRest) {
        rest += twice;
        --pixel;
      }
      rest -= stepRest;
    } else {
      pixel += stepPixels;
      rest += stepRest;
      if (rest >= twice) {
        rest -= twice;
        ++pixel;
      }
    }
  }
  return true;
}

// pixman's nearest filter samples destination pixel i (counted from the first one drawn) at
// scale × (i + 1/2) + translation, rounded to its 16.16 fixed point, less its least step. With the
// scale rounded to fixed point and the translation that puts the first centre where it belongs,
// rounded down, that picks the axis's source pixels exactly when the scale is a whole number of
// steps; for other scales only when the pixels drawn say so. None when it does not, or for sizes
// beyond what its coordinates hold.
std::optional<std::pair<pixman_fixed_t, pixman_fixed_t>> FixedMap(const TAxis& aAxis, LONG aFrom, LONG aTo,
                                                                   int aSourceLimit) {
  constexpr int64_t kOne = pixman_fixed_1, kFarthest = 1 << 14;
  const int64_t count = int64_t{aTo} - aFrom;
  if (aAxis.sourceSize == 0 || count > kFarthest || aSourceLimit > kFarthest) return std::nullopt;
  const int64_t scale = (2 * kOne * aAxis.sourceSize + aAxis.destSize) / (2 * aAxis.destSize);
  if (scale == 0 || scale > kOne * kFarthest) return std::nullopt;
  const int64_t start = kOne * aAxis.SourceOf(aFrom) +
                        static_cast<int64_t>(kOne * (aAxis.Centre(aFrom) % aAxis.Twice()) / aAxis.Twice());
  const int64_t unit = aAxis.mirror ? -scale : scale;
  if (kOne * aAxis.sourceSize % aAxis.destSize != 0 && !PicksAsFixedPoint(aAxis, aFrom, count, unit, start))
    return std::nullopt;
  return std::pair{static_cast<pixman_fixed_t>(unit), static_cast<pixman_fixed_t>(start + 1 - ((unit + 1) >> 1))};
}

std::optional<pixman_transform_t> FixedTransform(const TAxis& aX, const TAxis& aY, const RECT& aReach,
                                                 const TRaster& aSource) {
  const auto x = FixedMap(aX, aReach.left, aReach.right, aSource.Width());
  const auto y = FixedMap(aY, aReach.top, aReach.bottom, aSource.Height());
  if (!x || !y) return std::nullopt;
  return pixman_transform_t{{{x->first, 0, x->second}, {0, y->first, y->second}, {0, 0, pixman_fixed_1}}};
}

struct TImageRelease {
  void operator()(pixman_image_t* aImage) const { pixman_image_unref(aImage); }
};
using TImage = std::unique_ptr<pixman_image_t, TImageRelease>;

// An image over aRaster's pixels, in either row order (pixman steps back through a bottom-up one).
TImage ImageOf(const TRaster& aRaster, pixman_format_code_t aFormat) {
  return TImage(pixman_image_create_bits_no_clear(aFormat, aRaster.Width(), aRaster.Height(),
                                                  const_cast<TPixel*>(aRaster.ScanLine(0)),
                                                  aRaster.RowStep() * static_cast<int>(sizeof(TPixel))));
}

// The parts of aClip inside aReach.
class TClipRegion {
 public:
  TClipRegion(const TRegionData& aClip, const RECT& aReach) {
    absl::InlinedVector<pixman_box32_t, 8> boxes;
    aClip.ForEachRect([&](const RECT& aRect) {
      RECT part;
      if (IntersectRect(&part, &aRect, &aReach))
        boxes.push_back(pixman_box32_t{part.left, part.top, part.right, part.bottom});
    });
    pixman_region32_init_rects(&fRegion, boxes.data(), static_cast<int>(boxes.size()));
  }
  ~TClipRegion() { pixman_region32_fini(&fRegion); }
  TClipRegion(const TClipRegion&) = delete;
  TClipRegion& operator=(const TClipRegion&) = delete;
  pixman_region32_t* Region() { return &fRegion; }

 private:
  pixman_region32_t fRegion;
};

// Composites aStore onto aDest with pixman for a mode it has a form for: the aWidth × aHeight
// pixels from (aDestX, aDestY) read aStore from (aSourceX, aSourceY), through aTransform when
// there is one.
void Composite(pixman_image_t* aDest, int aDestX, int aDestY, int aWidth, int aHeight, const TRaster& aStore,
               int aSourceX, int aSourceY, const pixman_transform_t* aTransform, TBlitMode aMode, TPixel aConstant) {
  const bool straight = aMode == TBlitMode::bmStraightOver;
  // A straight-alpha source is its colours, opaque, through its own alpha as the mask.
  const TImage source =
      ImageOf(aStore, aMode == TBlitMode::bmOpaque || straight ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8);
  TImage mask;
  if (straight) {
    mask = ImageOf(aStore, PIXMAN_a8r8g8b8);
  } else if (aMode == TBlitMode::bmOver && aConstant < 255) {
    const pixman_color_t constant{0, 0, 0, static_cast<uint16_t>(aConstant * 257)};
    mask.reset(pixman_image_create_solid_fill(&constant));
  }
  if (aTransform) {
    for (pixman_image_t* image : {source.get(), straight ? mask.get() : nullptr}) {
      if (!image) continue;
      pixman_image_set_transform(image, aTransform);
      pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
    }
  }
  const pixman_op_t op = aMode == TBlitMode::bmCopy || aMode == TBlitMode::bmOpaque ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
  pixman_image_composite32(op, source.get(), mask.get(), aDest, aSourceX, aSourceY, aSourceX, aSourceY, aDestX,
                           aDestY, aWidth, aHeight);
}

// (s × c + d × (255 − c) + 127) / 255 for each byte of aCount pixels, 16 bytes at a time in 16-bit
// lanes (x / 255 is (x + 1 + x / 256) / 256 for the sums that come up); the last few pixels go
// through a block of their own.
void MixRow(TPixel* aDest, const TPixel* aSource, int aCount, TPixel aConstant) {
  using TBytes = uint8_t __attribute__((vector_size(16)));
  using TLanes = uint16_t __attribute__((vector_size(32)));
  constexpr int kBlock = sizeof(TBytes) / sizeof(TPixel);
  const TLanes constant = TLanes{} + static_cast<uint16_t>(aConstant);
  const TLanes rest = TLanes{} + static_cast<uint16_t>(255 - aConstant);
  const auto mix = [&](TPixel* aTo, const TPixel* aFrom) {
    TBytes source, dest;
    std::memcpy(&source, aFrom, sizeof source);
    std::memcpy(&dest, aTo, sizeof dest);
    const TLanes sum =
        __builtin_convertvector(source, TLanes) * constant + __builtin_convertvector(dest, TLanes) * rest + 127;
    const TBytes mixed = __builtin_convertvector((sum + 1 + (sum >> 8)) >> 8, TBytes);
    std::memcpy(aTo, &mixed, sizeof mixed);
  };
  int i = 0;
  for (; i + kBlock <= aCount; i += kBlock) mix(aDest + i, aSource + i);
  if (i == aCount) return;
  TPixel to[kBlock] = {}, from[kBlock] = {};
  std::copy(aDest + i, aDest + aCount, to);
  std::copy(aSource + i, aSource + aCount, from);
  mix(to, from);
  std::copy_n(to, aCount - i, aDest + i);
}

// aRow(destination pixels, source pixels, count) over the visible part of aReach, row by row, the
// source read one to one along the axes.
template <class F>
void CombineRows(const TPaintTarget& aTarget, const RECT& aReach, const TRaster& aStore, const TAxis& aX,
                 const TAxis& aY, F aRow) {
  aTarget.PaintRows(aReach, [&](TPixel* aPixels, int aCount, int aLeft, int aTop) {
    aRow(aPixels, aStore.ScanLine(static_cast<int>(aY.SourceOf(aTop))) + aX.SourceOf(aLeft), aCount);
  });
}

// A row of aCombine(destination pixel, source pixel).
template <class F>
auto PixelByPixel(F aCombine) {
  return [aCombine](TPixel* aDest, const TPixel* aSource, int aCount) {
    for (int i = 0; i < aCount; ++i) aDest[i] = aCombine(aDest[i], aSource[i]);
  };
}

}  // namespace

TBlitGeometry BlitGeometry(const RECT& aDest, int aSourceX, int aSourceY, int aSourceWidth, int aSourceHeight) {
  TBlitGeometry geometry{aDest, aSourceX, aSourceY, aSourceWidth, aSourceHeight, false, false};
  RECT& dest = geometry.dest;
  const bool destMirrorX = dest.right < dest.left, destMirrorY = dest.bottom < dest.top;
  if (destMirrorX) std::swap(dest.left, dest.right);
  if (destMirrorY) std::swap(dest.top, dest.bottom);
  const bool sourceMirrorX = aSourceWidth < 0, sourceMirrorY = aSourceHeight < 0;
  if (sourceMirrorX) {
    geometry.sourceX = SaturatedSum(aSourceX, aSourceWidth);
    geometry.sourceWidth = SaturatedSum(0, -int64_t{aSourceWidth});
  }
  if (sourceMirrorY) {
    geometry.sourceY = SaturatedSum(aSourceY, aSourceHeight);
    geometry.sourceHeight = SaturatedSum(0, -int64_t{aSourceHeight});
  }
  geometry.mirrorX = destMirrorX != sourceMirrorX;
  geometry.mirrorY = destMirrorY != sourceMirrorY;
  return geometry;
}

void Blit(const TPaintTarget& aTarget, const TBlitGeometry& aGeometry, const TRaster& aSource, TBlitMode aMode,
          TPixel aConstant) {
  const RECT& dest = aGeometry.dest;
  const RECT bounds = aTarget.clip.Bounds();
  RECT reach;
  if (!IntersectRect(&reach, &bounds, &dest)) return;
  TAxis x{dest.left, int64_t{dest.right} - dest.left, aGeometry.sourceX, aGeometry.sourceWidth, aGeometry.mirrorX};
  TAxis y{dest.top, int64_t{dest.bottom} - dest.top, aGeometry.sourceY, aGeometry.sourceHeight, aGeometry.mirrorY};
  KeepInside(x, reach.left, reach.right, aSource.Width());
  KeepInside(y, reach.top, reach.bottom, aSource.Height());
  if (reach.left >= reach.right || reach.top >= reach.bottom) return;
  const int width = reach.right - reach.left, height = reach.bottom - reach.top;

  // The pixels read: the source's own, or a copy when the source is the destination, or
  // gathered for a stretch that pixman does not map exactly.
  const TRaster* store = &aSource;
  TRaster held;
  const auto hold = [&](TRaster aPixels) {
    held = std::move(aPixels);
    store = &held;
    x = OneToOneAxis(reach.left, reach.right);
    y = OneToOneAxis(reach.top, reach.bottom);
  };
  if (&aSource == aTarget.raster) {
    held = CopiedArea(aSource, x, y, reach);
    store = &held;
  }
  std::optional<pixman_transform_t> transform;
  if (!x.OneToOne() || !y.OneToOne()) {
    transform = FixedTransform(x, y, reach, *store);
    if (!transform) hold(Gathered(*store, x, y, reach));
  }
  const int sourceX = transform ? 0 : static_cast<int>(x.SourceOf(reach.left));
  const int sourceY = transform ? 0 : static_cast<int>(y.SourceOf(reach.top));

  const auto combine = [&](auto aCombine) {
    if (transform) {
      TRaster stretched(width, height);
      Composite(ImageOf(stretched, PIXMAN_a8r8g8b8).get(), 0, 0, width, height, *store, 0, 0, &*transform,
                TBlitMode::bmCopy, 255);
      hold(std::move(stretched));
    }
    CombineRows(aTarget, reach, *store, x, y, aCombine);
  };
  switch (aMode) {
    case TBlitMode::bmMix:
      return combine([aConstant](TPixel* aDest, const TPixel* aFrom, int aCount) {
        MixRow(aDest, aFrom, aCount, aConstant);
      });
    case TBlitMode::bmOr:
      return combine(PixelByPixel([](TPixel aPixel, TPixel aFrom) { return aPixel | aFrom; }));
    case TBlitMode::bmAnd:
      return combine(PixelByPixel([](TPixel aPixel, TPixel aFrom) { return aPixel & aFrom; }));
    case TBlitMode::bmXor:
      return combine(PixelByPixel([](TPixel aPixel, TPixel aFrom) { return aPixel ^ aFrom; }));
    default: {
      const TImage target = ImageOf(*aTarget.raster, PIXMAN_a8r8g8b8);
      TClipRegion clip(aTarget.clip, reach);
      pixman_image_set_clip_region32(target.get(), clip.Region());
      Composite(target.get(), reach.left, reach.top, width, height, *store, sourceX, sourceY,
                transform ? &*transform : nullptr, aMode, aConstant);
    }
  }
}

BOOL StretchBlt(HDC aDest, int aX, int aY, int aWidth, int aHeight, HDC aSource, int aSourceX, int aSourceY,
                int aSourceWidth, int aSourceHeight, DWORD aRop) {
  const auto blit = [&](TBlitMode aMode) {
    std::lock_guard guard(GdiLock());
    const std::optional<TPaintTarget> target = PaintTargetOf(aDest);
    const std::optional<TPaintTarget> source = PaintTargetOf(aSource);
    if (!target || !source) return FailWith<BOOL>(ERROR_INVALID_HANDLE, FALSE);
    const POINT sourceAt = source->Device(aSourceX, aSourceY);
    const TBlitGeometry geometry = BlitGeometry(target->Device(RectOf(aX, aY, aWidth, aHeight)), sourceAt.x,
                                                sourceAt.y, aSourceWidth, aSourceHeight);
    Blit(*target, geometry, *source->raster, aMode);
    return TRUE;
  };
  switch (aRop) {
    case SRCCOPY: return blit(TBlitMode::bmCopy);
    case SRCPAINT: return blit(TBlitMode::bmOr);
    case SRCAND: return blit(TBlitMode::bmAnd);
    case SRCINVERT: return blit(TBlitMode::bmXor);
    default: return PatBlt(aDest, aX, aY, aWidth, aHeight, aRop);  // needs no source
  }
}

BOOL BitBlt(HDC aDest, int aX, int aY, int aWidth, int aHeight, HDC aSource, int aSourceX, int aSourceY, DWORD aRop) {
  return StretchBlt(aDest, aX, aY, aWidth, aHeight, aSource, aSourceX, aSourceY, aWidth, aHeight, aRop);
}
