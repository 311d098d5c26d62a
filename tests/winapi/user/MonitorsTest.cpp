/*
 * Tests how points, rectangles and windows are matched to monitors, and what is told about a
 * monitor. The layout list is shared state: SetMonitorLayouts replaces it, returns the former one
 * and makes the handles of the old list invalid. The fixture therefore installs two monitors and
 * puts the former list back, while the test of the default layout uses no fixture. Since handles
 * change with the list, the case tables compare bounds instead of handles.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/winapi/user/Windows.h"
#include "platform/winapi/user/Monitors.h"
#include "tests/support/TestWindowClass.h"

namespace {

// The first monitor is the primary one, with 40 pixels at its bottom outside the work area. The
// second starts where the first ends, 100 pixels lower, and ends at y 700, so a point such as
// (1500, 750) lies on neither.
const std::vector<TMonitorLayout> kTwo = {{{0, 0, 1000, 800}, {0, 0, 1000, 760}, 96},
                                          {{1000, 100, 2000, 700}, {1040, 100, 2000, 700}, 144}};

MONITORINFO Info(HMONITOR aMonitor) {
  MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
  EXPECT_TRUE(GetMonitorInfoW(aMonitor, &info));
  return info;
}

class Monitors : public ::testing::Test {
 protected:
  Monitors() : fSaved(SetMonitorLayouts(kTwo)) {}
  ~Monitors() override { SetMonitorLayouts(fSaved); }
  std::vector<TMonitorLayout> fSaved;
};

TEST(MonitorsDefault, OneMonitorAt96PixelsPerInch) {
  const HMONITOR monitor = MonitorFromPoint(POINT{-5000, -5000}, MONITOR_DEFAULTTONEAREST);
  const MONITORINFO info = Info(monitor);
  EXPECT_EQ(info.rcMonitor.right, 1920);
  EXPECT_EQ(info.rcWork.bottom, 1040);
  EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
  UINT x = 0, y = 0;
  EXPECT_EQ(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y), S_OK);
  EXPECT_EQ(x, 96u);
  EXPECT_EQ(y, 96u);
}

// The right and bottom edges do not belong to a monitor: (999, 799) is the last pixel of the
// first, and x = 1000 is already on the second. The point (-100, 900) is about 100 pixels away
// from the first monitor in each direction but more than 1000 from the second, so the first is
// nearest.
TEST_F(Monitors, ThePointsMonitorOrTheDefault) {
  const struct {
    POINT point;
    DWORD flags;
    int monitor;  // -1: none
  } cases[] = {
      {{10, 10}, MONITOR_DEFAULTTONULL, 0},         {{1500, 300}, MONITOR_DEFAULTTONULL, 1},
      {{1000, 100}, MONITOR_DEFAULTTONULL, 1},      {{999, 799}, MONITOR_DEFAULTTONULL, 0},
      {{1500, 750}, MONITOR_DEFAULTTONULL, -1},     {{1500, 750}, MONITOR_DEFAULTTOPRIMARY, 0},
      {{1500, 750}, MONITOR_DEFAULTTONEAREST, 1},   {{5000, 0}, MONITOR_DEFAULTTONEAREST, 1},
      {{-100, 900}, MONITOR_DEFAULTTONEAREST, 0},
  };
  for (const auto& c : cases) {
    const HMONITOR monitor = MonitorFromPoint(c.point, c.flags);
    if (c.monitor < 0) {
      EXPECT_EQ(monitor, nullptr);
      continue;
    }
    ASSERT_NE(monitor, nullptr) << c.point.x << "," << c.point.y;
    EXPECT_EQ(Info(monitor).rcMonitor.left, kTwo[c.monitor].Bounds.left) << c.point.x << "," << c.point.y;
  }
}

TEST_F(Monitors, AWindowsMonitorHoldsMostOfIt) {
  const TTestWindowClass windows(u"MonitorsTest");
  // Spans x from 900 to 1200, so 100 of its columns are on the first monitor and 200 on the
  // second. After the move below it spans 800 to 1100 and y 0 to 100, above the second monitor's
  // top, and only the first holds any of it.
  const HWND wnd = windows.Make(0, 900, 200, 300, 100);
  EXPECT_EQ(Info(MonitorFromWindow(wnd, MONITOR_DEFAULTTONULL)).rcMonitor.left, 1000);
  SetWindowPos(wnd, nullptr, 800, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(Info(MonitorFromWindow(wnd, MONITOR_DEFAULTTONULL)).rcMonitor.left, 0);
  HMONITOR second = MonitorFromPoint(POINT{1500, 300}, MONITOR_DEFAULTTONULL);
  UINT x = 0, y = 0;
  EXPECT_EQ(GetDpiForMonitor(second, MDT_EFFECTIVE_DPI, &x, &y), S_OK);
  EXPECT_EQ(x, 144u);
  EXPECT_EQ(Info(second).dwFlags, 0u);
  DestroyWindow(wnd);
  EXPECT_EQ(MonitorFromWindow(wnd, MONITOR_DEFAULTTONEAREST), nullptr);

  std::vector<HMONITOR> seen;
  // The callback has no captures, so the address of seen travels through the LPARAM; returning
  // TRUE keeps the enumeration going.
  EnumDisplayMonitors(nullptr, nullptr,
                      [](HMONITOR aMonitor, void*, RECT*, LPARAM aSeen) {
                        reinterpret_cast<std::vector<HMONITOR>*>(aSeen)->push_back(aMonitor);
                        return TRUE;
                      },
                      reinterpret_cast<LPARAM>(&seen));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], second);
  SetMonitorLayouts(kTwo);
  MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
  EXPECT_FALSE(GetMonitorInfoW(second, &info)) << "handles of a replaced list are gone";
  EXPECT_EQ(GetDpiForMonitor(second, MDT_EFFECTIVE_DPI, &x, &y), E_INVALIDARG);
}

// Points and rectangles at the ends of the 32-bit range: the pixel of a point at the upper end
// still has its right and bottom edges, and overlaps and distances do not overflow.
TEST_F(Monitors, PointsAndRectanglesAtTheEndsOfTheRangeFindTheirMonitor) {
  constexpr LONG kMin = INT32_MIN, kMax = INT32_MAX;
  const std::vector<TMonitorLayout> wholeRange = {{{kMin, kMin, kMax, kMax}, {kMin, kMin, kMax, kMax}, 96}};
  // For the whole range the larger overlap decides: 1000 × 800 = 800000 pixels on the first
  // monitor against 1000 × 600 = 600000 on the second.
  const struct {
    const char* name;
    const std::vector<TMonitorLayout>& layout;
    RECT rect;  // a point when empty
    DWORD flags;
    int monitor;  // -1: none
  } cases[] = {
      {"a point at the right end", kTwo, {kMax, 300, kMax, 300}, MONITOR_DEFAULTTONEAREST, 1},
      {"a point at the lower right end", kTwo, {kMax, kMax, kMax, kMax}, MONITOR_DEFAULTTONEAREST, 1},
      {"a point at the upper left end", kTwo, {kMin, kMin, kMin, kMin}, MONITOR_DEFAULTTONEAREST, 0},
      {"a point at the right end, none nearer", kTwo, {kMax, 300, kMax, 300}, MONITOR_DEFAULTTONULL, -1},
      {"the whole range", kTwo, {kMin, kMin, kMax, kMax}, MONITOR_DEFAULTTONULL, 0},
      {"the whole range on a monitor as large", wholeRange, {kMin, kMin, kMax, kMax}, MONITOR_DEFAULTTONULL, 0},
      {"a point at the upper end on a monitor as large", wholeRange, {kMax - 1, kMax - 1, kMax - 1, kMax - 1},
       MONITOR_DEFAULTTONULL, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetMonitorLayouts(c.layout);
    const bool point = IsRectEmpty(&c.rect);
    const HMONITOR monitor = point ? MonitorFromPoint(POINT{c.rect.left, c.rect.top}, c.flags)
                                   : MonitorFromRect(&c.rect, c.flags);
    if (c.monitor < 0) {
      EXPECT_EQ(monitor, nullptr);
      continue;
    }
    ASSERT_NE(monitor, nullptr);
    const RECT bounds = Info(monitor).rcMonitor;
    EXPECT_TRUE(EqualRect(&bounds, &c.layout[c.monitor].Bounds));
    if (point) {
      EXPECT_EQ(MonitorFromRect(&c.rect, c.flags), monitor) << "an empty rectangle counts as its corner";
    }
  }
}

}  // namespace
