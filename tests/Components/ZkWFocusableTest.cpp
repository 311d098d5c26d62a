#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Components/uZkWButton.h"
#include "Components/uZkWLinkLabel.h"
#include "Components/uZkWWindow.h"
#include "platform/winapi/user/MessageQueue.h"
#include "tests/Components/ShownForm.h"
#include "tests/support/ShellLaunches.h"

namespace {

constexpr TShortCut kHotKey = 0x4B;  // K

struct THotKeyLog {
  void HotKey(TObject*) { ++hotKeys; }
  void Click(TObject*) { ++clicks; }
  int hotKeys = 0;
  int clicks = 0;
};

// A language-aware button and link label on a shown form, each with the hot key K and a hot
// name, on a window component; the shell's launcher records what it is asked to open.
class FocusableControls : public ShownForm {
 protected:
  void SetUp() override {
    ShownForm::SetUp();
    panel = new TZkWWindow(fForm.get());
    panel->SetParent(fForm.get());
    panel->SetBounds(0, 0, 240, 120);
    button = new TZkWButton(fForm.get());
    link = new TZkWLinkLabel(fForm.get());
    for (TWinControl* control : std::initializer_list<TWinControl*>{button, link}) control->SetParent(panel);
    button->SetBounds(10, 10, 75, 25);
    link->SetBounds(10, 50, 100, 20);
    button->SetHotKey(kHotKey);
    button->SetHotName(u"Button");
    link->SetHotKey(kHotKey);
    link->SetHotName(u"Link");
    link->SetLink(u"example.org");
    link->SetLinkType(ltHTML);
    button->OnClick = TNotifyEvent(&log, &THotKeyLog::Click);
    fForm->Show();
    Application->ProcessMessages();
  }
  static void Key(TWinControl& aControl) {
    TMessage key{WM_ZKW_KEYDOWN, kHotKey, 0, 0};
    aControl.Dispatch(key);
  }
  static String Entry(TWinControl& aControl) {
    String line;
    TMessage text{WM_ZKW_GETHOTKEYTEXT, 0, reinterpret_cast<LPARAM>(&line), 0};
    aControl.Dispatch(text);
    return line;
  }

  TZkWWindow* panel = nullptr;
  TZkWButton* button = nullptr;
  TZkWLinkLabel* link = nullptr;
  THotKeyLog log;
  TShellLaunches shell;
};

}  // namespace

TEST_F(FocusableControls, TheButtonsHotKeyFocusesAndClicksOnce) {
  Key(*button);
  EXPECT_TRUE(button->Focused());
  EXPECT_EQ(log.clicks, 1);
  button->OnHotKey = TNotifyEvent(&log, &THotKeyLog::HotKey);
  link->SetFocus();
  Key(*button);
  EXPECT_EQ(log.hotKeys, 1);
  EXPECT_EQ(log.clicks, 1) << "with a handler neither click";
  EXPECT_FALSE(button->Focused()) << "nor focus";
}

TEST_F(FocusableControls, TheLinkLabelsHotKeyOnlyFocusesIt) {
  Key(*link);
  EXPECT_TRUE(link->Focused());
  EXPECT_TRUE(shell.links.empty());
}

TEST_F(FocusableControls, ActiveWhenFocusedCountsOnlyWithTheFocus) {
  button->SetHotKeyStyle(hksActiveWhenFocused);
  link->SetHotKeyStyle(hksActiveWhenFocused);
  fForm->SetFocus();
  EXPECT_EQ(Entry(*button), u"");
  EXPECT_EQ(Entry(*link), u"");
  Key(*button);
  EXPECT_EQ(log.clicks, 0);
  button->SetFocus();
  EXPECT_NE(Entry(*button), u"");
  Key(*button);
  EXPECT_EQ(log.clicks, 1);
  link->SetFocus();
  EXPECT_NE(Entry(*link), u"");
}

TEST_F(FocusableControls, ADisabledParentKeepsHotKeyAndEntryAway) {
  EXPECT_NE(Entry(*button), u"");
  panel->SetEnabled(false);
  ASSERT_TRUE(button->Enabled());
  EXPECT_EQ(Entry(*button), u"");
  EXPECT_EQ(Entry(*link), u"");
  Key(*button);
  EXPECT_EQ(log.clicks, 0);
  TMessage forwarded{WM_ZKW_DOHOTKEY, 0, 0, 0};
  button->Dispatch(forwarded);
  EXPECT_EQ(log.clicks, 0) << "a forwarded hot key neither";
}

TEST_F(FocusableControls, AForwardedHotKeyRunsWhateverTheStyle) {
  button->SetHotKeyStyle(hksActiveWhenFocused);
  fForm->SetFocus();
  TMessage forwarded{WM_ZKW_DOHOTKEY, 0, 0, 0};
  button->Dispatch(forwarded);
  EXPECT_EQ(log.clicks, 1);
}

TEST_F(FocusableControls, DestroyingTheWindowTellsTheWindowComponent) {
  button->SetWindow(panel);
  link->SetWindow(panel);
  MSG msg;
  while (PeekMessageW(&msg, panel->Handle(), WM_ZKW_HOTKEYCHANGED, WM_ZKW_HOTKEYCHANGED, PM_REMOVE)) {
  }
  for (TWinControl* control : std::initializer_list<TWinControl*>{button, link}) {
    control->DestroyHandle();
    EXPECT_TRUE(PeekMessageW(&msg, panel->Handle(), WM_ZKW_HOTKEYCHANGED, WM_ZKW_HOTKEYCHANGED, PM_REMOVE));
  }
}

TEST(ZkWButtonLink, TheButtonsLinkExtendsTheButtonBasesLink) {
  TZkWButtonActionLink link;
  EXPECT_NE(dynamic_cast<TZkButtonActionLink*>(&link), nullptr);
  void* offered = nullptr;
  EXPECT_EQ(link.QueryInterface(IZkWActionLink::kIid, &offered), S_OK);
  EXPECT_EQ(link.AddRef(), 2u);
  EXPECT_EQ(link.Release(), 1u);
}
