/*
 * Feeds scripted mouse, key and display events to the headless display and checks the messages,
 * focus, activation and cursor that follow. The fixture's helpers queue an event and then pump
 * until its consequences are handled, while the recorder logs what each window received. Tests
 * filter that log by message, and clear it after their preparation so that only the step under
 * test is counted. Key and button state carries over from one event to the next, so what is
 * pressed has to be released again where later steps depend on it.
 */
#include <gtest/gtest.h>

#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/display/Headless.h"
#include "platform/winapi/user/Cursors.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/Input.h"
#include "tests/support/WindowRecorder.h"

namespace {

using K = TDisplayEventKind;

class Input : public testing::Test {
 protected:
  // Builds a popup at screen position 100,100, 200 wide, with two children that each fill one
  // half. Pumping and clearing at the end keeps the messages of creation out of the tests' logs.
  void SetUp() override {
    ASSERT_TRUE(UseHeadlessDisplay()) << "another display is in use";
    top = windows.Create(WS_POPUP | WS_VISIBLE, 100, 100, 200, 100);
    left = windows.Create(WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, top);
    right = windows.Create(WS_CHILD | WS_VISIBLE, 100, 0, 100, 100, top);
    TWindowRecorder::Pump();
    windows.log.clear();
  }

  // The scripted events, then everything they lead to.
  void Mouse(K aKind, int aX, int aY, TMouseButton aButton = TMouseButton::Left) {
    // Positions are relative to the client area of top, even when the event ends up at a child.
    HeadlessMouse(aKind, top, aX, aY, aButton);
    TWindowRecorder::Pump();
  }
  void Key(WORD aKey, bool aDown) {
    HeadlessKey(aKey, aDown);
    TWindowRecorder::Pump();
  }

