/*
 * Exercises the calls that decide which window is shown, in front and tracked: show commands,
 * foreground changes and the lock that refuses them, input attachment between threads, layered
 * attributes and mouse tracking. Windows come from the fixture's helper, which also supplies a
 * foreground window owned by another thread. Step tables run in order against the same window or
 * threads, so a row can depend on the state left by the rows before it. The foreground lock
 * timeout is a system setting rather than part of a window, so a test that changes it reads the
 * old value first and writes it back afterwards.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Processes.h"
#include "platform/winapi/display/Headless.h"
#include "platform/winapi/user/Foreground.h"
#include "tests/support/ForegroundWindows.h"
#include "tests/support/SettingScope.h"

namespace {

// A failed read is recorded as a test failure but does not stop the caller, which then gets the
// initial 0 if the call wrote nothing.
DWORD LockTimeout() {
  DWORD timeout = 0;
  EXPECT_TRUE(SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0));
  return timeout;
}

// For the set action the value travels in the pointer argument itself, not in memory it points to.
// Passing the address of aTimeout would set the address as the timeout.
void SetLockTimeout(DWORD aTimeout) {
  SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<void*>(uintptr_t{aTimeout}), 0);
}

class Foreground : public testing::Test {
 protected:
  TForegroundWindows fWindows;
};

}  // namespace

TEST_F(Foreground, ShowCommandsMinimiseAndRestore) {
  // The order matters: SW_SHOW keeps a window as it is, so it gives false in the first row and
  // true right after SW_MINIMIZE. SW_HIDE likewise changes visibility only, and the window stays
  // iconic from the row before.
  const struct {
    int Command;
    bool Iconic;
  } steps[] = {{SW_SHOW, false},
               {SW_MINIMIZE, true},
               {SW_SHOW, true},
               {SW_RESTORE, false},
               {SW_SHOWMINIMIZED, true},
               {SW_SHOWNORMAL, false},
               {SW_SHOWMINNOACTIVE, true},
               {SW_SHOWMAXIMIZED, false},
               {SW_FORCEMINIMIZE, true},
               {SW_HIDE, true},
               {SW_SHOWNOACTIVATE, false}};
  const HWND wnd = fWindows.Create();
  for (const auto& step : steps) {
    ShowWindow(wnd, step.Command);
    EXPECT_EQ(IsIconic(wnd), step.Iconic) << step.Command;
  }
}

TEST_F(Foreground, ShowWindowAnswersTheEarlierVisibility) {
  const HWND wnd = fWindows.Create();
  // The answer is whether the window was visible before the call, not whether the call worked: a
  // new window is hidden, so showing it answers FALSE.
  EXPECT_FALSE(ShowWindow(wnd, SW_SHOW));
  EXPECT_TRUE(ShowWindow(wnd, SW_HIDE));
  EXPECT_FALSE(ShowWindow(wnd, SW_HIDE));
  // 12 lies just past SW_FORCEMINIMIZE, 11, the highest show command. FALSE could also mean "was
  // hidden", so only the last error tells the refusal apart.
  EXPECT_FALSE(ShowWindow(wnd, 12));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  DestroyWindow(wnd);
  EXPECT_FALSE(ShowWindow(wnd, SW_SHOW));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_FALSE(IsIconic(wnd));
}

TEST_F(Foreground, OwnThreadTakesTheForegroundFromItsOwnWindows) {
  const HWND first = fWindows.Create();
  const HWND second = fWindows.Create();
  EXPECT_TRUE(SetForegroundWindow(first));
  EXPECT_EQ(GetForegroundWindow(), first);
  EXPECT_TRUE(SetForegroundWindow(second));
  EXPECT_EQ(GetForegroundWindow(), second);
  // Destroying the foreground window leaves no foreground at all; the first window is not promoted
  // in its place.
  DestroyWindow(second);
  EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST_F(Foreground, LockKeepsAnotherThreadsForeground) {
  const HWND other = fWindows.OtherThreadsForeground();
  const HWND own = fWindows.Create();
  EXPECT_FALSE(SetForegroundWindow(own));
  EXPECT_EQ(GetForegroundWindow(), other);
  const DWORD otherThread = GetWindowThreadProcessId(other, nullptr);
  // Once the two threads share their input state, the lock no longer refuses this thread.
  ASSERT_TRUE(AttachThreadInput(GetCurrentThreadId(), otherThread, TRUE));
  EXPECT_TRUE(SetForegroundWindow(own));
  // Detaching with the two threads swapped works too, as the attachment belongs to the pair.
  EXPECT_TRUE(AttachThreadInput(otherThread, GetCurrentThreadId(), FALSE));
  // This thread holds the foreground now, so it may give it away. That puts the other thread in
  // front again, and the lock refuses the next call.
  EXPECT_TRUE(SetForegroundWindow(other));
  EXPECT_FALSE(SetForegroundWindow(own));
  const DWORD timeout = LockTimeout();
  // A timeout of 0 lifts the lock without any attachment.
  SetLockTimeout(0);
  EXPECT_TRUE(SetForegroundWindow(own));
  SetLockTimeout(timeout);
}

TEST_F(Foreground, AttachingNeedsTwoRunningThreads) {
  const DWORD self = GetCurrentThreadId();
  const HWND other = fWindows.OtherThreadsForeground();
  const DWORD otherThread = GetWindowThreadProcessId(other, nullptr);
  // Refused are a thread with itself, the id 0, detaching a pair that is not attached, and an id
  // with no running thread. The detach in the third row must come before the attach in the fourth,
  // or it would succeed.
  const struct {
    DWORD From;
    DWORD To;
    BOOL Attach;
    BOOL Answer;
  } steps[] = {{self, self, TRUE, FALSE},       {self, 0, TRUE, FALSE},           {self, otherThread, FALSE, FALSE},
               {self, otherThread, TRUE, TRUE}, {otherThread, self, FALSE, TRUE}, {self, 0x7FFFFFF0, TRUE, FALSE}};
  for (const auto& step : steps) EXPECT_EQ(AttachThreadInput(step.From, step.To, step.Attach), step.Answer);
}

TEST_F(Foreground, WindowThreadIsItsMaker) {
  const HWND own = fWindows.Create();
  DWORD process = 0;
  EXPECT_EQ(GetWindowThreadProcessId(own, &process), GetCurrentThreadId());
  EXPECT_EQ(process, GetCurrentProcessId());
  EXPECT_NE(GetWindowThreadProcessId(fWindows.OtherThreadsForeground(), nullptr), GetCurrentThreadId());
  EXPECT_EQ(GetWindowThreadProcessId(nullptr, nullptr), 0u);
}

TEST_F(Foreground, TopWindowIsTheLastBroughtUp) {
  const HWND first = fWindows.Create();
  const HWND second = fWindows.Create();
  EXPECT_TRUE(BringWindowToTop(first));
  EXPECT_EQ(GetTopWindow(nullptr), first);
  EXPECT_TRUE(BringWindowToTop(second));
  EXPECT_EQ(GetTopWindow(nullptr), second);
  // With a window given, the question is about its topmost child, and this one has no children.
  EXPECT_EQ(GetTopWindow(first), nullptr);
  EXPECT_FALSE(BringWindowToTop(nullptr));
}

TEST_F(Foreground, LockTimeoutIsKeptAndItsChangesReported) {
  std::vector<DWORD> changes;
  // Keeps only the value of each reported change, in the order the changes come.
  const TSettingScope<TSettingChangeSink> sink(SetSettingChangeSink,
                                               [&](UINT, DWORD aValue, UINT) { changes.push_back(aValue); });
  const DWORD timeout = LockTimeout();
  EXPECT_EQ(timeout, 200000u);
  SetLockTimeout(1234);
  EXPECT_EQ(LockTimeout(), 1234u);
  {
    const TSettingScope<bool> fails(SetForegroundLockTimeoutReadFails, true);
    // 77 is a marker: finding it unchanged shows that a failed read leaves the caller's variable
    // alone.
    DWORD read = 77;
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &read, 0));
    EXPECT_EQ(read, 77u);
  }
  SetLockTimeout(timeout);
  // The two writes are reported, the restoring one included; the reads between them add nothing.
  EXPECT_EQ(changes, (std::vector<DWORD>{1234, timeout}));
  EXPECT_FALSE(SystemParametersInfoW(0x0030, 0, nullptr, 0));
}

TEST_F(Foreground, LayeredAttributesReadBack) {
  const HWND wnd = fWindows.Create();
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  EXPECT_FALSE(GetLayeredWindowAttributes(wnd, &key, &alpha, &flags));
  EXPECT_TRUE(SetLayeredWindowAttributes(wnd, 0x00FF00, 128, LWA_ALPHA | LWA_COLORKEY));
  EXPECT_TRUE(GetLayeredWindowAttributes(wnd, &key, &alpha, &flags));
  EXPECT_EQ(key, 0x00FF00u);
  EXPECT_EQ(alpha, 128);
  EXPECT_EQ(flags, LWA_ALPHA | LWA_COLORKEY);
  // 0x8 is neither LWA_COLORKEY (1) nor LWA_ALPHA (2), and an unknown flag is refused.
  EXPECT_FALSE(SetLayeredWindowAttributes(wnd, 0, 0, 0x8));
  EXPECT_FALSE(SetLayeredWindowAttributes(nullptr, 0, 0, LWA_ALPHA));
}

TEST_F(Foreground, MouseTrackingIsKeptPerThread) {
  ASSERT_TRUE(UseHeadlessDisplay()) << "another display is in use";
  const HWND wnd = fWindows.Create();
  // The mouse over the window, so that leaving is tracked rather than answered at once.
  ShowWindow(wnd, SW_SHOWNA);
  HeadlessMouse(TDisplayEventKind::MouseMove, wnd, 5, 5);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  // TME_QUERY fills the structure with the thread's current request instead of starting one, so
  // each query begins with a fresh structure.
  const auto query = [] {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_QUERY, nullptr, 0};
    EXPECT_TRUE(_TrackMouseEvent(&track));
    return track;
  };
  EXPECT_EQ(query().hwndTrack, nullptr);
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, wnd, HOVER_DEFAULT};
  ASSERT_TRUE(_TrackMouseEvent(&track));
  EXPECT_EQ(query().hwndTrack, wnd);
  EXPECT_EQ(query().dwFlags, TME_LEAVE | TME_HOVER);
  EXPECT_EQ(query().dwHoverTime, HOVER_DEFAULT);
  // The request belongs to the thread that made it, so a second thread sees none.
  std::thread([] {
    TRACKMOUSEEVENT other{sizeof(TRACKMOUSEEVENT), TME_QUERY, nullptr, 0};
    EXPECT_TRUE(_TrackMouseEvent(&other));
    EXPECT_EQ(other.hwndTrack, nullptr);
  }).join();
  // Cancelling removes just the named flags: leave and hover without hover is leave. Once the last
  // flag goes, the query reports no window either.
  track.dwFlags = TME_CANCEL | TME_HOVER;
  EXPECT_TRUE(_TrackMouseEvent(&track));
  EXPECT_EQ(query().dwFlags, TME_LEAVE);
  track.dwFlags = TME_CANCEL | TME_LEAVE;
  EXPECT_TRUE(_TrackMouseEvent(&track));
  EXPECT_EQ(query().hwndTrack, nullptr);
  track.cbSize = 8;
  EXPECT_FALSE(_TrackMouseEvent(&track));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}
