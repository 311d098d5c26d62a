// Lines and focus rectangles compared pixel for pixel with the reference loops on seeded random
// scenes: end points around the raster, far outside it and near the ends of the 32-bit range;
// every pen style; thin and wide pens; clip regions; both background modes.
#include <gtest/gtest.h>

#include <random>

#include "tests/winapi/GdiLinesReference.h"
#include "tests/winapi/GdiRandomScene.h"

namespace {

constexpr int kScenes = 3000;

TReferencePen RandomPen(std::mt19937& aRandom) {
  static constexpr int kStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
  // Six of the eleven entries are 1, so somewhat more than half of the pens are thin and the rest
  // are spread over the wide ones.
  static constexpr int kWidths[] = {1, 1, 1, 1, 1, 1, 2, 3, 4, 7, 16};
  // Braces evaluate their elements from left to right, so the random numbers are drawn in a fixed
  // order; function arguments would leave that order open and could change the scenes between
  // compilers.
  return TReferencePen{kStyles[aRandom() % std::size(kStyles)], kWidths[aRandom() % std::size(kWidths)],
                       RandomColor(aRandom)};
}

POINT RandomPoint(std::mt19937& aRandom, int aSpan) {
  return POINT{RandomCoordinate(aRandom, aSpan), RandomCoordinate(aRandom, aSpan)};
}

TEST(GdiLinesComparison, LinesDrawTheReferencesPixels) {
  // The fixed seed makes a failing scene come back on the next run. One generator feeds
  // everything, so an extra draw anywhere changes the scenes after it.
  std::mt19937 random(1701);
  int drawn = 0;
  for (int i = 0; i < kScenes; ++i) {
    const TRandomScene scene(random);
    const TReferencePen pen = RandomPen(random);
    const HPEN handle = CreatePen(pen.style, pen.width, pen.color);
    const HGDIOBJ old = SelectObject(scene.Dc(), handle);
    std::string lines;
    for (int line = static_cast<int>(random() % 3) + 1; line > 0; --line) {
      const POINT from = RandomPoint(random, scene.Span()), to = RandomPoint(random, scene.Span());
      MoveToEx(scene.Dc(), from.x, from.y, nullptr);
      LineTo(scene.Dc(), to.x, to.y);
      ReferenceLine(scene.Reference(), pen, from, to);
      lines += " (" + std::to_string(from.x) + "," + std::to_string(from.y) + ")-(" + std::to_string(to.x) + "," +
               std::to_string(to.y) + ")";
    }
    // A pen must not be deleted while it is selected, so the old one goes back first. Both steps
    // come before the assertion, which would leave the function and skip them.
    SelectObject(scene.Dc(), old);
    DeleteObject(handle);
    const std::string difference = scene.Difference();
    drawn += scene.Drawn();
    ASSERT_EQ(difference, "") << "scene " << i << ", pen style " << pen.style << " width " << pen.width << ", lines"
                              << lines;
  }
  // Two empty rasters also compare equal, for instance when the lines fall outside the clip
  // region. The sum must exceed 3000 / 5 = 600, so that the agreement means something.
  EXPECT_GT(drawn, kScenes / 5) << "scenes where the reference drew something";
}

TEST(GdiLinesComparison, FocusRectanglesDrawTheReferencesPixels) {
  std::mt19937 random(1702);
  int drawn = 0;
  for (int i = 0; i < kScenes; ++i) {
    const TRandomScene scene(random);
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
