// Each way of changing what a DC draws through, seen by the drawing call right after it: a DC
// draws, its clip (or raster) changes, it draws again in another colour.
#include <gtest/gtest.h>

#include <functional>

#include "platform/winapi/gdi/Regions.h"
#include "tests/support/MemoryCanvas.h"

namespace {

constexpr int kWidth = 16, kHeight = 12;
constexpr TPixel kFirst = 0xFF0000, kSecond = 0x0000FF;

bool In(int aX, int aY, const RECT& aRect) {
  return aX >= aRect.left && aX < aRect.right && aY >= aRect.top && aY < aRect.bottom;
}

// Fills everything the DC lets through with aColour.
void FillAll(HDC aDc, TPixel aColour) {
  // TPixel has red in the highest of its colour bytes, a COLORREF in the lowest, so the channels
  // are taken apart and put together again: 0xFF0000 becomes RGB(255, 0, 0).
  const HBRUSH brush = CreateSolidBrush(RGB(aColour >> 16, (aColour >> 8) & 0xFF, aColour & 0xFF));
  // In logical units, and wide enough to cover the raster under each origin set here, the furthest
  // being (5, 5).
  const RECT all{-100, -100, 100, 100};
  FillRect(aDc, &all, brush);
  DeleteObject(brush);
}

HRGN Region(const RECT& aRect) { return CreateRectRgnIndirect(&aRect); }

using TArea = std::function<bool(int, int)>;

TArea Inside(const RECT& aRect) {
  // The rectangle is copied into the function, since some callers pass temporaries that are gone
  // before the cases run.
  return [aRect](int aX, int aY) { return In(aX, aY, aRect); };
}
bool Everywhere(int, int) { return true; }

// One change and its effect. The member before may be left empty, change may not: ExpectDrawn
// calls it unchecked. The areas are in device pixels, whatever origin the case sets.
struct TCase {
  const char* name;
  std::function<void(HDC, TRaster&)> before;  // then the first fill
  std::function<void(HDC, TRaster&)> change;  // then the second fill
  TArea first, second;                        // the pixels that each fill reaches
};

// Whether the pixels are aExpected's where aArea holds, else aElse's.
void ExpectFill(const TRaster& aRaster, const TArea& aArea, TPixel aExpected, const TRaster& aElse) {
  // aElse has to be as large as aRaster. The alpha byte is ignored, and the first wrong pixel ends
  // this function but not its caller.
  for (int y = 0; y < aRaster.Height(); ++y)
    for (int x = 0; x < aRaster.Width(); ++x)
      ASSERT_EQ(aRaster.Pixel(x, y) & 0x00FFFFFF, aArea(x, y) ? aExpected : aElse.Pixel(x, y) & 0x00FFFFFF)
          << x << ", " << y;
}

// Both fills on a raster DC, each checked, and the clip box after the second.
void ExpectDrawn(const TCase& c) {
  TRaster raster(kWidth, kHeight, 0x00FFFFFF);
  const HDC dc = CreateRasterDC(&raster);
  if (c.before) c.before(dc, raster);
  const TRaster blank = raster;
  FillAll(dc, kFirst);
  ExpectFill(raster, c.first, kFirst, blank);
  c.change(dc, raster);
  // Taken after the change, which may have resized the raster. Pixels that the second fill must
  // not reach are compared with this copy, so a clip that has become smaller has to leave the
  // first colour around it.
  const TRaster changed = raster;
  FillAll(dc, kSecond);
  ExpectFill(raster, c.second, kSecond, changed);
  // The clip's bounds, in logical coordinates, are those of the second fill.
  RECT drawn{0, 0, 0, 0};
  for (int y = 0; y < raster.Height(); ++y)
    for (int x = 0; x < raster.Width(); ++x) {
      const RECT pixel{x, y, x + 1, y + 1};
      // An empty rectangle adds nothing to a union, so the zero start does not pull the bounds to
      // (0, 0).
      if (c.second(x, y)) UnionRect(&drawn, &drawn, &pixel);
    }
  POINT origin;
  GetViewportOrgEx(dc, &origin);
  // Device to logical: with the origin at (3, 2), the area {3, 2, 7, 6} becomes {0, 0, 4, 4}.
  OffsetRect(&drawn, -origin.x, -origin.y);
  RECT box;
  GetClipBox(dc, &box);
  EXPECT_TRUE(EqualRect(&box, &drawn));
  // The DC was made on the address of raster, so it goes first, while that still exists.
  DeleteDC(dc);
}

TEST(GdiClipChanges, EachChangeIsSeenByTheNextDrawing) {
  const RECT inner{2, 3, 10, 8}, hole{4, 4, 6, 6}, left{0, 0, 8, kHeight}, narrow{0, 0, 4, kHeight};
  // Reaches past the 16 x 12 raster but lies within the 20 x 14 it grows to, so the second fill
  // has to show the part of the clip that was outside at first.
  const RECT larger{1, 1, kWidth + 2, kHeight + 1};
  const auto intersect = [](const RECT& aRect) {
    return [aRect](HDC aDc, TRaster&) { IntersectClipRect(aDc, aRect.left, aRect.top, aRect.right, aRect.bottom); };
  };
  const auto select = [](const RECT& aRect) {
    return [aRect](HDC aDc, TRaster&) {
      const HRGN region = Region(aRect);
      // The region is deleted right after it is selected, so the DC has to draw through its own
      // copy.
      SelectClipRgn(aDc, region);
      DeleteObject(region);
    };
  };
  const auto resize = [](int aWidth, int aHeight) {
    // The DC is not told of the new size; the next drawing has to take it from the raster.
    return [aWidth, aHeight](HDC, TRaster& aRaster) { aRaster.Resize(aWidth, aHeight, 0x00FFFFFF); };
  };
  // An L of two rectangles, selected; the region object stays for the change to alter.
  HRGN shape = nullptr;
  // The handle is captured by reference, so that the change of the same case finds it. That change
  // has to delete the region, as the next case to select the shape overwrites the handle.
  const auto selectShape = [&](HDC aDc, TRaster&) {
    shape = Region(RECT{2, 3, 10, 5});
    const HRGN foot = Region(RECT{2, 5, 5, 8});
    CombineRgn(shape, shape, foot, RGN_OR);
    DeleteObject(foot);
    SelectClipRgn(aDc, shape);
  };
  const TArea inShape = [](int x, int y) { return In(x, y, RECT{2, 3, 10, 5}) || In(x, y, RECT{2, 5, 5, 8}); };
  const auto both = [](TArea a, TArea b) { return [a, b](int x, int y) { return a(x, y) && b(x, y); }; };
  const TCase cases[] = {
      {"IntersectClipRect", {}, intersect(inner), Everywhere, Inside(inner)},
      {"ExcludeClipRect", {}, [&](HDC aDc, TRaster&) { ExcludeClipRect(aDc, 2, 3, 10, 8); }, Everywhere,
       [&](int x, int y) { return !In(x, y, inner); }},
      {"ExcludeClipRect from a clip rectangle", intersect(inner),
       [&](HDC aDc, TRaster&) { ExcludeClipRect(aDc, hole.left, hole.top, hole.right, hole.bottom); }, Inside(inner),
       [&](int x, int y) { return In(x, y, inner) && !In(x, y, hole); }},
      {"IntersectClipRect of a region of two rectangles", selectShape,
       [&](HDC aDc, TRaster& aRaster) {
         intersect(narrow)(aDc, aRaster);
         DeleteObject(shape);
       },
       inShape, both(inShape, Inside(narrow))},
      {"IntersectClipRect after the origin moved", [](HDC aDc, TRaster&) { SetViewportOrgEx(aDc, 3, 2, nullptr); },
       intersect(RECT{0, 0, 4, 4}), Everywhere, Inside(RECT{3, 2, 7, 6})},
      {"the origin moved: the clip stays where it is on the device", intersect(inner),
       [](HDC aDc, TRaster&) { SetViewportOrgEx(aDc, 5, 5, nullptr); }, Inside(inner), Inside(inner)},
      {"SelectClipRgn", {}, select(inner), Everywhere, Inside(inner)},
      {"SelectClipRgn of nil", intersect(inner), [](HDC aDc, TRaster&) { SelectClipRgn(aDc, nullptr); },
       Inside(inner), Everywhere},
      {"SelectObject of a region", {},
       [&](HDC aDc, TRaster&) {
         const HRGN region = Region(inner);
         SelectObject(aDc, region);
         DeleteObject(region);
       },
       Everywhere, Inside(inner)},
      {"the selected region changed afterwards: the clip stays", selectShape,
       [&](HDC, TRaster&) {
         // Moved, made as large as the raster and deleted: a DC still drawing through this object
         // could not fill just the L.
         OffsetRgn(shape, 1, 1);
         SetRectRgn(shape, 0, 0, kWidth, kHeight);
         DeleteObject(shape);
       },
       inShape, inShape},
      {"RestoreDC to no clip",
       [&](HDC aDc, TRaster& aRaster) {
         // Saved while there is no clip, so that is what the restore brings back.
         SaveDC(aDc);
         intersect(inner)(aDc, aRaster);
       },
       [](HDC aDc, TRaster&) { RestoreDC(aDc, -1); }, Inside(inner), Everywhere},
      {"RestoreDC to a clip",
       [&](HDC aDc, TRaster& aRaster) {
         intersect(left)(aDc, aRaster);
         SaveDC(aDc);
         intersect(narrow)(aDc, aRaster);
       },
       [](HDC aDc, TRaster&) { RestoreDC(aDc, -1); }, Inside(narrow), Inside(left)},
      {"RestoreDC over two levels",
       [&](HDC aDc, TRaster& aRaster) {
         // Level 1 holds no clip, level 2 the left half. Restoring level 1 drops both at once,
         // whereas −1 would go back to level 2.
         SaveDC(aDc);
         intersect(left)(aDc, aRaster);
         SaveDC(aDc);
         intersect(inner)(aDc, aRaster);
       },
       [](HDC aDc, TRaster&) { RestoreDC(aDc, 1); }, both(Inside(left), Inside(inner)), Everywhere},
      {"SaveDC and a new clip", intersect(left),
       [&](HDC aDc, TRaster& aRaster) {
         // Saving must not part the DC from its clip: the new rectangle still narrows the left
         // half, to {2, 3, 8, 8}.
         SaveDC(aDc);
         intersect(inner)(aDc, aRaster);
       },
       Inside(left), both(Inside(left), Inside(inner))},
      {"the raster grows", {}, resize(kWidth + 4, kHeight + 2), Everywhere, Everywhere},
      {"the raster widens", {}, resize(kWidth + 4, kHeight), Everywhere, Everywhere},
      {"the raster gets taller", {}, resize(kWidth, kHeight + 2), Everywhere, Everywhere},
      {"the raster shrinks", {}, resize(kWidth - 6, kHeight - 5), Everywhere, Everywhere},
      {"the raster grows under a clip region larger than it was", select(larger), resize(kWidth + 4, kHeight + 2),
       Inside(larger), Inside(larger)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectDrawn(c);
  }
}

TEST(GdiClipChanges, AMemoryDcDrawsOnTheWholeOfEachBitmapSelected) {
  TMemoryCanvas canvas(4, 4);
  // Filled first at 4 x 4, so that bounds kept from the small bitmap would show in the second
  // fill.
  FillAll(canvas.Dc(), kFirst);
  const HBITMAP larger = CreateCompatibleBitmap(canvas.Dc(), 9, 7);
  const HGDIOBJ old = SelectObject(canvas.Dc(), larger);
  FillAll(canvas.Dc(), kSecond);
  // This raster belongs to the bitmap, so it is not used after the bitmap is deleted.
  const TRaster& raster = *GetBitmapRaster(larger);
  for (int y = 0; y < raster.Height(); ++y)
    for (int x = 0; x < raster.Width(); ++x) ASSERT_EQ(raster.Pixel(x, y) & 0x00FFFFFF, kSecond) << x << ", " << y;
  SelectObject(canvas.Dc(), old);
  DeleteObject(larger);
}

}  // namespace
