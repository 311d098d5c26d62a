/*
 * Runs the message box on the headless display and checks which button it answers with. The call
 * returns only once the box is finished, so each test prepares its input beforehand: queued keys,
 * a timer whose callback runs inside the box's own message loop, or a quit message. Timer
 * callbacks have no way to return a result, so they leave what they saw in globals that the test
 * reads afterwards. The last test checks the answer for cancelling without opening a box.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/display/Headless.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/MessageBox.h"
#include "platform/winapi/user/MessageBoxDialog.h"
#include "platform/winapi/user/Monitors.h"
#include "platform/winapi/user/SysColors.h"
#include "platform/winapi/user/Timers.h"
#include "platform/winapi/user/WindowPaint.h"
#include "tests/support/MessageBoxPlace.h"
#include "tests/support/WindowPixels.h"
#include "tests/support/WindowRecorder.h"

namespace {

// The dialog itself on the headless display: the keys are queued before it comes, and it reads
// them once its default button has the focus.
TEST(MessageBoxDialog, TheKeysPressedChooseTheAnswer) {
  ASSERT_TRUE(UseHeadlessDisplay()) << "another display is in use";
  struct TKey {
    WORD key;
    bool down;
  };
  // One full keystroke, down and then up; join strings such parts together in order.
  const auto press = [](WORD aKey) { return std::vector<TKey>{{aKey, true}, {aKey, false}}; };
  const auto join = [](std::vector<std::vector<TKey>> aParts) {
    std::vector<TKey> keys;
    for (const auto& part : aParts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
  };
  // The buttons stand as Yes, No, Cancel, with Yes as default. One Tab reaches No, Shift+Tab wraps
  // backwards to Cancel, and three Rights pass No and Cancel and wrap round to Yes. With OK as the
  // only button, Esc answers IDOK.
  const struct {
    UINT type;
    std::vector<TKey> keys;
    int answer;
  } cases[] = {
      {MB_YESNOCANCEL, press(VK_ESCAPE), IDCANCEL},
      {MB_OK, press(VK_ESCAPE), IDOK},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, press(VK_RETURN), IDNO},
      {MB_YESNOCANCEL, join({press(VK_TAB), press(VK_RETURN)}), IDNO},
      {MB_YESNOCANCEL, join({{{VK_SHIFT, true}}, press(VK_TAB), {{VK_SHIFT, false}}, press(VK_RETURN)}), IDCANCEL},
      {MB_YESNOCANCEL, join({press(VK_RIGHT), press(VK_RIGHT), press(VK_RIGHT), press(VK_RETURN)}), IDYES},
      {MB_YESNO, join({press(VK_ESCAPE), press('N')}), IDNO},  // no Cancel: Esc does nothing
      {MB_ABORTRETRYIGNORE, press('I'), IDIGNORE},
      {MB_OKCANCEL | MB_DEFBUTTON2, press(VK_SPACE), IDCANCEL},
  };
  TWindowRecorder windows;
  HWND owner = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300);
  for (const auto& c : cases) {
    for (const TKey& key : c.keys) HeadlessKey(key.key, key.down);
    EXPECT_EQ(RunMessageBoxDialog(owner, u"Proceed with the plot?", u"Zodadid 352-ZID", c.type), c.answer) << c.type;
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(FindWindowW(u"ZkMessageBox", nullptr), nullptr);  // gone again
  }
  // While it runs, its owner is disabled and the box is drawn.
  windows.log.clear();
  HeadlessKey(VK_RETURN, true);
  RunMessageBoxDialog(owner, u"text", u"caption", MB_OK);
  // One message for disabling the owner, one for enabling it again.
  EXPECT_EQ(windows.Of({WM_ENABLE}).size(), 2u);
}

// Inside the box's loop, a timer finds its "No" button, checks it is drawn and clicks it.
HWND gClicked = nullptr;
// Starts as a value that is no real colour, so the comparison with the button face fails if the
// pixel was not read.
COLORREF gButtonFace = CLR_INVALID;
void ClickNo(HWND, UINT, UINT_PTR aId, DWORD) {
  // A timer repeats until it is killed, so it goes first; one made without a window is known only
  // by the id passed here.
  KillTimer(nullptr, aId);
  HWND box = FindWindowW(u"ZkMessageBox", u"Zodadid 352-ZID");
  // The callback cannot capture anything, so it hands the button over through gClicked. The
  // caption is compared with its "&", which marks the shortcut letter.
  EnumChildWindows(box, [](HWND aChild, LPARAM) {
    char16_t text[16] = {};
    GetWindowTextW(aChild, text, 16);
    if (std::u16string_view(text) == u"&No") gClicked = aChild;
    return TRUE;
  }, 0);
  if (!gClicked) return;
  gButtonFace = PixelOf(gClicked, 5, 5);
  // The mouse events are given relative to the box, so a point inside the button has to be
  // converted first.
  POINT at{10, 10};
  MapWindowPoints(gClicked, box, &at, 1);
  HeadlessMouse(TDisplayEventKind::ButtonDown, box, at.x, at.y);
  HeadlessMouse(TDisplayEventKind::ButtonUp, box, at.x, at.y);
}

TEST(MessageBoxDialog, AClickOnAButtonAnswersIt) {
  ASSERT_TRUE(UseHeadlessDisplay()) << "another display is in use";
  // Set before the box opens, since the next line blocks; its callback runs when the box's loop
  // dispatches the timer.
  ASSERT_NE(SetTimer(nullptr, 0, 0, &ClickNo), 0u);
  EXPECT_EQ(RunMessageBoxDialog(nullptr, u"Proceed with the plot?", u"Zodadid 352-ZID", MB_YESNOCANCEL), IDNO);
  ASSERT_NE(gClicked, nullptr);
  EXPECT_EQ(gButtonFace, GetSysColor(COLOR_BTNFACE));
}

TEST(MessageBoxDialog, ATextTooLargeForTheScreenIsCutAtTheWorkAreasEdges) {
  ASSERT_TRUE(UseHeadlessDisplay()) << "another display is in use";
  std::u16string words;
  for (int i = 0; i < 20000; ++i) words += u"word ";
  MONITORINFO monitor{sizeof(MONITORINFO), {}, {}, 0};
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor));
  const RECT& work = monitor.rcWork;
  // The first text can wrap at its spaces and grows in height. The second, 20000 letters without a
  // break, puts the limit on the width to the test.
  for (const std::u16string& text : {words, std::u16string(20000, u'x')}) {
    ASSERT_NE(SetTimer(nullptr, 0, 0, &NoteBoxAndEscape), 0u);
    EXPECT_EQ(RunMessageBoxDialog(nullptr, text, u"Zodadid 352-ZID", MB_OKCANCEL), IDCANCEL);
    EXPECT_LE(gBoxRect.right - gBoxRect.left, work.right - work.left);
    EXPECT_LE(gBoxRect.bottom - gBoxRect.top, work.bottom - work.top);
    // An empty rectangle would pass both upper limits, so the width must also be above 0.
    EXPECT_GT(gBoxRect.right - gBoxRect.left, 0);
  }
}

TEST(MessageBoxDialog, AQuitEndsItAndIsPostedAgain) {
  ASSERT_TRUE(UseHeadlessDisplay()) << "another display is in use";
  // The quit waits in the queue before the box opens. Its loop takes the message, so it has to
  // post it again with the same code, or the caller's own loop would not learn of it.
  PostQuitMessage(4);
  EXPECT_EQ(RunMessageBoxDialog(nullptr, u"text", u"caption", MB_OKCANCEL), 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 4u);
}

TEST(MessageBoxDialog, CancelAnswers) {
  // Types with a Cancel button answer IDCANCEL and a lone OK answers IDOK. The two types that
  // offer neither give 0, meaning that cancelling has no answer there.
  const struct {
    UINT type;
    int answer;
  } cases[] = {{MB_OK, IDOK},          {MB_OKCANCEL, IDCANCEL}, {MB_ABORTRETRYIGNORE, 0}, {MB_YESNOCANCEL, IDCANCEL},
               {MB_YESNO, 0},          {MB_RETRYCANCEL, IDCANCEL}, {MB_CANCELTRYCONTINUE, IDCANCEL}};
  for (const auto& c : cases) EXPECT_EQ(MessageBoxCancelAnswer(c.type), c.answer) << c.type;
}

}  // namespace
