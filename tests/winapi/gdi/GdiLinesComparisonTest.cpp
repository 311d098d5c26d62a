// Lines and focus rectangles compared pixel for pixel with the reference loops on seeded random
// scenes: end points around the raster, far outside it and near the ends of the 32-bit range;
// every pen style; thin and wide pens; clip regions; both background modes.
#include <gtest/gtest.h>

#include <random>

#include "platform/winapi/gdi/Regions.h"
#include "tests/winapi/gdi/GdiLinesReference.h"
#include "tests/winapi/gdi/GdiRandomScene.h"

namespace {

// The seeds are literals, so with the same standard library a scene number printed by a failing
// test names the same scene on the next run. An added or removed random draw shifts all scenes
// after it.
constexpr int kScenes = 3000;

// Six of the eleven widths are 1 because the reference applies a dash pattern only at width 1; an
// even choice would leave the dashed styles rarely tested. The braces in the return evaluate left
// to right, so style, width and colour are drawn in that order.
TReferencePen RandomPen(std::mt19937& aRandom) {
  static constexpr int kStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
  static constexpr int kWidths[] = {1, 1, 1, 1, 1, 1, 2, 3, 4, 7, 16};
  return TReferencePen{kStyles[aRandom() % std::size(kStyles)], kWidths[aRandom() % std::size(kWidths)],
                       RandomColor(aRandom)};
}

POINT RandomPoint(std::mt19937& aRandom, int aSpan) {
  return POINT{RandomCoordinate(aRandom, aSpan), RandomCoordinate(aRandom, aSpan)};
}

TEST(GdiLinesComparison, LinesDrawTheReferencesPixels) {
  std::mt19937 random(1701);
  int drawn = 0;
  for (int i = 0; i < kScenes; ++i) {
    const TRandomScene scene(random);
    const TReferencePen pen = RandomPen(random);
    const HPEN handle = CreatePen(pen.style, pen.width, pen.color);
    const HGDIOBJ old = SelectObject(scene.Dc(), handle);
    // Collects the end points for the failure message, since a scene's own description holds the
    // raster, origin and clip but not the lines.
    std::string lines;
    // One to three lines with the same pen, so later lines also cross pixels that earlier ones
    // have changed.
    for (int line = static_cast<int>(random() % 3) + 1; line > 0; --line) {
      const POINT from = RandomPoint(random, scene.Span()), to = RandomPoint(random, scene.Span());
      MoveToEx(scene.Dc(), from.x, from.y, nullptr);
      LineTo(scene.Dc(), to.x, to.y);
      ReferenceLine(scene.Reference(), pen, from, to);
      lines += " (" + std::to_string(from.x) + "," + std::to_string(from.y) + ")-(" + std::to_string(to.x) + "," +
               std::to_string(to.y) + ")";
    }
    // The old pen goes back first, because GDI does not allow a pen to be deleted while it is
    // selected into a DC.
    SelectObject(scene.Dc(), old);
    DeleteObject(handle);
    const std::string difference = scene.Difference();
    drawn += scene.Drawn();
    // Stops at the first scene that differs. Returning here leaks nothing: the pen is already
    // deleted and the scene's destructor deletes the DC.
    ASSERT_EQ(difference, "") << "scene " << i << ", pen style " << pen.style << " width " << pen.width << ", lines"
                              << lines;
  }
  // Guards against an empty success: if nearly all lines missed the clip, both rasters would stay
  // equal without testing anything. With 3000 scenes, more than 600 must have changed a pixel.
  EXPECT_GT(drawn, kScenes / 5) << "scenes where the reference drew something";
}

// From the middle of a raster to each point of a square around it, near and a million times as
// far, with each style, through a clip of two rectangles.
TEST(GdiLinesComparison, LinesOfEverySlopeDrawTheReferencesPixels) {
  constexpr int kSide = 64, kMiddle = 32;
  const RECT clip[] = {{4, 2, 40, 60}, {30, 20, 62, 50}};
  // At the larger scale an end point lies at most 32 + 32 * 1000000 = 32000032 from zero, which
  // still fits a 32-bit coordinate.
  for (const int scale : {1, 1000000})
    for (const TReferencePen pen :
         {TReferencePen{PS_SOLID, 1, RGB(1, 2, 3)}, TReferencePen{PS_DASHDOT, 1, RGB(1, 2, 3)},
          TReferencePen{PS_SOLID, 3, RGB(1, 2, 3)}}) {
      // The expected raster is copied before any drawing. All 256 lines then pile up on both
      // rasters, which are compared once for each pair of scale and pen.
      TRaster raster(kSide, kSide, 0x00FFFFFF), expected(raster);
      const HDC dc = CreateRasterDC(&raster);
      const HRGN region = CreateRectRgnIndirect(&clip[0]), second = CreateRectRgnIndirect(&clip[1]);
      CombineRgn(region, region, second, RGN_OR);
      SelectClipRgn(dc, region);
      const HPEN handle = CreatePen(pen.style, pen.width, pen.color);
      SelectObject(dc, handle);
      SetBkColor(dc, RGB(9, 9, 9));
      const TReferenceCanvas reference{expected, {clip[0], clip[1]}, {}, {0, 0}, 0, RGB(9, 9, 9), OPAQUE};
      // Walks the square clockwise from its top left corner, 64 points a side. The offset along a
      // side runs from -32 to 31, so each side leaves its last corner to the next one: the top
      // ends at (31,-32) and the right side starts at (32,-32). No point comes twice.
      for (int i = 0; i < 8 * kMiddle; ++i) {
        const int side = i / (2 * kMiddle), along = i % (2 * kMiddle) - kMiddle;
        const POINT corner = side == 0   ? POINT{along, -kMiddle}
                             : side == 1 ? POINT{kMiddle, along}
                             : side == 2 ? POINT{-along, kMiddle}
                                         : POINT{-kMiddle, -along};
        const POINT to{kMiddle + corner.x * scale, kMiddle + corner.y * scale};
        MoveToEx(dc, kMiddle, kMiddle, nullptr);
        LineTo(dc, to.x, to.y);
        ReferenceLine(reference, pen, POINT{kMiddle, kMiddle}, to);
      }
      EXPECT_TRUE(raster == expected) << "scale " << scale << ", pen style " << pen.style << " width " << pen.width;
      // The DC goes before the pen, as the pen is still selected into it. EXPECT_TRUE above does
      // not return, so this cleanup runs after a mismatch too.
      DeleteDC(dc);
      DeleteObject(handle);
      DeleteObject(region);
      DeleteObject(second);
    }
}

TEST(GdiLinesComparison, FocusRectanglesDrawTheReferencesPixels) {
  std::mt19937 random(1702);
  int drawn = 0;
  for (int i = 0; i < kScenes; ++i) {
    const TRandomScene scene(random);
    // Some of these rectangles have reversed or equal edges, so the case where nothing may be
    // drawn is compared as well.
    const RECT rect = RandomRect(random, scene.Span());
    DrawFocusRect(scene.Dc(), &rect);
    ReferenceFocusRect(scene.Reference(), rect);
    drawn += scene.Drawn();
    ASSERT_EQ(scene.Difference(), "") << "scene " << i << ", rectangle (" << rect.left << "," << rect.top << ","
                                      << rect.right << "," << rect.bottom << ")";
  }
  EXPECT_GT(drawn, kScenes / 5) << "scenes where the reference drew something";
}

}  // namespace
