/*
 * Tests painting from the invalid area to the pixels on the headless display. Windows come from a
 * recorder that logs messages; PaintWith adds a handler that fills a window with one colour, and
 * PixelOf reads the result back. Painting waits until UpdateWindow asks for it or the queue is
 * pumped, so the tests can clear the log or change the update area in between. The later tests
 * cover window regions, printing into another DC, PNG pictures and very large windows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/winapi/gdi/Png.h"
#include "platform/winapi/gdi/Regions.h"
#include "platform/winapi/user/SysColors.h"
#include "platform/winapi/user/WindowPaint.h"
#include "tests/support/MemoryCanvas.h"
#include "tests/support/WindowPixels.h"
#include "tests/support/WindowRecorder.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class WindowPaint : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(UseHeadlessDisplay()) << "another display is in use"; }

  // Fills the whole client area with aColor on every WM_PAINT of aWnd.
  void PaintWith(HWND aWnd, COLORREF aColor) {
    fills.emplace_back(aWnd, aColor);
    // Each call installs the same handler again, which looks up the painted window in fills, so
    // several windows can have a colour at once. For a window listed twice the first entry wins.
    windows.handler = [this](HWND aPainted, UINT aMsg, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (aMsg != WM_PAINT) return std::nullopt;
      for (const auto& [wnd, color] : fills) {
        if (wnd != aPainted) continue;
        PAINTSTRUCT paint;
        // BeginPaint validates the update area; a handler that skipped it would get WM_PAINT again
        // and again.
        HDC dc = BeginPaint(wnd, &paint);
        HBRUSH brush = CreateSolidBrush(color);
        // Larger than the test windows, apart from the huge ones, where pixels beyond 1000 keep
        // the class background.
        RECT all{-1000, -1000, 1000, 1000};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        EndPaint(wnd, &paint);
        return 0;
      }
      return std::nullopt;
    };
  }

  // The picture that EncodeWindowPng makes of aWnd, decoded.
  static TRaster EncodedPicture(HWND aWnd) {
    std::vector<uint8_t> bytes;
    std::string error;
    TRaster picture;
    EXPECT_TRUE(EncodeWindowPng(aWnd, bytes, error)) << error;
    EXPECT_TRUE(DecodePng(bytes.data(), bytes.size(), picture, error)) << error;
    return picture;
  }

  // A class brush may be a system colour index plus one, so that index 0 is not taken for no
  // brush.
  TWindowRecorder windows{0, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)};
  std::vector<std::pair<HWND, COLORREF>> fills;
};

TEST_F(WindowPaint, ShowingPaintsFrameBackgroundAndClientInOrder) {
  HWND top = windows.Create(WS_POPUP, 0, 0, 100, 80);
  HWND child = windows.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 30, 20, top);
  ShowWindow(top, SW_SHOW);
  windows.log.clear();
  TWindowRecorder::Pump();
  std::vector<std::pair<HWND, UINT>> painting;
  // WM_NCPAINT and WM_ERASEBKGND come after WM_PAINT in the log because they are sent while it is
  // being handled.
  for (const auto& m : windows.Of({WM_NCPAINT, WM_ERASEBKGND, WM_PAINT})) painting.emplace_back(m.wnd, m.msg);
  const std::vector<std::pair<HWND, UINT>> expected = {{top, WM_PAINT},   {top, WM_NCPAINT},   {top, WM_ERASEBKGND},
                                                       {child, WM_PAINT}, {child, WM_NCPAINT}, {child, WM_ERASEBKGND}};
  EXPECT_EQ(painting, expected);
  // The class background in the client areas, the child's border in the frame colour.
  EXPECT_EQ(PixelOf(top, 5, 5), GetSysColor(COLOR_WINDOW));
  // The border pixel is at (10, 10) of the parent, while the child's own (0, 0) is its first
  // client pixel inside the border.
  EXPECT_EQ(PixelOf(top, 10, 10), GetSysColor(COLOR_WINDOWFRAME));
  EXPECT_EQ(PixelOf(child, 0, 0), GetSysColor(COLOR_WINDOW));
  windows.log.clear();
  TWindowRecorder::Pump();
  EXPECT_TRUE(windows.log.empty());  // nothing left to paint
}

TEST_F(WindowPaint, AChildPaintsOverItsParentAndOnlyInsideItself) {
  HWND top = windows.Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 80);
  HWND child = windows.Create(WS_CHILD | WS_VISIBLE, 10, 10, 30, 20, top);
  PaintWith(top, kBlue);
  PaintWith(child, kRed);
  UpdateWindow(top);
  EXPECT_EQ(PixelOf(top, 9, 9), kBlue);
  EXPECT_EQ(PixelOf(top, 10, 10), kRed);
  EXPECT_EQ(PixelOf(top, 39, 29), kRed);
  EXPECT_EQ(PixelOf(top, 40, 30), kBlue);
  // Invalidating the parent paints the child again after it.
  windows.log.clear();
  // Overlaps the child from 10 to 20. The parent has no WS_CLIPCHILDREN and paints blue there, so
  // the child must be painted after it to show red at (15, 15).
  RECT part{0, 0, 20, 20};
  InvalidateRect(top, &part, FALSE);
  TWindowRecorder::Pump();
  const auto paints = windows.Of({WM_PAINT});
  ASSERT_EQ(paints.size(), 2u);
  EXPECT_EQ(paints[0].wnd, top);
  EXPECT_EQ(paints[1].wnd, child);
  EXPECT_EQ(PixelOf(top, 15, 15), kRed);
}

// Painting a window with WS_CLIPCHILDREN whose update area a visible child covers whole draws
// nothing: the child's pixels stay when only the parent is painted. Without the style, or with
// the child hidden, the parent's paint reaches there.
TEST_F(WindowPaint, AParentThatClipsItsChildrenDrawsNothingWhereAChildCoversItsUpdateArea) {
  const struct {
    DWORD style;
    bool hidden;
    RECT part;
    COLORREF seen;
  } cases[] = {
      {WS_CLIPCHILDREN, false, {10, 10, 40, 30}, kRed},
      {WS_CLIPCHILDREN, false, {15, 15, 20, 20}, kRed},
      {0, false, {10, 10, 40, 30}, kBlue},
      {WS_CLIPCHILDREN, true, {10, 10, 40, 30}, kBlue},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.style ? "clips its children" : "plain") << (c.hidden ? ", child hidden" : "")
                                    << ", update from " << c.part.left << ", " << c.part.top);
    HWND top = windows.Create(WS_POPUP | WS_VISIBLE | c.style, 0, 0, 100, 80);
    HWND child = windows.Create(WS_CHILD | WS_VISIBLE, 10, 10, 30, 20, top);
    PaintWith(top, kBlue);
    PaintWith(child, kRed);
    UpdateWindow(top);
    if (c.hidden) ShowWindow(child, SW_HIDE);
    InvalidateRect(top, &c.part, FALSE);
    // Without this the child would be painted again and its red would hide what the parent drew
    // there.
    ValidateRect(child, nullptr);
    UpdateWindow(top);
    EXPECT_EQ(PixelOf(top, c.part.left + 2, c.part.top + 2), c.seen);
    DestroyWindow(top);
    // The destroyed windows must not stay in the list: a new window with the same handle value
    // would find the old colour first.
    fills.clear();
  }
}

TEST_F(WindowPaint, BeginPaintGivesTheUpdateAreaAndValidatesIt) {
  HWND wnd = windows.Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 80);
  // Settles the painting due since creation, so that part is the only area pending below.
  UpdateWindow(wnd);
  RECT part{10, 20, 30, 40};
  InvalidateRect(wnd, &part, TRUE);
  RECT pending;
  EXPECT_TRUE(GetUpdateRect(wnd, &pending, FALSE));
  EXPECT_TRUE(EqualRect(&pending, &part));
  PAINTSTRUCT paint;
  windows.log.clear();
  HDC dc = BeginPaint(wnd, &paint);
  ASSERT_NE(dc, nullptr);
  EXPECT_TRUE(EqualRect(&paint.rcPaint, &part));
  EXPECT_FALSE(paint.fErase);  // the class brush erased it
  EXPECT_EQ(windows.Of({WM_ERASEBKGND}).size(), 1u);
  RECT clip;
  GetClipBox(dc, &clip);
  EXPECT_TRUE(EqualRect(&clip, &part));
  EndPaint(wnd, &paint);
  EXPECT_FALSE(GetUpdateRect(wnd, nullptr, FALSE));
  // Validating by hand leaves nothing for the queue.
  InvalidateRect(wnd, nullptr, FALSE);
  ValidateRect(wnd, nullptr);
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST_F(WindowPaint, HiddenWindowsAreNotPainted) {
  HWND wnd = windows.Create(WS_POPUP, 0, 0, 100, 80);
  InvalidateRect(wnd, nullptr, TRUE);
  TWindowRecorder::Pump();
  EXPECT_TRUE(windows.Of({WM_PAINT}).empty());
}

TEST_F(WindowPaint, AWindowRegionClipsDrawingAndMouseInput) {
  HWND top = windows.Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 80);
  HWND child = windows.Create(WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, top);
  PaintWith(top, kBlue);
  PaintWith(child, kRed);
  // The system owns the region after this call, so it is not deleted here, unlike copy below. It
  // is 20 wide and the child starts at 10, so x = 29 is the last column that is drawn and hit.
  EXPECT_NE(SetWindowRgn(child, CreateRectRgn(0, 0, 20, 40), TRUE), 0);
  UpdateWindow(top);
  EXPECT_EQ(PixelOf(top, 29, 15), kRed);
  EXPECT_EQ(PixelOf(top, 30, 15), kBlue);
  EXPECT_EQ(WindowFromPoint(POINT{29, 15}), child);
  EXPECT_EQ(WindowFromPoint(POINT{30, 15}), top);
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(GetWindowRgn(child, copy), ERROR);
  RECT box;
  GetRgnBox(copy, &box);
  EXPECT_EQ(box.right, 20);
  DeleteObject(copy);
}

TEST_F(WindowPaint, PrintDrawsTheClientAndChildrenIntoAnyDc) {
  HWND top = windows.Create(WS_POPUP | WS_VISIBLE, 0, 0, 60, 40);
  HWND child = windows.Create(WS_CHILD | WS_VISIBLE, 10, 10, 10, 10, top);
  // WM_PRINT itself is left to the default handling, which sends WM_PRINTCLIENT with the DC in
  // wParam. The child fills from its own (0, 0) and the colour lands at (10, 10), so the origin of
  // the DC is moved for it.
  windows.handler = [&](HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM) -> std::optional<LRESULT> {
    if (aMsg != WM_PRINTCLIENT) return std::nullopt;
    HBRUSH brush = CreateSolidBrush(aWnd == child ? kRed : kBlue);
    RECT client;
    GetClientRect(aWnd, &client);
    FillRect(reinterpret_cast<HDC>(aWParam), &client, brush);
    DeleteObject(brush);
    return 0;
  };
  const TMemoryCanvas memory(60, 40);
  SendMessageW(top, WM_PRINT, reinterpret_cast<WPARAM>(memory.Dc()), PRF_CLIENT | PRF_CHILDREN);
  EXPECT_EQ(GetPixel(memory.Dc(), 5, 5), kBlue);
  EXPECT_EQ(GetPixel(memory.Dc(), 15, 15), kRed);
  EXPECT_EQ(GetPixel(memory.Dc(), 20, 20), kBlue);
}

TEST_F(WindowPaint, AnyWindowIsWrittenAsAPicture) {
  HWND top = windows.Create(WS_POPUP | WS_VISIBLE, 0, 0, 60, 40);
  HWND child = windows.Create(WS_CHILD | WS_VISIBLE, 10, 10, 12, 8, top);
  PaintWith(top, kBlue);
  PaintWith(child, kRed);
  // No message was pumped and UpdateWindow was not called, so the red pixel below shows that the
  // pending paint is done on the way to the picture.
  const TRaster picture = EncodedPicture(child);
  EXPECT_EQ(picture.Width(), 12);
  EXPECT_EQ(picture.Height(), 8);
  // The raster has red above green and blue, unlike a COLORREF; the mask drops the top byte.
  EXPECT_EQ(picture.Pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_FALSE(EncodeWindowPng(reinterpret_cast<HWND>(0x7), bytes, error));
}

// A window far larger than any screen keeps the pixels of at most 8192 × 8192 of its client area;
// it paints that part and is written as a picture of it.
TEST_F(WindowPaint, AHugeWindowKeepsThePixelsOfItsFirstPartOnly) {
  const struct {
    int width, height;
  } cases[] = {{100000, 10}, {10, 100000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    HWND top = windows.Create(WS_POPUP | WS_VISIBLE, 0, 0, c.width, c.height);
    PaintWith(top, kBlue);
    UpdateWindow(top);
    const int keptWidth = std::min(c.width, 8192), keptHeight = std::min(c.height, 8192);
    EXPECT_EQ(PixelOf(top, 0, 0), kBlue);
    // For the wide window this is (8191, 9), beyond the 1000 pixels that PaintWith fills, so the
    // class background still shows.
    EXPECT_EQ(PixelOf(top, keptWidth - 1, keptHeight - 1), GetSysColor(COLOR_WINDOW));  // erased
    EXPECT_EQ(PixelOf(top, keptWidth, keptHeight), CLR_INVALID);
    const TRaster picture = EncodedPicture(top);
    EXPECT_EQ(picture.Width(), keptWidth);
    EXPECT_EQ(picture.Height(), keptHeight);
    DestroyWindow(top);
  }
}

}  // namespace