  // CS_DBLCLKS is needed for double clicks: a class without it gets a second plain press instead.
  TWindowRecorder windows{CS_DBLCLKS};
  HWND top = nullptr;
  HWND left = nullptr;
  HWND right = nullptr;
};

TEST_F(Input, APressGoesToTheWindowUnderTheMouseAfterActivationAndCursor) {
  // Showing top has made it active, and a press activates only a window that is not active yet.
  SetActiveWindow(nullptr);
  windows.log.clear();
  Mouse(K::ButtonDown, 130, 40);
  const auto seen = windows.Of({WM_ACTIVATE, WM_SETCURSOR, WM_LBUTTONDOWN});
  std::vector<std::pair<HWND, UINT>> order;
  for (const auto& m : seen) order.emplace_back(m.wnd, m.msg);
  // The parent is asked for the cursor first.
  const std::vector<std::pair<HWND, UINT>> expected = {
      {right, WM_SETCURSOR}, {top, WM_SETCURSOR}, {top, WM_ACTIVATE}, {right, WM_LBUTTONDOWN}};
  ASSERT_EQ(order, expected);
  // The low word says where the mouse is in the window, the high word which mouse message caused
  // the question.
  EXPECT_EQ(seen[0].lParam, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  EXPECT_EQ(seen[3].wParam, MK_LBUTTON);
  // The press at 130,40 in top is 30,40 in right, which starts at x 100. On the screen it is
  // 230,140, since top starts at 100,100.
  EXPECT_EQ(seen[3].lParam, PointToLParam(30, 40));
  EXPECT_EQ(GetActiveWindow(), top);
  POINT cursor;
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 230);
  EXPECT_EQ(cursor.y, 140);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(Input, ASecondPressSoonAfterIsADoubleClick) {
  Mouse(K::ButtonDown, 10, 10);
  Mouse(K::ButtonUp, 10, 10);
  Mouse(K::ButtonDown, 11, 10);
  Mouse(K::ButtonUp, 11, 10);
  const auto seen = windows.Of({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK});
  // The four are down, up, double click, up: the double click replaces the second press rather
  // than following it. One pixel of movement between the presses is still close enough.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[2].msg, WM_LBUTTONDBLCLK);
  EXPECT_EQ(seen[3].wParam, 0u);  // no button held after the release
}

TEST_F(Input, TheCaptureTakesTheMouseWhereverItIs) {
  SetCapture(left);
  Mouse(K::MouseMove, 150, 50);
  Mouse(K::ButtonUp, -20, 300, TMouseButton::Right);
  const auto seen = windows.Of({WM_MOUSEMOVE, WM_RBUTTONUP, WM_SETCURSOR});
  // Three kinds are asked for but two messages come: while the mouse is captured, no window is
  // asked for a cursor.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].wnd, left);
  EXPECT_EQ(seen[0].lParam, PointToLParam(150, 50));
  // Positions stay relative to the capturing window, so they can be negative or lie beyond its
  // size. Left starts at top's origin, so the numbers are unchanged.
  EXPECT_EQ(seen[1].lParam, PointToLParam(-20, 300));
  SetCapture(right);
  ReleaseCapture();
  const auto changes = windows.Of({WM_CAPTURECHANGED});
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].wnd, left);
  // The window losing the capture is told which one takes it, or 0 when it is simply released.
  EXPECT_EQ(changes[0].lParam, reinterpret_cast<LPARAM>(right));
  EXPECT_EQ(changes[1].wnd, right);
  EXPECT_EQ(changes[1].lParam, 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Input, TrackingTheMouseGivesOneLeave) {
  // The mouse must be over left before tracking is asked for, or the leave would be answered at
  // once.
  Mouse(K::MouseMove, 10, 10);
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, left, HOVER_DEFAULT};
  ASSERT_TRUE(_TrackMouseEvent(&track));
  TRACKMOUSEEVENT query{sizeof(TRACKMOUSEEVENT), TME_QUERY, nullptr, 0};
  TrackMouseEvent(&query);
  EXPECT_EQ(query.hwndTrack, left);
  Mouse(K::MouseMove, 20, 20);
  EXPECT_TRUE(windows.Of({WM_MOUSELEAVE}).empty());
  // Leaving for right uses up the request, so the return to left and the second departure bring no
  // further message.
  Mouse(K::MouseMove, 150, 20);
  Mouse(K::MouseMove, 20, 20);
  Mouse(K::MouseMove, 150, 20);
  const auto leaves = windows.Of({WM_MOUSELEAVE});
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_EQ(leaves[0].wnd, left);
  // Asking while the mouse is elsewhere answers at once; a cancelled request never does.
  ASSERT_TRUE(TrackMouseEvent(&track));
  TWindowRecorder::Pump();
  EXPECT_EQ(windows.Of({WM_MOUSELEAVE}).size(), 2u);
  TRACKMOUSEEVENT onRight{sizeof(TRACKMOUSEEVENT), TME_LEAVE, right, HOVER_DEFAULT};
  TrackMouseEvent(&onRight);
  onRight.dwFlags = TME_LEAVE | TME_CANCEL;
  TrackMouseEvent(&onRight);
  // The mouse was last over right, so without the cancel this departure would have been a third
  // leave.
  Mouse(K::MouseLeave, 0, 0);
  EXPECT_EQ(windows.Of({WM_MOUSELEAVE}).size(), 2u);
  TRACKMOUSEEVENT wrongSize{0, TME_LEAVE, right, 0};
  EXPECT_FALSE(TrackMouseEvent(&wrongSize));
}

