/*
 * Drives the message box dialog with scripted keys and compares the button it returns, then checks
 * what it leaves behind: its owner enabled and active, no box window, and a pending quit passed
 * on. The dialog call blocks until it is answered, so all input has to be queued first. The key
 * cases share one owner window, which each run must leave usable for the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/winapi/VirtualKeys.h"
#include "platform/winapi/display/Headless.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/MessageBox.h"
#include "platform/winapi/user/MessageBoxDialog.h"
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
  // A press is a down and an up. Shift is queued by hand below, so that it stays down across the
  // Tab.
  const auto press = [](WORD aKey) { return std::vector<TKey>{{aKey, true}, {aKey, false}}; };
  const auto join = [](std::vector<std::vector<TKey>> aParts) {
    std::vector<TKey> keys;
    for (const auto& part : aParts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
  };
  // With Yes, No and Cancel and the focus on Yes, Shift+Tab wraps backwards to Cancel, and three
  // Right arrows go to No, to Cancel and round to Yes.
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

TEST(MessageBoxDialog, AQuitEndsItAndIsPostedAgain) {
  ASSERT_TRUE(UseHeadlessDisplay()) << "another display is in use";
  // The quit is pending before the dialog starts, so the dialog returns 0, which is no button's
  // identifier. Posting it again with its exit code lets the outer loop end too.
  PostQuitMessage(4);
  EXPECT_EQ(RunMessageBoxDialog(nullptr, u"text", u"caption", MB_OKCANCEL), 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 4u);
}

TEST(MessageBoxDialog, CancelAnswers) {
  // 0 means that there is no answer to give for cancelling. MB_OK has no Cancel button either, but
  // its only button answers.
  const struct {
    UINT type;
    int answer;
  } cases[] = {{MB_OK, IDOK},          {MB_OKCANCEL, IDCANCEL}, {MB_ABORTRETRYIGNORE, 0}, {MB_YESNOCANCEL, IDCANCEL},
               {MB_YESNO, 0},          {MB_RETRYCANCEL, IDCANCEL}, {MB_CANCELTRYCONTINUE, IDCANCEL}};
  for (const auto& c : cases) EXPECT_EQ(MessageBoxCancelAnswer(c.type), c.answer) << c.type;
}

}  // namespace
