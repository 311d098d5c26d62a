/*
 * Checks placement, visibility, titles, enumeration, closing and enabling of windows on a headless
 * display. The tests create their windows through the fixture's recorder, call the API, then read
 * the result from getters or from the recorder's message log. Tests that must not count creation
 * messages clear the log first, and clear it again between steps. Expected positions are fixed
 * pixel sums, so they depend on the frame and caption sizes the platform layer reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/winapi/display/Display.h"
#include "platform/winapi/user/Monitors.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/Metrics.h"
#include "platform/winapi/user/Windows.h"
#include "tests/support/WindowRecorder.h"

namespace {

class WindowPlacement : public testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so no window is created on a display
  // with other metrics.
  void SetUp() override { ASSERT_TRUE(UseHeadlessDisplay()) << "another display is in use"; }
  TWindowRecorder windows;
};

TEST_F(WindowPlacement, ClientAreaIsTheWindowLessItsFrame) {
  const struct {
    DWORD style, exStyle;
    // The client size expected from a 200 by 100 window, not the size passed to Create. A frame
    // counts on both sides: the sizing frame gives 200 - 2 * 4 = 192 and 100 - 2 * 4 - 19 = 73.
    LONG width, height;
  } cases[] = {
      {WS_POPUP, 0, 200, 100},
      {WS_POPUP | WS_BORDER, 0, 198, 98},
      {WS_OVERLAPPEDWINDOW, 0, 192, 73},           // sizing frame 4, caption 19
      {WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 194, 75},  // dialog frame 3
      {WS_POPUP, WS_EX_DLGMODALFRAME, 194, 94},
      {WS_POPUP, WS_EX_CLIENTEDGE, 196, 96},
      {WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE | WS_EX_STATICEDGE, 192, 92},
  };
  for (const auto& c : cases) {
    HWND wnd = windows.Create(c.style, 10, 20, 200, 100, nullptr, c.exStyle);
    RECT client;
    ASSERT_TRUE(GetClientRect(wnd, &client));
    EXPECT_EQ(client.right, c.width) << std::hex << c.style << " " << c.exStyle;
    EXPECT_EQ(client.bottom, c.height) << std::hex << c.style << " " << c.exStyle;
    // The inverse must hold too: growing the client area by the same styles gives back the outer
    // size. The rectangle starts at 0,0 and grows to negative left and top, so sizes are taken as
    // differences.
    RECT adjusted{0, 0, client.right, client.bottom};
    AdjustWindowRectEx(&adjusted, c.style, FALSE, c.exStyle);
    EXPECT_EQ(adjusted.right - adjusted.left, 200);
    EXPECT_EQ(adjusted.bottom - adjusted.top, 100);
    DestroyWindow(wnd);
  }
}

TEST_F(WindowPlacement, ChildrenLiveInTheirParentsClientCoordinates) {
  HWND top = windows.Create(WS_OVERLAPPEDWINDOW, 100, 50, 300, 200);
  HWND child = windows.Create(WS_CHILD | WS_BORDER, 10, 20, 50, 40, top);
  RECT rect;
  GetWindowRect(child, &rect);
  // The top-level window's client area starts 4 right and 4 + 19 down of its corner.
  EXPECT_EQ(rect.left, 100 + 4 + 10);
  EXPECT_EQ(rect.top, 50 + 23 + 20);
  POINT point{0, 0};
  ClientToScreen(child, &point);
  // The child's own one-pixel border lies between its window corner and its client origin.
  EXPECT_EQ(point.x, rect.left + 1);
  EXPECT_EQ(point.y, rect.top + 1);
  ScreenToClient(top, &point);
  // Back in the parent's client area the border still counts: 10 + 1 across and 20 + 1 down.
  EXPECT_EQ(point.x, 11);
  EXPECT_EQ(point.y, 21);
  EXPECT_TRUE(IsChild(top, child));
  EXPECT_EQ(GetAncestor(child, GA_ROOT), top);
}

TEST_F(WindowPlacement, MovingAndSizingTellTheWindow) {
  HWND wnd = windows.Create(WS_POPUP, 0, 0, 100, 100);
  // Drops the messages logged during creation, so that only the move is counted.
  windows.log.clear();
  ASSERT_TRUE(MoveWindow(wnd, 5, 6, 70, 80, TRUE));
  const auto seen = windows.Of({WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE});
  // Must be fatal, because the lines below index into the result. The index checks also fix the
  // order, with WM_MOVE before WM_SIZE.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1].msg, WM_MOVE);
  EXPECT_EQ(seen[1].lParam, PointToLParam(5, 6));
  EXPECT_EQ(seen[2].msg, WM_SIZE);
  EXPECT_EQ(seen[2].wParam, SIZE_RESTORED);
  EXPECT_EQ(seen[2].lParam, MAKELPARAM(70, 80));
  windows.log.clear();
  // SWP_NOSIZE makes the two zeros ignored, so the window stays 70 by 80 and only the move is
  // reported.
  SetWindowPos(wnd, nullptr, 9, 9, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(windows.Of({WM_SIZE}).size(), 0u);
  EXPECT_EQ(windows.Of({WM_MOVE}).size(), 1u);
  windows.log.clear();
  // The position comes from the SetWindowPos call above and the size from the first MoveWindow, so
  // nothing differs and no message may be sent.
  MoveWindow(wnd, 9, 9, 70, 80, TRUE);  // unchanged
  EXPECT_EQ(windows.Of({WM_WINDOWPOSCHANGED}).size(), 0u);
}

TEST_F(WindowPlacement, MaximizingFillsTheWorkAreaAndRestoringComesBack) {
  HWND wnd = windows.Create(WS_OVERLAPPEDWINDOW, 30, 40, 300, 200);
  ShowWindow(wnd, SW_SHOW);
  windows.log.clear();
  SendMessageW(wnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(IsZoomed(wnd));
  RECT rect;
  GetWindowRect(wnd, &rect);
  // The size member has to be filled in before the call, since GetMonitorInfoW uses it to tell
  // which structure it was given.
  MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
  GetMonitorInfoW(MonitorFromWindow(wnd, MONITOR_DEFAULTTONEAREST), &info);
  const RECT work = info.rcWork;
  EXPECT_EQ(rect.right - rect.left, work.right - work.left);
  const auto sizes = windows.Of({WM_SIZE});
  ASSERT_FALSE(sizes.empty());
  // Only the last WM_SIZE has to report the maximized state; earlier ones are allowed.
  EXPECT_EQ(sizes.back().wParam, SIZE_MAXIMIZED);
  ShowWindow(wnd, SW_RESTORE);
  GetWindowRect(wnd, &rect);
  EXPECT_EQ(rect.left, 30);
  // The rectangle from before maximizing must have been kept: 30 + 300 = 330.
  EXPECT_EQ(rect.right, 330);
  EXPECT_FALSE(IsZoomed(wnd));
  ShowWindow(wnd, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(wnd));
  // Minimizing does not clear WS_VISIBLE, so an iconic window still counts as visible.
  EXPECT_TRUE(IsWindowVisible(wnd));
}

TEST_F(WindowPlacement, VisibilityFollowsTheParent) {
  HWND top = windows.Create(WS_POPUP, 0, 0, 100, 100);
  HWND child = windows.Create(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top);
  // The child has WS_VISIBLE, but its parent was created hidden, and visibility needs the whole
  // parent chain.
  EXPECT_FALSE(IsWindowVisible(child));
  // ShowWindow returns whether the window was visible before the call, not whether it succeeded.
  EXPECT_FALSE(ShowWindow(top, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_TRUE(ShowWindow(top, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(child));
  // Hiding the parent leaves the child's own style bit alone, which is why showing the parent
  // again is enough to bring the child back.
  EXPECT_EQ(GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE, static_cast<LONG_PTR>(WS_VISIBLE));
}

TEST_F(WindowPlacement, TitlesAreKeptAndFound) {
  HWND first = windows.Create(WS_POPUP, 0, 0, 10, 10, nullptr, 0, u"Zodadid 352-ZID");
  HWND second = windows.Create(WS_POPUP, 0, 0, 10, 10, nullptr, 0, u"O programie...");
  char16_t buffer[8];
  // The count includes the terminating null, so 8 units hold 7 characters and the title is cut at
  // the space.
  EXPECT_EQ(GetWindowTextW(first, buffer, 8), 7);
  EXPECT_EQ(std::u16string(buffer), u"Zodadid");
  EXPECT_EQ(GetWindowTextLengthW(first), 15);
  EXPECT_EQ(GetWindowTextW(first, buffer, 0), 0);
  // Class names match without regard to case, unlike titles.
  EXPECT_EQ(FindWindowW(u"ZKRECORDINGWINDOW", u"O programie..."), second);
  EXPECT_EQ(FindWindowW(nullptr, u"Zodadid 352-ZID"), first);
  EXPECT_EQ(FindWindowW(u"ZkRecordingWindow", nullptr), second);  // the topmost
  EXPECT_EQ(FindWindowW(nullptr, u"o programie..."), nullptr);   // titles keep their case
  SetWindowTextW(first, u"Info");
  EXPECT_EQ(FindWindowW(nullptr, u"Info"), first);
  EXPECT_EQ(SendMessageW(first, WM_GETTEXTLENGTH, 0, 0), 4);

  std::vector<HWND> seen;
  EnumWindows([](HWND aWnd, LPARAM aSeen) {
    reinterpret_cast<std::vector<HWND>*>(aSeen)->push_back(aWnd);
    // Returning FALSE stops the enumeration after the first window, so the list holds just the
    // topmost one.
    return FALSE;
  }, reinterpret_cast<LPARAM>(&seen));
  EXPECT_EQ(seen, std::vector<HWND>{second});
  // Raising the window changes which of the two same-class windows a search by class meets first.
  BringWindowToTop(first);
  EXPECT_EQ(FindWindowW(u"ZkRecordingWindow", nullptr), first);
}

TEST_F(WindowPlacement, ChildWindowsAreEnumeratedDepthFirst) {
  HWND top = windows.Create(WS_POPUP, 0, 0, 100, 100);
  HWND a = windows.Create(WS_CHILD, 0, 0, 10, 10, top);
  HWND a1 = windows.Create(WS_CHILD, 0, 0, 5, 5, a);
  HWND b = windows.Create(WS_CHILD, 0, 0, 10, 10, top);
  std::vector<HWND> seen;
  EnumChildWindows(top, [](HWND aWnd, LPARAM aSeen) {
    reinterpret_cast<std::vector<HWND>*>(aSeen)->push_back(aWnd);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&seen));
  // Siblings come topmost first, so the later b precedes a, and a1 follows directly after its
  // parent.
  EXPECT_EQ(seen, (std::vector<HWND>{b, a, a1}));
  EXPECT_EQ(GetTopWindow(top), b);
}

TEST_F(WindowPlacement, CloseCommandClosesAndDefaultCloseDestroys) {
  HWND wnd = windows.Create(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
  // The default handling turns SC_CLOSE into WM_CLOSE, whose own default destroys the window.
  SendMessageW(wnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(windows.Of({WM_CLOSE}).size(), 1u);
  EXPECT_FALSE(IsWindow(wnd));
}

TEST_F(WindowPlacement, DisablingTellsTheWindow) {
  HWND wnd = windows.Create(WS_POPUP, 0, 0, 10, 10);
  // EnableWindow returns whether the window was disabled before, so the first call gives FALSE and
  // the next two TRUE.
  EXPECT_FALSE(EnableWindow(wnd, FALSE));
  EXPECT_FALSE(IsWindowEnabled(wnd));
  EXPECT_TRUE(EnableWindow(wnd, FALSE));
  EXPECT_TRUE(EnableWindow(wnd, TRUE));
  const auto enables = windows.Of({WM_ENABLE});
  // Three calls but two messages: disabling an already disabled window changes nothing and is not
  // reported.
  ASSERT_EQ(enables.size(), 2u);
  EXPECT_EQ(enables[0].wParam, 0u);
  EXPECT_EQ(enables[1].wParam, 1u);
}

}  // namespace
