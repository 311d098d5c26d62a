/*
 * Checks theme drawing by painting single parts on small memory canvases and comparing pixels, and
 * checks the switches that decide whether a theme opens at all. The fixture sets both the visual
 * styles switch and the application's theming flags before each test, because they are global and
 * outlive a test. The drawing tests open their own theme handle, draw through it and close it at
 * the end. The parent background test works without a handle: it goes through real windows whose
 * procedure logs into a global.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/uxtheme/UxTheme.h"
#include "platform/winapi/gdi/Regions.h"
#include "platform/winapi/user/ControlFaces.h"
#include "platform/winapi/user/SysColors.h"
#include "platform/winapi/user/VisualStyles.h"
#include "tests/support/MemoryCanvas.h"

namespace {

// Visual styles on for each test, the application themed; a theme of the class opened.
class UxTheme : public testing::Test {
 protected:
  void SetUp() override {
    SetVisualStylesActive(TRUE);
    SetThemeAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS | STAP_ALLOW_WEBCONTENT);
  }
  // Only the styles switch is put back here. The application's flags stay as the test left them
  // until the next SetUp sets them.
  void TearDown() override { SetVisualStylesActive(TRUE); }
};

// The notifier takes no arguments, so its count has to live in a global, which the test zeroes
// before use.
int gThemeChanges = 0;
void CountThemeChange() { ++gThemeChanges; }

TEST_F(UxTheme, SwitchingVisualStylesOffClosesTheDoorAndCallsTheNotifierOnce) {
  // Installed after SetUp has switched the styles on, so that switch is not counted. The old
  // notifier goes back at the end, or later tests would keep calling this one.
  const TThemeChangeNotifier old = SetThemeChangeNotifier(CountThemeChange);
  gThemeChanges = 0;
  EXPECT_TRUE(IsThemeActive());
  EXPECT_TRUE(IsAppThemed());
  SetVisualStylesActive(FALSE);
  // The second call changes nothing and must not notify: the count stays 1 after two calls, and
  // becomes 2 only when the styles come on again.
  SetVisualStylesActive(FALSE);
  EXPECT_EQ(gThemeChanges, 1);
  EXPECT_FALSE(IsThemeActive());
  EXPECT_FALSE(IsAppThemed());
  EXPECT_EQ(OpenThemeData(nullptr, u"BUTTON"), 0u);
  SetVisualStylesActive(TRUE);
  EXPECT_EQ(gThemeChanges, 2);
  SetThemeChangeNotifier(old);
}

TEST_F(UxTheme, TheApplicationCanTurnItsControlsThemingOff) {
  // With the controls flag gone, the styles stay active for the system while the application
  // counts as unthemed, and that alone is enough to make OpenThemeData answer 0.
  SetThemeAppProperties(STAP_ALLOW_NONCLIENT);
  EXPECT_TRUE(IsThemeActive());
  EXPECT_FALSE(IsAppThemed());
  EXPECT_EQ(OpenThemeData(nullptr, u"BUTTON"), 0u);
}

TEST_F(UxTheme, ClassListsOpenTheFirstKnownClass) {
  // The list is split at the semicolon and tried from the left. The first name is unknown, so the
  // toolbar class opens, its name matching in lower case too.
  const HTHEME theme = OpenThemeData(nullptr, u"Explorer::Unknown;toolbar");
  ASSERT_NE(theme, 0u);
  EXPECT_TRUE(IsThemeBackgroundPartiallyTransparent(theme, TP_BUTTON, TS_NORMAL));
  EXPECT_EQ(OpenThemeData(nullptr, u"COMBOBOX"), 0u);
  EXPECT_EQ(OpenThemeData(nullptr, nullptr), 0u);
  EXPECT_EQ(CloseThemeData(theme), S_OK);
  // The first close ends the handle, so a second one fails instead of passing silently.
  EXPECT_EQ(CloseThemeData(theme), E_FAIL);
}

TEST_F(UxTheme, PushButtonHasABorderAGradientAndUntouchedCorners) {
  // A ground colour that the face does not use marks untouched pixels. RGB(1, 2, 3) reads back as
  // 0x010203 because Rgb gives red in the high byte, unlike a COLORREF.
  TMemoryCanvas canvas(30, 20, RGB(1, 2, 3));
  const HTHEME theme = OpenThemeData(nullptr, u"BUTTON");
  const RECT rect{0, 0, 30, 20};
  ASSERT_EQ(DrawThemeBackground(theme, canvas.Dc(), BP_PUSHBUTTON, PBS_NORMAL, &rect, nullptr), S_OK);
  EXPECT_EQ(canvas.Rgb(0, 0), 0x010203u);
  EXPECT_EQ(canvas.Rgb(29, 19), 0x010203u);
  EXPECT_EQ(canvas.Rgb(10, 0), 0x707070u);
  EXPECT_EQ(canvas.Rgb(1, 1), 0xF2F2F2u);
  // The mask compares the lowest byte, blue, of the rows just inside the bottom and top borders.
  EXPECT_LT(canvas.Rgb(10, 18) & 0xFF, canvas.Rgb(10, 1) & 0xFF);  // darker towards the bottom
  EXPECT_NE(canvas.Rgb(10, 10), 0x010203u);

  RECT content;
  ASSERT_EQ(GetThemeBackgroundContentRect(theme, canvas.Dc(), BP_PUSHBUTTON, PBS_NORMAL, &rect, &content), S_OK);
  // The content is inset by 3 on each side: left is 0 + 3 = 3 and bottom is 20 - 3 = 17.
  EXPECT_EQ(content.left, 3);
  EXPECT_EQ(content.bottom, 17);
  HRGN region = nullptr;
  ASSERT_EQ(GetThemeBackgroundRegion(theme, canvas.Dc(), BP_PUSHBUTTON, PBS_NORMAL, &rect, &region), S_OK);
  EXPECT_FALSE(PtInRegion(region, 0, 0));
  // The region leaves out the corner pixel but keeps its neighbour, matching the corners left
  // undrawn above. The opposite corner is (29, 19), as right and bottom are exclusive.
  EXPECT_TRUE(PtInRegion(region, 1, 0));
  EXPECT_FALSE(PtInRegion(region, 29, 19));
  DeleteObject(region);
  // 9 is not a push button state, and an unknown state must be reported rather than drawn as some
  // other one.
  EXPECT_EQ(DrawThemeBackground(theme, canvas.Dc(), BP_PUSHBUTTON, 9, &rect, nullptr), E_FAIL);
  CloseThemeData(theme);
}

// Parts at the ends of the 32-bit range: a face over the whole range fills all it covers, and
// the corners of a region at an end stop there.
TEST_F(UxTheme, PartsAtTheEndsOfTheRange) {
  constexpr LONG kMin = INT32_MIN, kMax = INT32_MAX;
  const HTHEME theme = OpenThemeData(nullptr, u"BUTTON");
  TMemoryCanvas canvas(8, 8, RGB(1, 2, 3));
  // The width, kMax - kMin, is 2^32 - 1 and does not fit a LONG, so drawing must not rely on a
  // signed 32-bit width. The canvas lies far from the rounded corners, hence even its own corner
  // pixels must be painted.
  const RECT whole{kMin, kMin, kMax, kMax};
  ASSERT_EQ(DrawThemeBackground(theme, canvas.Dc(), BP_PUSHBUTTON, PBS_NORMAL, &whole, nullptr), S_OK);
  EXPECT_NE(canvas.Rgb(0, 0), 0x010203u);
  EXPECT_NE(canvas.Rgb(7, 7), 0x010203u);
  // Empty rectangles at either end give an empty region with a zero box. The third is 3 × 3
  // against two ends of the range: without its corners it is no longer a rectangle, yet its middle
  // row and column still reach all four sides, so the box is the full 3 × 3.
  const struct {
    RECT rect;
    int kind;
    RECT box;
  } cases[] = {
      {{kMax, kMax, kMax, kMax}, NULLREGION, {0, 0, 0, 0}},
      {{kMin, kMin, kMin, kMin}, NULLREGION, {0, 0, 0, 0}},
      {{kMax - 3, kMin, kMax, kMin + 3}, COMPLEXREGION, {kMax - 3, kMin, kMax, kMin + 3}},
  };
  for (const auto& c : cases) {
    HRGN region = nullptr;
    ASSERT_EQ(GetThemeBackgroundRegion(theme, canvas.Dc(), BP_PUSHBUTTON, PBS_NORMAL, &c.rect, &region), S_OK);
    RECT box;
    EXPECT_EQ(GetRgnBox(region, &box), c.kind) << c.rect.left;
    EXPECT_TRUE(EqualRect(&box, &c.box)) << c.rect.left;
    EXPECT_FALSE(PtInRegion(region, c.rect.left, c.rect.top));
    DeleteObject(region);
  }
  CloseThemeData(theme);
}

TEST_F(UxTheme, StatesDrawTheirOwnFacesAndTheClipRectangleHolds) {
  const HTHEME theme = OpenThemeData(nullptr, u"BUTTON");
  const RECT rect{0, 0, 20, 10};
  std::vector<TRaster> faces;
  // Counts on the state constants being consecutive. Each face is compared with all earlier ones,
  // so every pair of states is checked once.
  for (int state = PBS_NORMAL; state <= PBS_DISABLED; ++state) {
    // A fresh canvas for each state keeps an earlier face from showing through in the comparison.
    TMemoryCanvas canvas(20, 10);
    DrawThemeBackground(theme, canvas.Dc(), BP_PUSHBUTTON, state, &rect, nullptr);
    for (const TRaster& face : faces) EXPECT_NE(face, canvas.Raster()) << state;
    faces.push_back(canvas.Raster());
  }
  TMemoryCanvas clipped(20, 10);
  const RECT clip{0, 0, 5, 10};
  DrawThemeBackground(theme, clipped.Dc(), BP_PUSHBUTTON, PBS_HOT, &rect, &clip);
  // Ink in columns 0 to 4 gives an exclusive right bound of 5, though the part itself is 20 wide.
  EXPECT_EQ(clipped.InkBounds(kWhite).right, 5);
  RECT box;
  GetClipBox(clipped.Dc(), &box);
  EXPECT_EQ(box.right, 20);  // the DC's own clip is given back
  CloseThemeData(theme);
}

TEST_F(UxTheme, ToolbarButtonDrawsNothingUntilHotOrChecked) {
  const HTHEME theme = OpenThemeData(nullptr, u"TOOLBAR");
  const RECT rect{0, 0, 16, 16};
  TMemoryCanvas canvas(16, 16);
  // The normal state has to come first: the canvas is shared with the loop below, whose faces
  // leave ink on it.
  DrawThemeBackground(theme, canvas.Dc(), TP_BUTTON, TS_NORMAL, &rect, nullptr);
  EXPECT_EQ(canvas.InkBounds(kWhite).right, 0);
  for (int state : {TS_HOT, TS_PRESSED, TS_CHECKED, TS_HOTCHECKED}) {
    DrawThemeBackground(theme, canvas.Dc(), TP_BUTTON, state, &rect, nullptr);
    EXPECT_EQ(canvas.InkBounds(kWhite).right, 16) << state;
  }
  CloseThemeData(theme);
}

TEST_F(UxTheme, ThemeTextDrawsTransparentInTheStateColourAndKeepsTheDc) {
  TMemoryCanvas canvas(60, 20);
  TSelectedFont font(canvas.Dc(), TestLogFont());
  const HTHEME theme = OpenThemeData(nullptr, u"BUTTON");
  // Red is set on the DC so that text drawn in the DC's colour instead of the theme's would show
  // up in the pixel loop.
  SetTextColor(canvas.Dc(), RGB(255, 0, 0));
  const RECT rect{0, 0, 60, 20};
  ASSERT_EQ(DrawThemeText(theme, canvas.Dc(), BP_PUSHBUTTON, PBS_DISABLED, u"&Off", -1, DT_LEFT, 0, &rect), S_OK);
  bool sawGray = false;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) {
      const TPixel rgb = canvas.Rgb(x, y);
      // Allowing just these two colours also rules out a filled background behind the text.
      EXPECT_TRUE(rgb == kWhite || rgb == 0xA0A0A0u) << x << "," << y;
      sawGray |= rgb == 0xA0A0A0u;
    }
  // Without this, a canvas on which no text was drawn would pass the loop.
  EXPECT_TRUE(sawGray);
  EXPECT_EQ(GetTextColor(canvas.Dc()), RGB(255, 0, 0));
  // The text is drawn transparent, so the DC's opaque mode has to be put back afterwards.
  EXPECT_EQ(GetBkMode(canvas.Dc()), OPAQUE);
  CloseThemeData(theme);
}

// The classic push button beside the themed one, on one raster.
TEST_F(UxTheme, FrameControlBesideThemedPushButton) {
  // The classic button takes columns 0 to 29 and the themed one 34 to 63, which leaves 30 to 33 as
  // a white gap.
  TMemoryCanvas canvas(64, 24, RGB(255, 255, 255));
  RECT classic{0, 0, 30, 24};
  DrawFrameControl(canvas.Dc(), &classic, DFC_BUTTON, DFCS_BUTTONPUSH);
  const HTHEME theme = OpenThemeData(nullptr, u"BUTTON");
  const RECT themed{34, 0, 64, 24};
  DrawThemeBackground(theme, canvas.Dc(), BP_PUSHBUTTON, PBS_NORMAL, &themed, nullptr);
  CloseThemeData(theme);
  // Classic: square corners in the light edge colour, a face of the button colour.
  EXPECT_EQ(canvas.Rgb(0, 0), SysColorRgb(COLOR_3DLIGHT));
  EXPECT_EQ(canvas.Rgb(15, 12), SysColorRgb(COLOR_BTNFACE));
  EXPECT_EQ(canvas.Rgb(29, 23), SysColorRgb(COLOR_3DDKSHADOW));
  // Themed: rounded (corner left white), bordered, graded.
  EXPECT_EQ(canvas.Rgb(34, 0), kWhite);
  EXPECT_EQ(canvas.Rgb(35, 0), 0x707070u);
  // Column 49 runs through the middle of the themed button, and rows 2 and 21 lie inside its
  // border near the top and bottom.
  EXPECT_NE(canvas.Rgb(49, 2), canvas.Rgb(49, 21));
  // Nothing between them.
  for (int y = 0; y < 24; ++y) EXPECT_EQ(canvas.Rgb(32, y), kWhite);
}

std::vector<UINT> gParentMessages;
LRESULT ParentProc(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
  if (aMsg == WM_ERASEBKGND || aMsg == WM_PRINTCLIENT) {
    gParentMessages.push_back(aMsg);
    // One pixel of the parent's client area: (3, 2).
    const RECT mark{3, 2, 4, 3};
    // For both messages wParam carries the DC, but only the print request paints, so a highlighted
    // pixel proves that this message reached the canvas.
    if (aMsg == WM_PRINTCLIENT) FillRect(reinterpret_cast<HDC>(aWParam), &mark, GetSysColorBrush(COLOR_HIGHLIGHT));
    // The erase is answered as done without painting, which keeps the rest of the canvas white.
    return 1;
  }
  return DefWindowProcW(aWnd, aMsg, aWParam, aLParam);
}

TEST_F(UxTheme, ParentBackgroundComesFromTheParentsPaintingOrTheFaceColour) {
  WNDCLASSW cls{};
  cls.lpfnWndProc = ParentProc;
  cls.lpszClassName = u"ZkThemeParent";
  ASSERT_NE(RegisterClassW(&cls), 0);
  const HWND parent = CreateWindowExW(0, u"ZkThemeParent", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  const HWND child =
      CreateWindowExW(0, u"ZkThemeParent", u"", WS_CHILD, 2, 1, 4, 4, parent, nullptr, nullptr, nullptr);
  TMemoryCanvas canvas(4, 4);
  // Making the windows may already have logged messages. Clearing here leaves just those that the
  // call sends.
  gParentMessages.clear();
  ASSERT_EQ(DrawThemeParentBackground(child, canvas.Dc(), nullptr), S_OK);
  EXPECT_EQ(gParentMessages, (std::vector<UINT>{WM_ERASEBKGND, WM_PRINTCLIENT}));
  // The child sits at (2, 1) in its parent, so the parent's (3, 2) lands on the child's (3 - 2, 2
  // - 1) = (1, 1).
  EXPECT_EQ(canvas.Rgb(1, 1), SysColorRgb(COLOR_HIGHLIGHT));  // the parent's (3, 2)
  EXPECT_EQ(canvas.Rgb(0, 0), kWhite);
  POINT origin;
  GetViewportOrgEx(canvas.Dc(), &origin);
  // Mapping the parent's coordinates onto the child must not leave the DC's origin shifted.
  EXPECT_EQ(origin.x, 0);
  TMemoryCanvas clipped(4, 4);
  // Only column 0 may be painted, so the mark at (1, 1) has to stay out.
  const RECT part{0, 0, 1, 4};
  DrawThemeParentBackground(child, clipped.Dc(), &part);
  EXPECT_EQ(clipped.Rgb(1, 1), kWhite);

  TMemoryCanvas alone(4, 4);
  // This window has no parent to ask, so the whole canvas is filled with the button face colour,
  // down to its last pixel.
  ASSERT_EQ(DrawThemeParentBackground(parent, alone.Dc(), nullptr), S_OK);
  EXPECT_EQ(alone.Rgb(3, 3), SysColorRgb(COLOR_BTNFACE));
  // Destroying the parent takes the child along. Both must be gone first, as a class with living
  // windows cannot be unregistered.
  DestroyWindow(parent);
  UnregisterClassW(u"ZkThemeParent", nullptr);
}

}  // namespace
