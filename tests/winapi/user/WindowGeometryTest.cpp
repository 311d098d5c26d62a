/*
 * Tests where windows are and how that changes. A child's position is counted from its parent's
 * client area, that of a top-level or owned window from the screen, and the conversion calls
 * follow the same rule. The other tests change one window step by step through SetWindowPos,
 * WM_SYSCOMMAND and ShowWindow and check its rectangle or state on the way.
 */
#include <gtest/gtest.h>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/user/Windows.h"
#include "platform/winapi/user/Foreground.h"
#include "tests/support/TestWindowClass.h"

namespace {

class WindowGeometry : public ::testing::Test {
 protected:
  HWND Make(DWORD aStyle, int aX, int aY, int aWidth, int aHeight, HWND aParent = nullptr) const {
    return fClass.Make(aStyle, aX, aY, aWidth, aHeight, aParent);
  }

  TTestWindowClass fClass{u"GeometryTest"};
};

TEST_F(WindowGeometry, ChildrenAreInTheirParentsClientCoordinates) {
  const HWND top = Make(0, 100, 200, 800, 600);
  const HWND child = Make(WS_CHILD, 10, 20, 300, 200, top);
  const HWND grandchild = Make(WS_CHILD, 1, 2, 3, 4, child);
  const HWND owned = Make(0, 5, 6, 7, 8, top);  // not a child: on the screen
  // Positions add up along the parents: the grandchild starts at 100 + 10 + 1 = 111 and 200 + 20 +
  // 2 = 222, and its size of 3 × 4 takes it to 114 and 226.
  const struct {
    HWND wnd;
    RECT rect;
  } cases[] = {{top, {100, 200, 900, 800}},
               {child, {110, 220, 410, 420}},
               {grandchild, {111, 222, 114, 226}},
               {owned, {5, 6, 12, 14}}};
  for (const auto& c : cases) {
    RECT rect{};
    ASSERT_TRUE(GetWindowRect(c.wnd, &rect));
    EXPECT_EQ(rect.left, c.rect.left);
    EXPECT_EQ(rect.top, c.rect.top);
    EXPECT_EQ(rect.right, c.rect.right);
    EXPECT_EQ(rect.bottom, c.rect.bottom);
  }
  POINT point{5, 5};
  EXPECT_TRUE(ClientToScreen(grandchild, &point));
  EXPECT_EQ(point.x, 116);
  EXPECT_EQ(point.y, 227);
  EXPECT_TRUE(ScreenToClient(grandchild, &point));
  EXPECT_EQ(point.x, 5);
  EXPECT_EQ(point.y, 5);
  EXPECT_EQ(GetWindowLongPtrW(child, GWL_STYLE), static_cast<LONG_PTR>(WS_CHILD));
  SetWindowLongPtrW(child, GWL_STYLE, 0);
  point = POINT{0, 0};
  ClientToScreen(child, &point);
  EXPECT_EQ(point.x, 10) << "without WS_CHILD its place is on the screen";
  DestroyWindow(top);
  EXPECT_FALSE(ClientToScreen(child, &point));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(WindowGeometry, SetWindowPosMovesAndSizes) {
  const HWND wnd = Make(0, 0, 0, 10, 10);
  // The rows build on each other, so their order matters: the second ignores its 3 × 4 and keeps
  // 70 × 80 from the first, giving 1 + 70 = 71 and 2 + 80 = 82.
  const struct {
    int x, y, width, height;
    UINT flags;
    RECT rect;
  } cases[] = {{5, 6, 70, 80, SWP_NOZORDER, {5, 6, 75, 86}},
               {1, 2, 3, 4, SWP_NOSIZE, {1, 2, 71, 82}},
               {9, 9, 30, 40, SWP_NOMOVE, {1, 2, 31, 42}}};
  for (const auto& c : cases) {
    EXPECT_TRUE(SetWindowPos(wnd, nullptr, c.x, c.y, c.width, c.height, c.flags));
    RECT rect{};
    GetWindowRect(wnd, &rect);
    EXPECT_EQ(rect.left, c.rect.left);
    EXPECT_EQ(rect.right, c.rect.right);
    EXPECT_EQ(rect.bottom, c.rect.bottom);
  }
  DestroyWindow(wnd);
}

TEST_F(WindowGeometry, TheMaximiseCommandShowsTheWindowMaximised) {
  const HWND wnd = Make(0, 0, 0, 10, 10);
  EXPECT_FALSE(IsZoomed(wnd));
  // The low four bits of the command belong to the system, so SC_MAXIMIZE has to be recognised
  // with them set.
  PostMessageW(wnd, WM_SYSCOMMAND, SC_MAXIMIZE | 2, 0);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_TRUE(IsZoomed(wnd));
  ShowWindow(wnd, SW_MINIMIZE);
  EXPECT_FALSE(IsZoomed(wnd));
  EXPECT_TRUE(IsIconic(wnd));
  // Leads to the normal state, not back to the maximised one that came before the minimising.
  ShowWindow(wnd, SW_RESTORE);
  EXPECT_FALSE(IsZoomed(wnd) || IsIconic(wnd));
  DestroyWindow(wnd);
}

}  // namespace