TEST_F(Input, FocusMovesWithKillAndSetAndKeysFollowIt) {
  SetFocus(left);
  windows.log.clear();
  EXPECT_EQ(SetFocus(right), left);
  const auto moves = windows.Of({WM_KILLFOCUS, WM_SETFOCUS});
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].wnd, left);
  // Each message names the other side: the loser is told who gains the focus, the gainer who had
  // it.
  EXPECT_EQ(moves[0].wParam, reinterpret_cast<WPARAM>(right));
  EXPECT_EQ(moves[1].wnd, right);
  EXPECT_EQ(moves[1].wParam, reinterpret_cast<WPARAM>(left));
  EXPECT_EQ(GetFocus(), right);

  windows.log.clear();
  Key('Q', true);
  Key('Q', false);
  const auto keys = windows.Of({WM_KEYDOWN, WM_CHAR, WM_KEYUP});
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].wnd, right);
  // The key message carries the virtual key, always a capital for a letter, while the character
  // depends on the modifiers: 'Q' without Shift gives 'q'.
  EXPECT_EQ(keys[0].wParam, WPARAM('Q'));
  EXPECT_EQ(keys[1].wParam, WPARAM(u'q'));
  EXPECT_NE(keys[2].lParam & KF_UP_BIT, 0);

  EnableWindow(left, FALSE);
  // A disabled window cannot take the focus, and the refused call leaves it where it was.
  EXPECT_EQ(SetFocus(left), nullptr);
  EXPECT_EQ(GetFocus(), right);
  EnableWindow(right, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);  // a window that is disabled loses the focus
}

TEST_F(Input, KeysBecomeCharactersWithTheirModifiers) {
  SetFocus(left);
  // Control turns a letter into its place in the alphabet, so C gives 3. With Alt the character
  // arrives as WM_SYSCHAR, and an arrow key gives none.
  const struct {
    std::vector<WORD> held;
    WORD key;
    UINT message;
    WPARAM character;  // 0: none
  } cases[] = {
      {{}, 'A', WM_CHAR, u'a'},
      {{VK_SHIFT}, 'A', WM_CHAR, u'A'},
      {{VK_SHIFT}, '1', WM_CHAR, u'!'},
      {{VK_CONTROL}, 'C', WM_CHAR, 3},
      {{}, VK_RETURN, WM_CHAR, u'\r'},
      {{}, VK_ESCAPE, WM_CHAR, 0x1B},
      {{VK_MENU}, 'X', WM_SYSCHAR, u'x'},
      {{}, VK_LEFT, WM_CHAR, 0},
  };
  for (const auto& c : cases) {
    for (WORD held : c.held) Key(held, true);
    // Cleared after the modifiers go down, so that their own key messages do not count towards the
    // single press expected below.
    windows.log.clear();
    Key(c.key, true);
    Key(c.key, false);
    // Released before the checks, because the continue below would otherwise leave them held for
    // the next case.
    for (WORD held : c.held) Key(held, false);
    const auto chars = windows.Of({WM_CHAR, WM_SYSCHAR});
    if (!c.character) {
      EXPECT_TRUE(chars.empty()) << c.key;
      continue;
    }
    ASSERT_EQ(chars.size(), 1u) << c.key;
    EXPECT_EQ(chars[0].msg, c.message) << c.key;
    EXPECT_EQ(chars[0].wParam, c.character) << c.key;
    const UINT down = c.message == WM_SYSCHAR ? WM_SYSKEYDOWN : WM_KEYDOWN;
    EXPECT_EQ(windows.Of({down}).size(), 1u) << c.key;
  }
  // The high bit says the key is down now; the low bit, used for Caps Lock below, says it is
  // toggled on.
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
  Key(VK_CAPITAL, true);
  Key(VK_CAPITAL, false);
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
  windows.log.clear();
  Key('B', true);
  EXPECT_EQ(windows.Of({WM_CHAR}).at(0).wParam, WPARAM(u'B'));
  Key('B', false);
  // A second press switches Caps Lock off again.
  Key(VK_CAPITAL, true);
  Key(VK_CAPITAL, false);
}

