// Drawing calls with coordinates at the ends of the 32-bit range: nothing overflows (the
// sanitizer build reports any signed overflow) and what lands on the raster is what the exact
// coordinates give.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/gdi/Blend.h"
#include "platform/winapi/gdi/Regions.h"
#include "tests/support/MemoryCanvas.h"

namespace {

constexpr int kMin = INT32_MIN, kMax = INT32_MAX;
constexpr TPixel kRed = 0xFF0000;

// An 8 x 8 white canvas with a red brush selected and the black pen.
struct TScene {
  TMemoryCanvas canvas{8, 8};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // Members are made in the order of their declaration, so the canvas and the brush have to stand
  // above this line, which selects one into the other.
  HGDIOBJ oldBrush = SelectObject(canvas.Dc(), red);
  ~TScene() {
    // A selected brush cannot be deleted, so the old one goes back first.
    SelectObject(canvas.Dc(), oldBrush);
    DeleteObject(red);
  }
  HDC Dc() const { return canvas.Dc(); }
  // Fills the whole raster through the clip, whatever the origin.
  void FillAll() const {
    const RECT all{kMin, kMin, kMax, kMax};
    FillRect(Dc(), &all, red);
  }
  // On a canvas left white, left is expected to be 8, the width; the cases use that as the sign
  // that nothing was drawn.
  RECT Ink() const { return canvas.InkBounds(kWhite); }
  int Count(TPixel aRgb) const {
    int count = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) count += canvas.Rgb(x, y) == aRgb;
    return count;
  }
};

void ExpectRect(const RECT& aActual, const RECT& aExpected) {
  EXPECT_EQ(aActual.left, aExpected.left);
  EXPECT_EQ(aActual.top, aExpected.top);
  EXPECT_EQ(aActual.right, aExpected.right);
  EXPECT_EQ(aActual.bottom, aExpected.bottom);
}

