#include <gtest/gtest.h>

#include <vector>

#include "platform/vcl/Forms.h"
#include "platform/winapi/user/Windows.h"
#include "platform/winapi/user/Monitors.h"
#include "tests/support/TestWindowClass.h"

namespace {

RECT WindowRect(HWND aWnd) {
  RECT rect{};
  GetWindowRect(aWnd, &rect);
  return rect;
}

TEST(FormPlacement, BoundsGoToTheWindow) {
  TForm form(nullptr);
  form.SetBounds(10, 20, 300, 200);
  EXPECT_EQ(WindowRect(form.Handle()).right, 310);
  form.SetLeft(50);
  form.SetHeight(100);
  const RECT rect = WindowRect(form.Handle());
  EXPECT_EQ(rect.left, 50);
  EXPECT_EQ(rect.top, 20);
  EXPECT_EQ(rect.bottom, 120);
  EXPECT_EQ(GetWindowLongPtrW(form.Handle(), GWL_STYLE) & WS_CHILD, 0);
}

TEST(FormPlacement, AParentWindowMakesAChildWindowInItsClientArea) {
  const TTestWindowClass windows(u"HostWindow");
  const HWND host = windows.Make(0, 100, 200, 800, 600);
  {
    TForm form(nullptr);
    form.SetBounds(10, 20, 300, 200);
    form.Handle();
    form.SetParentWindow(host);
    EXPECT_FALSE(form.HandleAllocated()) << "made again in its new parent";
    EXPECT_TRUE(GetWindowLongPtrW(form.Handle(), GWL_STYLE) & WS_CHILD);
    EXPECT_EQ(GetParent(form.Handle()), host);
    EXPECT_EQ(WindowRect(form.Handle()).left, 110);
  }
  DestroyWindow(host);
}

TEST(FormPlacement, WindowStateActsOnTheWindow) {
  TForm form(nullptr);
  EXPECT_EQ(form.WindowState(), wsNormal);
  form.SetWindowState(wsMaximized);
  EXPECT_EQ(form.WindowState(), wsMaximized) << "kept until there is a window";
  form.Handle();
  EXPECT_EQ(form.WindowState(), wsNormal) << "then the window tells";
  for (const TWindowState state : {wsMinimized, wsMaximized, wsNormal}) {
    form.SetWindowState(state);
    EXPECT_EQ(form.WindowState(), state);
  }
  form.SetWindowState(static_cast<TWindowState>(7));
  EXPECT_EQ(form.WindowState(), wsNormal);
  PostMessageW(form.Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_EQ(form.WindowState(), wsMaximized) << "the posted system command";
  EXPECT_EQ(form.BorderStyle(), bsSizeable);
}

TEST(FormPlacement, TheScreensMonitors) {
  const auto saved = SetMonitorLayouts({{{0, 0, 1000, 800}, {0, 0, 1000, 760}, 120},
                                        {{1000, 0, 2000, 800}, {1000, 0, 2000, 800}, 144}});
  EXPECT_EQ(Screen->MonitorCount(), 2);
  EXPECT_EQ(Screen->PixelsPerInch(), 120);
  TForm form(nullptr);
  EXPECT_EQ(form.PixelsPerInch(), 120) << "a new form is scaled at the screen's";
  form.SetBounds(1200, 10, 100, 100);
  const TMonitor monitor = Screen->MonitorFromWindow(form.Handle());
  EXPECT_EQ(monitor.PixelsPerInch(), 144);
  EXPECT_EQ(monitor.WorkareaRect().left, 1000);
  EXPECT_FALSE(monitor.Primary());
  EXPECT_TRUE(Screen->MonitorFromPoint(POINT{-50, 5}).Primary());
  EXPECT_EQ(Screen->MonitorFromPoint(POINT{-50, 5}, TMonitorDefaultTo::mdNull).Handle(), nullptr);
  SetMonitorLayouts(saved);
  EXPECT_EQ(monitor.PixelsPerInch(), 96) << "a monitor that is gone";
}

}  // namespace
