// Window calls with coordinates at the ends of the 32-bit range: rectangles, client areas and
// mapped points are held at the ends (the sanitizer build reports any signed overflow) instead
// of wrapping to the other side.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/winapi/display/Headless.h"
#include "platform/winapi/user/ControlFaces.h"
#include "platform/winapi/user/MessageBox.h"
#include "platform/winapi/user/MessageBoxDialog.h"
#include "platform/winapi/user/Metrics.h"
#include "platform/winapi/user/Monitors.h"
#include "platform/winapi/user/WindowPaint.h"
#include "tests/support/MemoryCanvas.h"
#include "tests/support/MessageBoxPlace.h"
#include "tests/support/WindowRecorder.h"

namespace {

constexpr LONG kMin = INT32_MIN, kMax = INT32_MAX;
const RECT kWholeRange{kMin, kMin, kMax, kMax};

// Recorded windows on the headless display; the monitors as they were afterwards.
struct TScene {
  // CS_DBLCLKS lets these windows receive double clicks; without it the case that expects none
  // would prove nothing.
  TWindowRecorder windows{CS_DBLCLKS};
  // One call both switches to an empty list and returns the former one, which the destructor puts
  // back.
  std::vector<TMonitorLayout> monitors = SetMonitorLayouts({});
  ~TScene() { SetMonitorLayouts(monitors); }
  HWND Make(DWORD aStyle, int aX, int aY, int aWidth, int aHeight, HWND aParent = nullptr, DWORD aExStyle = 0) {
    return windows.Create(aStyle, aX, aY, aWidth, aHeight, aParent, aExStyle);
  }
};

RECT WindowRectOf(HWND aWnd) {
  RECT rect{};
  EXPECT_TRUE(GetWindowRect(aWnd, &rect));
  return rect;
}

RECT ClientRectOf(HWND aWnd) {
  RECT rect{};
  EXPECT_TRUE(GetClientRect(aWnd, &rect));
  return rect;
}

// Rectangles and points as arrays, compared and printed whole.
std::array<LONG, 4> Edges(const RECT& aRect) { return {aRect.left, aRect.top, aRect.right, aRect.bottom}; }
std::array<LONG, 2> Coordinates(const POINT& aPoint) { return {aPoint.x, aPoint.y}; }
void ExpectRect(const RECT& aActual, const RECT& aExpected) { EXPECT_EQ(Edges(aActual), Edges(aExpected)); }
void ExpectPoint(const POINT& aActual, const POINT& aExpected) {
  EXPECT_EQ(Coordinates(aActual), Coordinates(aExpected));
}

TEST(WindowExtremeCoordinates, RectanglesAndPointsAreHeldAtTheEndsOfTheRange) {
  ASSERT_TRUE(UseHeadlessDisplay()) << "another display is in use";
  const struct {
    const char* name;
    std::function<void(TScene&)> run;
  } cases[] = {
      {"a window made at the upper end",
       [](TScene& s) {
         // The right edge would be kMax - 5 + 100; it is held at kMax, which leaves the window 5
         // pixels wide.
         ExpectRect(WindowRectOf(s.Make(0, kMax - 5, kMax - 5, 100, 100)), {kMax - 5, kMax - 5, kMax, kMax});
       }},
      {"a window moved to the ends keeps what of its size fits",
       [](TScene& s) {
         const HWND wnd = s.Make(0, 0, 0, 100, 50);
         EXPECT_TRUE(SetWindowPos(wnd, nullptr, kMax - 10, kMin, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
         ExpectRect(WindowRectOf(wnd), {kMax - 10, kMin, kMax, kMin + 50});
       }},
      {"a window sized past the upper end",
       [](TScene& s) {
         const HWND wnd = s.Make(0, kMax - 10, 0, 1, 1);
         int width = 0;
         // WM_WINDOWPOSCHANGED tells the window its new width, which has to be the held one: kMax
         // - (kMax - 10) = 10, not the kMax asked for.
         s.windows.handler = [&](HWND, UINT aMsg, WPARAM, LPARAM aLParam) -> std::optional<LRESULT> {
           if (aMsg == WM_WINDOWPOSCHANGED) width = reinterpret_cast<const WINDOWPOS*>(aLParam)->cx;
           return std::nullopt;
         };
         EXPECT_TRUE(MoveWindow(wnd, kMax - 10, 0, kMax, kMax, FALSE));
         // The handler refers to a local of this case, while the scene and its windows live on
         // until the case has returned.
         s.windows.handler = nullptr;
         ExpectRect(WindowRectOf(wnd), {kMax - 10, 0, kMax, kMax});
         EXPECT_EQ(width, 10);
       }},
      {"a child's client area past the ends of the screen",
       [](TScene& s) {
         const HWND top = s.Make(0, kMax - 10, kMin + 10, 50, 50);
         // Its corner is at (kMax - 10 + 20, kMin + 10 - 20), that is 10 beyond both ends. Only
         // results are held: the bottom edge below is kMin - 10 + 20 = kMin + 10, which a corner
         // already held at kMin would have made kMin + 20.
         const HWND child = s.Make(WS_CHILD, 20, -20, 20, 20, top);
         POINT point{0, 0};
         EXPECT_TRUE(ClientToScreen(child, &point));
         ExpectPoint(point, {kMax, kMin});
         point = POINT{kMin, kMax};
         EXPECT_TRUE(ScreenToClient(child, &point));
         ExpectPoint(point, {kMin, kMax});
         ExpectRect(WindowRectOf(child), {kMax, kMin, kMax, kMin + 10});
       }},
      {"points mapped between windows at both ends",
       [](TScene& s) {
         const HWND low = s.Make(0, kMin + 1, 0, 10, 10);
         const HWND high = s.Make(0, kMax - 1, 0, 1, 10);
         POINT points[] = {{0, 0}, {kMin, 5}};
         // The windows are kMax - 1 - (kMin + 1) = 2^32 - 3 = 0xFFFFFFFD apart, and the answer
         // carries the low 16 bits, 0xFFFD. Adding the distance to 0 is held at kMax, while kMin
         // plus the distance fits and gives kMax - 2.
         EXPECT_EQ(MapWindowPoints(high, low, points, 2), MAKELPARAM(0xFFFD, 0));
         ExpectPoint(points[0], {kMax, 0});
         ExpectPoint(points[1], {kMax - 2, 5});
       }},
      {"the window under a point at the upper end",
       [](TScene& s) {
         const HWND top = s.Make(WS_VISIBLE, kMax - 10, kMax - 10, 100, 100);
         const HWND child = s.Make(WS_CHILD | WS_VISIBLE, 5, 5, 100, 100, top);
         // The child starts at kMax - 5, so kMax - 1 is on it and kMax - 8 is only on its parent,
         // which starts at kMax - 10.
         EXPECT_EQ(WindowFromPoint(POINT{kMax - 1, kMax - 1}), child);
         EXPECT_EQ(WindowFromPoint(POINT{kMax - 8, kMax - 8}), top);
       }},
      {"a frame around the whole range",
       [](TScene&) {
         RECT rect{kMin + 1, kMin + 1, kMax - 1, kMax - 1};
         EXPECT_TRUE(AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CLIENTEDGE));
         ExpectRect(rect, kWholeRange);
       }},
      {"a window maximised on a monitor as large as the range",
       [](TScene& s) {
         SetMonitorLayouts({{kWholeRange, kWholeRange, 96}});
         // The true width, kMax - kMin, does not fit into an int and is held at kMax.
         EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), kMax);
         const HWND top = s.Make(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
         // A child whose client area starts beyond the upper end.
         const HWND child = s.Make(WS_CHILD | WS_VISIBLE | WS_BORDER, kMax - 1, 0, 1, 1, top, WS_EX_CLIENTEDGE);
         int width = 0;
         s.windows.handler = [&](HWND aWnd, UINT aMsg, WPARAM, LPARAM aLParam) -> std::optional<LRESULT> {
           if (aWnd == top && aMsg == WM_WINDOWPOSCHANGED) width = reinterpret_cast<const WINDOWPOS*>(aLParam)->cx;
           return std::nullopt;
         };
         ShowWindow(top, SW_MAXIMIZE);
         TWindowRecorder::Pump();
         s.windows.handler = nullptr;
         ExpectRect(WindowRectOf(top), kWholeRange);
         EXPECT_EQ(width, kMax);
         ExpectRect(ClientRectOf(top), {0, 0, kMax, kMax});
         ExpectRect(ClientRectOf(child), {0, 0, 0, 0});
         EXPECT_TRUE(InvalidateRect(top, nullptr, TRUE));
         RECT update{};
         // The child's empty client area has nothing to update, though its parent was invalidated
         // whole.
         EXPECT_FALSE(GetUpdateRect(child, &update, FALSE));
       }},
      {"a display that puts a window over the whole range",
       [](TScene& s) {
         const HWND top = s.Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100);
         TDisplayEvent configure{};
         configure.kind = TDisplayEventKind::Configure;
         configure.wnd = top;
         // The window ends up larger than this rectangle on each side by its frame, which takes it
         // to the ends of the range.
         configure.rect = RECT{kMin + 1, kMin + 1, kMax - 1, kMax - 1};
         HeadlessScript(configure);
         TWindowRecorder::Pump();
         ExpectRect(WindowRectOf(top), kWholeRange);
       }},
      {"presses at both ends of the screen are no double click",
       [](TScene& s) {
         const HWND top = s.Make(WS_POPUP | WS_VISIBLE, kMin + 1, 0, 10, 10);
         HeadlessMouse(TDisplayEventKind::ButtonDown, top, 0, 0);
         HeadlessMouse(TDisplayEventKind::ButtonUp, top, 0, 0);
         TWindowRecorder::Pump();
         // Both presses are at client (0, 0) but 2^32 - 12 pixels apart on the screen. Wrapped to
         // 32 bits that would look like a distance of -12, so the difference must not wrap if the
         // presses are to count as far apart.
         SetWindowPos(top, nullptr, kMax - 10, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
         HeadlessMouse(TDisplayEventKind::ButtonDown, top, 0, 0);
         HeadlessMouse(TDisplayEventKind::ButtonUp, top, 0, 0);
         TWindowRecorder::Pump();
         EXPECT_EQ(s.windows.Of({WM_LBUTTONDOWN}).size(), 2u);
         EXPECT_TRUE(s.windows.Of({WM_LBUTTONDBLCLK}).empty());
       }},
      {"a child's frame painted at the lower end",
       [](TScene& s) {
         const HWND top = s.Make(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
         const HWND child = s.Make(WS_CHILD | WS_VISIBLE | WS_THICKFRAME, 0, 0, 10, 10, top, WS_EX_CLIENTEDGE);
         EXPECT_TRUE(MoveWindow(child, kMin, 0, 10, 10, TRUE));  // made at kMin, it would take its default place
         SendMessageW(child, WM_NCPAINT, 1, 0);
         ExpectRect(WindowRectOf(child), {kMin, 0, kMin + 10, 10});
       }},
      {"a message box centred on an owner at the lower end",
       [](TScene& s) {
         const HWND owner = s.Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, kMin, 100, 20);
         // Set before the box opens, because RunMessageBoxDialog returns only after the box is
         // answered; the timer fires while it waits.
         ASSERT_NE(SetTimer(nullptr, 0, 0, &NoteBoxAndEscape), 0u);
         EXPECT_EQ(RunMessageBoxDialog(owner, u"Proceed with the plot?", u"Zodadid 352-ZID", MB_OKCANCEL), IDCANCEL);
         // The box is taller than its owner, so centring it would put its top above kMin. The top
         // is held there and the box keeps more than the owner's 20 pixels of height.
         EXPECT_EQ(gBoxRect.top, kMin);
         EXPECT_GT(gBoxRect.bottom, kMin + 20);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene for each case, so windows, handler and monitor layout do not carry over to the
    // next.
    TScene scene;
    c.run(scene);
  }
}

// Edges and check boxes drawn on rectangles at the ends: the edges move inwards and stop at the
// ends; nothing lands on a raster far from them.
TEST(WindowExtremeCoordinates, ControlFacesStopAtTheEndsOfTheRange) {
  // The last member is the rectangle left by the adjusting flag, two pixels in from each edge and
  // held at the ends. It may be inverted: at the upper end left is held at kMax while right moves
  // in to kMax - 2. A check box is a square of 13 at the left, centred vertically: across the
  // whole range it covers y from -7 to 6, which leaves -5 to 4 inside.
  const struct {
    const char* name;
    RECT rect;
    bool checkBox;
    RECT inside;
  } cases[] = {
      {"an edge at the upper end", {kMax - 1, kMax - 1, kMax, kMax}, false, {kMax, kMax, kMax - 2, kMax - 2}},
      {"an empty edge at the lower end", {kMin, kMin, kMin, kMin}, false, {kMin + 2, kMin + 2, kMin, kMin}},
      {"an edge around the whole range", kWholeRange, false, {kMin + 2, kMin + 2, kMax - 2, kMax - 2}},
      {"a check box across the whole range", kWholeRange, true, {kMin + 2, -5, kMin + 11, 4}},
      {"a check box at the right end", {kMax - 5, 0, kMax, 13}, true, {kMax - 3, 2, kMax - 2, 11}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryCanvas canvas(8, 8);
    RECT rect = c.rect;
    if (c.checkBox) {
      EXPECT_TRUE(DrawFrameControl(canvas.Dc(), &rect, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_ADJUSTRECT));
    } else {
      EXPECT_TRUE(DrawEdge(canvas.Dc(), &rect, EDGE_RAISED, BF_RECT | BF_ADJUST));
    }
    ExpectRect(rect, c.inside);
    const RECT ink = canvas.InkBounds(0xFFFFFF);
    EXPECT_TRUE(IsRectEmpty(&ink)) << "drawn far from the ends";
  }
}

}  // namespace
