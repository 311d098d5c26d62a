/*
 * Tests the system colour table and the control faces drawn with it. The table outlives a single
 * test, so the fixture resets it after each one. Drawing goes to a small memory canvas, whose
 * pixels are then compared with the colours of the table.
 */
#include <gtest/gtest.h>

#include "platform/winapi/user/ControlFaces.h"
#include "platform/winapi/user/SysColors.h"
#include "tests/support/MemoryCanvas.h"

namespace {

class SysColors : public testing::Test {
 protected:
  void TearDown() override { ResetSysColors(); }
};

TEST_F(SysColors, SetSysColorsChangesTheColourAndItsBrush) {
  const HBRUSH brush = GetSysColorBrush(COLOR_BTNFACE);
  const int index = COLOR_BTNFACE;
  const COLORREF color = RGB(1, 2, 3);
  ASSERT_TRUE(SetSysColors(1, &index, &color));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), color);
  EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), brush);
  TMemoryCanvas canvas(2, 2);
  const RECT all{0, 0, 2, 2};
  // The brush was taken before the change yet paints the new colour, so callers may keep it.
  FillRect(canvas.Dc(), &all, brush);
  // COLORREF keeps red in its low byte while the canvas value has it on top: RGB(1, 2, 3) is
  // 0x030201 and reads back as 0x010203.
  EXPECT_EQ(canvas.Rgb(1, 1), 0x010203u);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_EQ(GetObjectType(brush), OBJ_BRUSH);
}

TEST_F(SysColors, AnIndexOutOfRangeChangesNothing) {
  const COLORREF before = GetSysColor(COLOR_WINDOW);
  // The valid index comes first, so this would catch a call that applies entries before checking
  // them all.
  const int indices[] = {COLOR_WINDOW, 99};
  const COLORREF colors[] = {RGB(9, 9, 9), RGB(9, 9, 9)};
  EXPECT_FALSE(SetSysColors(2, indices, colors));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), before);
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_EQ(GetSysColorBrush(99), nullptr);
}

TEST_F(SysColors, EdgesAndPushButtonsUseTheirSystemColours) {
  TMemoryCanvas canvas(10, 10);
  RECT rect{0, 0, 10, 10};
  // The edge is two pixels thick, so BF_ADJUST shrinks 0..10 to 2..8.
  ASSERT_TRUE(DrawEdge(canvas.Dc(), &rect, EDGE_RAISED, BF_RECT | BF_ADJUST));
  EXPECT_EQ(rect.left, 2);
  EXPECT_EQ(rect.right, 8);
  EXPECT_EQ(canvas.Rgb(0, 5), SysColorRgb(COLOR_3DLIGHT));
  EXPECT_EQ(canvas.Rgb(9, 5), SysColorRgb(COLOR_3DDKSHADOW));
  EXPECT_EQ(canvas.Rgb(1, 5), SysColorRgb(COLOR_3DHIGHLIGHT));
  EXPECT_EQ(canvas.Rgb(8, 5), SysColorRgb(COLOR_3DSHADOW));

  struct TCase {
    UINT state;
    int topLeft, bottomRight;
  };
  for (const TCase& c : {TCase{DFCS_BUTTONPUSH, COLOR_3DLIGHT, COLOR_3DDKSHADOW},
                         TCase{DFCS_BUTTONPUSH | DFCS_PUSHED, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT}}) {
    RECT face{0, 0, 10, 10};
    ASSERT_TRUE(DrawFrameControl(canvas.Dc(), &face, DFC_BUTTON, c.state | DFCS_ADJUSTRECT));
    EXPECT_EQ(face.left, 2);
    EXPECT_EQ(face.bottom, 8);
    EXPECT_EQ(canvas.Rgb(0, 5), SysColorRgb(c.topLeft));
    EXPECT_EQ(canvas.Rgb(5, 9), SysColorRgb(c.bottomRight));
    EXPECT_EQ(canvas.Rgb(5, 5), SysColorRgb(COLOR_BTNFACE));
  }
  RECT other{0, 0, 10, 10};
  EXPECT_FALSE(DrawFrameControl(canvas.Dc(), &other, 1, 0));
}

}  // namespace