TEST(GdiExtremeCoordinates, DrawingCallsHoldTheirSumsWithinTheRange) {
  const struct {
    const char* name;
    std::function<void(TScene&)> run;
  } cases[] = {
      {"OffsetRect and InflateRect stop at the ends",
       [](TScene&) {
         RECT rect{0, 0, 10, 10};
         // Left lands on kMax and right would pass it, so both end there; top reaches kMin and
         // bottom kMin + 10.
         OffsetRect(&rect, kMax, kMin);
         ExpectRect(rect, {kMax, kMin, kMax, kMin + 10});
         rect = RECT{kMin, kMin, kMax, kMax};
         InflateRect(&rect, 1, 1);
         ExpectRect(rect, {kMin, kMin, kMax, kMax});
       }},
      {"an origin moved past the ends stays at them",
       [](TScene& s) {
         SetViewportOrgEx(s.Dc(), kMax - 1, kMin + 1, nullptr);
         OffsetViewportOrgEx(s.Dc(), 5, -5, nullptr);
         POINT origin;
         GetViewportOrgEx(s.Dc(), &origin);
         EXPECT_EQ(origin.x, kMax);
         EXPECT_EQ(origin.y, kMin);
       }},
      {"a clip rectangle to the upper end after an origin",
       [](TScene& s) {
         SetViewportOrgEx(s.Dc(), 2, 3, nullptr);
         // The right edge, kMax + 2, is held at the end. Columns 2 to 7 and rows 3 to 7 remain: 6
         // × 5 = 30 pixels.
         IntersectClipRect(s.Dc(), 0, 0, kMax, kMax);
         s.FillAll();
         ExpectRect(s.Ink(), {2, 3, 8, 8});
         EXPECT_EQ(s.Count(kRed), 30);
       }},
      {"a rectangle excluded from the lower end after an origin",
       [](TScene& s) {
         SetViewportOrgEx(s.Dc(), -2, 0, nullptr);
         // Logical 4 is device column 2, so columns 0 and 1 are cut away; the left edge, kMin − 2,
         // would lie below the range.
         ExcludeClipRect(s.Dc(), kMin, kMin, 4, kMax);
         s.FillAll();
         ExpectRect(s.Ink(), {2, 0, 8, 8});
       }},
      {"the clip box at an origin of the lower end",
       [](TScene& s) {
         SetViewportOrgEx(s.Dc(), kMin, kMin, nullptr);
         RECT box;
         EXPECT_EQ(GetClipBox(s.Dc(), &box), SIMPLEREGION);
         // Device 0 less kMin is 2^31, one more than kMax, so all four edges are held at kMax. The
         // call still answers SIMPLEREGION, though the box it gives is empty.
         ExpectRect(box, {kMax, kMax, kMax, kMax});
       }},
      {"an empty Rectangle at the lower end without a pen",
       [](TScene& s) {
         SelectObject(s.Dc(), GetStockObject(NULL_PEN));
         // Without a pen the rectangle is one pixel smaller to the right and below; from kMin that
         // step would leave the range.
         Rectangle(s.Dc(), kMin, kMin, kMin, kMin);
         EXPECT_EQ(s.Count(kRed), 0);
       }},
      {"a Rectangle over the whole range with a wide pen",
       [](TScene& s) {
         const HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
         const HGDIOBJ old = SelectObject(s.Dc(), pen);
         // The outline lies at the ends of the range, far from the raster, so the brush alone
         // fills all 64 pixels.
         Rectangle(s.Dc(), kMin, kMin, kMax, kMax);
         EXPECT_EQ(s.Count(kRed), 64);
         SelectObject(s.Dc(), old);
         DeleteObject(pen);
       }},
      {"a frame over the whole range lies outside",
       [](TScene& s) {
         const RECT all{kMin, kMin, kMax, kMax};
         FrameRect(s.Dc(), &all, s.red);
         DrawFocusRect(s.Dc(), &all);
         EXPECT_EQ(s.Ink().left, 8);
       }},
      {"a line across the range after an origin",
       [](TScene& s) {
         SetViewportOrgEx(s.Dc(), kMax, 0, nullptr);
         // Adding the origin gives device columns −1 to 2^32 − 2, which pass over the whole of row
         // 4.
         MoveToEx(s.Dc(), kMin, 4, nullptr);
         LineTo(s.Dc(), kMax, 4);
         ExpectRect(s.Ink(), {0, 4, 8, 5});
       }},
      {"characters advanced past the upper end are not drawn",
       [](TScene& s) {
         const TSelectedFont font(s.Dc(), TestLogFont());
         // Two steps of kMax come to 2^32 − 2, which would wrap to −2 and bring the W back to the
         // canvas.
         const int advances[] = {kMax, kMax, 8};
         ExtTextOutW(s.Dc(), 0, 0, 0, nullptr, u"  W", 3, advances);
         EXPECT_EQ(s.Ink().left, 8);
       }},
      {"text at the upper end, underlined and struck out",
       [](TScene& s) {
         LOGFONTW logFont = TestLogFont();
         logFont.lfUnderline = logFont.lfStrikeOut = 1;
         const TSelectedFont font(s.Dc(), logFont);
         SetBkMode(s.Dc(), OPAQUE);
         TextOutW(s.Dc(), kMax - 2, kMax - 2, u"abc", 3);
         TextOutW(s.Dc(), kMin, kMin, u"abc", 3);
         // Left and right are swapped at the two ends: the width, kMin − kMax, does not fit an
         // int.
         RECT rect{kMax, 0, kMin, 8};
         DrawTextW(s.Dc(), u"&abc def", -1, &rect, DT_END_ELLIPSIS | DT_WORDBREAK);
         EXPECT_EQ(s.Ink().left, 8);
       }},
      {"a picture drawn across the whole range",
       [](TScene& s) {
         TMemoryCanvas source(1, 1);
         source.Raster().Fill(0x00123456);
         const RECT from{0, 0, 1, 1};
         // The destination is 2^32 − 1 columns wide, and its one source pixel has to reach all 64
         // on the canvas.
         EXPECT_TRUE(DrawWithAlphaFormat(s.Dc(), RECT{kMin, 0, kMax, 8}, source.Dc(), from, afIgnored));
         EXPECT_EQ(s.Count(0x123456), 64);
       }},
      {"a blit mirrored from the upper end",
       [](TScene& s) {
         TMemoryCanvas source(1, 1);
         source.Raster().Fill(0x00123456);
         // From kMax with width kMin the other edge is −1, so the mirrored picture covers columns
         // 0 to 7.
         EXPECT_TRUE(StretchBlt(s.Dc(), kMax, 0, kMin, 8, source.Dc(), 0, 0, 1, 1, SRCCOPY));
         EXPECT_EQ(s.Count(0x123456), 64);
         // This source rectangle ends at −1, short of the one source pixel, and the pattern below
         // starts at kMax: both calls succeed and change nothing.
         EXPECT_TRUE(StretchBlt(s.Dc(), 0, 0, 8, 8, source.Dc(), kMin, kMin, kMax, kMax, SRCCOPY));
         EXPECT_TRUE(PatBlt(s.Dc(), kMax, kMax, kMax, kMax, BLACKNESS));
         EXPECT_EQ(s.Count(0x123456), 64);
       }},
      {"a region filled at an origin that moves it past the upper end",
       [](TScene& s) {
         const HRGN region = CreateRectRgn(kMax - 8, kMax - 8, kMax, kMax);
         SetViewportOrgEx(s.Dc(), 100, 100, nullptr);
         EXPECT_TRUE(FillRgn(s.Dc(), region, s.red));
         EXPECT_EQ(s.Count(kRed), 0);
         DeleteObject(region);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case, so that no origin or clip carries over.
    TScene scene;
    c.run(scene);
  }
}

// A region's box holds at most the pixels a raster may (as CreateCompatibleBitmap refuses
// larger ones); making a larger one fails, and so does moving one past the range's ends.
TEST(GdiExtremeCoordinates, RegionsAreBoundedAsRastersAre) {
  SetLastError(0);
  EXPECT_EQ(CreateRoundRectRgn(0, kMin, 10, kMax, 10, kMax), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_EQ(CreateRectRgn(kMin, kMin, kMax, kMax), nullptr);
  // One column more than the 16384 × 16384 accepted below.
  EXPECT_EQ(CreateRectRgn(0, 0, 16385, 16384), nullptr);

  // As large as allowed and touching the right and upper ends of the range, so a step right or up
  // has nowhere to go.
  const RECT corner{kMax - 16384, kMin, kMax, kMin + 16384};
  const HRGN region = CreateRectRgnIndirect(&corner);
  ASSERT_NE(region, nullptr);
  RECT box;
  EXPECT_FALSE(SetRectRgn(region, kMin, 0, kMax, 1));
  EXPECT_EQ(OffsetRgn(region, 1, 0), ERROR);
  EXPECT_EQ(OffsetRgn(region, 0, -1), ERROR);
  // The refused calls have to leave the region as it was.
  EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
  ExpectRect(box, corner);
  EXPECT_EQ(OffsetRgn(region, -1, 1), SIMPLEREGION);
  EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
  ExpectRect(box, {kMax - 16385, kMin + 1, kMax - 1, kMin + 16385});
  DeleteObject(region);

  // A tall narrow rounded rectangle is made of a few bands, not of a row each.
  const HRGN tall = CreateRoundRectRgn(0, 0, 4, 1 << 26, 4, 1 << 26);
  // 4 × 2^26 is 2^28 pixels, the same as 16384 × 16384 and so still allowed.
  ASSERT_NE(tall, nullptr);
  EXPECT_EQ(GetRgnBox(tall, &box), COMPLEXREGION);
  // The ellipse is as large as the box: column 0 belongs to the region halfway down, while the
  // first and last rows are cut even at columns 1 and 2.
  EXPECT_TRUE(PtInRegion(tall, 0, 1 << 25));
  EXPECT_FALSE(PtInRegion(tall, 1, 0));
  EXPECT_FALSE(PtInRegion(tall, 2, (1 << 26) - 1));
  DeleteObject(tall);
}

}  // namespace