TEST_F(Input, ActivationMovesBetweenTopLevelWindows) {
  HWND other = windows.Create(WS_POPUP | WS_VISIBLE, 400, 100, 50, 50);
  // Creating a visible popup makes it active, so the call below really has something to move.
  EXPECT_EQ(GetActiveWindow(), other);
  EXPECT_EQ(GetForegroundWindow(), other);
  EXPECT_EQ(GetFocus(), other);
  windows.log.clear();
  SetForegroundWindow(top);
  const auto activations = windows.Of({WM_ACTIVATE});
  ASSERT_EQ(activations.size(), 2u);
  EXPECT_EQ(activations[0].wnd, other);
  EXPECT_EQ(activations[0].wParam, WA_INACTIVE);
  EXPECT_EQ(activations[1].wnd, top);
  EXPECT_EQ(activations[1].wParam, WA_ACTIVE);
  EXPECT_EQ(GetFocus(), top);
  DWORD process = 0;
  EXPECT_NE(GetWindowThreadProcessId(top, &process), 0u);
  EXPECT_EQ(process, static_cast<DWORD>(getpid()));
}

TEST_F(Input, ADisabledWindowGetsNoMouseAndItsCloseButtonDoesNothing) {
  EnableWindow(top, FALSE);
  Mouse(K::ButtonDown, 10, 10);
  HeadlessScript(TDisplayEvent{.kind = K::Close, .wnd = top});
  TWindowRecorder::Pump();
  EXPECT_TRUE(windows.Of({WM_LBUTTONDOWN, WM_SYSCOMMAND}).empty());
  EnableWindow(top, TRUE);
  HeadlessScript(TDisplayEvent{.kind = K::Close, .wnd = top});
  TWindowRecorder::Pump();
  // The log was not cleared in between, so a count of one also shows that the first close request,
  // made while top was disabled, led to no WM_CLOSE.
  EXPECT_EQ(windows.Of({WM_CLOSE}).size(), 1u);
  EXPECT_FALSE(IsWindow(top));
}

TEST_F(Input, AltF4ClosesTheWindowWithTheFocus) {
  SetFocus(left);
  Key(VK_MENU, true);
  Key(VK_F4, true);
  Key(VK_F4, false);
  Key(VK_MENU, false);
  const auto system = windows.Of({WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE});
  // The four are Alt down, F4 down, the system command and the close. The keys go to left, which
  // has the focus, but the command goes to its top-level window.
  ASSERT_EQ(system.size(), 4u);
  EXPECT_EQ(system[1].wParam, WPARAM(VK_F4));
  EXPECT_EQ(system[2].wnd, top);
  EXPECT_EQ(system[2].wParam, SC_CLOSE);
  EXPECT_EQ(system[3].msg, WM_CLOSE);
  EXPECT_FALSE(IsWindow(top));
}

TEST_F(Input, TheCursorIsTheClassCursorUnlessTheParentSetsOne) {
  windows.handler = [this](HWND aWnd, UINT aMsg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // An empty answer leaves the message to the usual handling; TRUE from the parent ends it, so
    // the child's class cursor does not replace the hand.
    if (aMsg != WM_SETCURSOR || aWnd != top) return std::nullopt;
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return TRUE;
  };
  Mouse(K::MouseMove, 10, 10);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
  windows.handler = nullptr;
  Mouse(K::MouseMove, 20, 10);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(Input, TheDisplaysKeyboardFocusActivates) {
  // The new window is active at first, so the focus event for top has to move the activation.
  HWND other = windows.Create(WS_POPUP | WS_VISIBLE, 400, 100, 50, 50);
  HeadlessScript(TDisplayEvent{.kind = K::Focused, .wnd = top});
  TWindowRecorder::Pump();
  EXPECT_EQ(GetActiveWindow(), top);
  HeadlessScript(TDisplayEvent{.kind = K::Unfocused, .wnd = other});  // was not active: nothing
  TWindowRecorder::Pump();
  EXPECT_EQ(GetActiveWindow(), top);
  HeadlessScript(TDisplayEvent{.kind = K::Unfocused, .wnd = top});
  TWindowRecorder::Pump();
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Input, CursorsAreTheSystemsOnly) {
  EXPECT_NE(LoadCursorW(nullptr, IDC_HAND), nullptr);
  EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(1)), nullptr);
  // SetCursor returns the cursor it replaces, which is put back at the end.
  const HCURSOR before = SetCursor(LoadCursorW(nullptr, IDC_HAND));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
  SetCursor(before);
}

}  // namespace
