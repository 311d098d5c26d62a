/*
 * Tests the order in which the message queue hands out its work and who receives it. Posted
 * messages come first, then the quit, then painting, then due timers. Windows come from the
 * fixture's recorder; the tests drive the queue with GetMessageW, PeekMessageW and
 * DispatchMessageW and read either the message itself or the recorder's log. The broadcast and
 * style tests clear the log after creating their windows, so that only the calls under test are
 * counted.
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "platform/winapi/user/SysColors.h"
#include "platform/winapi/user/Timers.h"
#include "platform/winapi/user/VisualStyles.h"
#include "platform/winapi/user/WindowPaint.h"
#include "tests/support/WindowRecorder.h"

namespace {

class MessageQueue : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(UseHeadlessDisplay()) << "another display is in use"; }
  TWindowRecorder windows;
};

// A timer procedure is a plain function without a context pointer, so its calls are gathered in a
// global, which the test clears before use.
std::vector<UINT_PTR> gTimerCalls;
void RecordTimer(HWND, UINT, UINT_PTR aId, DWORD) { gTimerCalls.push_back(aId); }

TEST_F(MessageQueue, PostedThenQuitThenPaintThenTimers) {
  HWND wnd = windows.Create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  ASSERT_EQ(SetTimer(wnd, 7, 0, nullptr), 7u);
  PostMessageW(wnd, WM_USER, 0, 0);
  PostQuitMessage(3);
  MSG msg;
  // GetMessageW returns 0 for WM_QUIT, so the loop below ends with the quit still in msg, although
  // a paint and a due timer are waiting.
  std::vector<UINT> order;
  while (GetMessageW(&msg, nullptr, 0, 0)) order.push_back(msg.message);
  EXPECT_EQ(order, std::vector<UINT>{WM_USER});
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
  ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_PAINT);
  DispatchMessageW(&msg);
  ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_EQ(msg.wParam, 7u);
  // The interval is 0, so the timer would soon be due again; it must be killed before the queue
  // can be expected to be empty.
  EXPECT_TRUE(KillTimer(wnd, 7));
  EXPECT_FALSE(KillTimer(wnd, 7));
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, ADueTimerAnswersOnceUntilTaken) {
  HWND wnd = windows.Create(WS_POPUP, 0, 0, 10, 10);
  SetTimer(wnd, 1, 0, nullptr);
  SetTimer(wnd, 2, 3600 * 1000, nullptr);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, wnd, WM_TIMER, WM_TIMER, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 1u);
  ASSERT_TRUE(PeekMessageW(&msg, wnd, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 1u);
  SetTimer(wnd, 1, 3600 * 1000, nullptr);  // replaces the first
  EXPECT_FALSE(PeekMessageW(&msg, wnd, WM_TIMER, WM_TIMER, PM_REMOVE));
  DestroyWindow(wnd);
  EXPECT_FALSE(KillTimer(wnd, 2));  // went with its window
}

TEST_F(MessageQueue, ATimerWithoutAWindowCallsItsProcedure) {
  gTimerCalls.clear();
  const UINT_PTR first = SetTimer(nullptr, 0, 0, &RecordTimer);
  // An hour away, so only the first timer can fire while the test runs.
  const UINT_PTR second = SetTimer(nullptr, 0, 3600 * 1000, &RecordTimer);
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  DispatchMessageW(&msg);
  EXPECT_EQ(gTimerCalls, std::vector<UINT_PTR>{first});
  KillTimer(nullptr, first);
  KillTimer(nullptr, second);
  EXPECT_EQ(SetTimer(reinterpret_cast<HWND>(0x7), 1, 0, nullptr), 0u);
}

TEST_F(MessageQueue, BroadcastsReachEveryTopLevelWindow) {
  HWND a = windows.Create(WS_POPUP, 0, 0, 10, 10);
  HWND b = windows.Create(WS_POPUP, 0, 0, 10, 10);
  windows.Create(WS_CHILD, 0, 0, 10, 10, a);
  windows.log.clear();
  SendMessageW(HWND_BROADCAST, WM_USER + 5, 0, 0);
  const auto seen = windows.Of({WM_USER + 5});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].wnd, a);
  EXPECT_EQ(seen[1].wnd, b);
}

TEST_F(MessageQueue, APostFromAnotherThreadEndsTheWait) {
  // WM_DESTROY reaches this handler on the thread that owns the window, so PostQuitMessage ends
  // that thread's loop and not the test's.
  windows.handler = [](HWND, UINT aMsg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (aMsg == WM_DESTROY) PostQuitMessage(0);
    return std::nullopt;
  };
  std::promise<HWND> made;
  std::thread waiter([&] {
    HWND wnd = windows.Create(WS_POPUP, 0, 0, 10, 10);
    made.set_value(wnd);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);  // until the window is closed
  });
  HWND wnd = made.get_future().get();
  PostMessageW(wnd, WM_USER + 9, 0, 0);
  PostMessageW(wnd, WM_CLOSE, 0, 0);
  // The log is read only after the join, when the waiter can no longer write to it.
  waiter.join();
  EXPECT_EQ(windows.Of({WM_USER + 9}).size(), 1u);
}

TEST_F(MessageQueue, StyleAndColourChangesAreAnnounced) {
  HWND top = windows.Create(WS_POPUP, 0, 0, 10, 10);
  HWND child = windows.Create(WS_CHILD, 0, 0, 10, 10, top);
  windows.log.clear();
  SetVisualStylesActive(FALSE);
  SetVisualStylesActive(TRUE);
  const auto themes = windows.Of({WM_THEMECHANGED});
  ASSERT_EQ(themes.size(), 4u);  // every window, each time
  EXPECT_EQ(themes[1].wnd, child);
  const int index = COLOR_BTNFACE;
  const COLORREF color = RGB(1, 2, 3);
  SetSysColors(1, &index, &color);
  ResetSysColors();
  const auto colours = windows.Of({WM_SYSCOLORCHANGE});
  ASSERT_EQ(colours.size(), 1u);  // the top-level window
  EXPECT_EQ(colours[0].wnd, top);
}

}  // namespace
