/*
 * Presses keys through the headless display and checks how they travel between the form, its
 * dialog-key handling and the focused control. The form's handlers and the recorders append to one
 * shared log, so a single comparison covers the order as well as the content. Other tests look at
 * the outcome instead: which control has the focus, the form's modal result, or the exception that
 * SetFocus throws.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/vcl/StdCtrls.h"
#include "tests/vcl/ScriptedInput.h"

namespace {

using TLog = std::vector<std::string>;

// A shown form with two recorders, a and b, in that tab order; its key events note "form ...".
class KeyRouting : public testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm>(nullptr);
    a = new TRecorder(form.get(), "a", log);
    b = new TRecorder(form.get(), "b", log);
    a->SetParent(form.get());
    b->SetParent(form.get());
    b->SetLeft(50);
    form->OnKeyDown = TKeyEvent(this, &KeyRouting::FormKeyDown);
    form->OnKeyUp = TKeyEvent(this, &KeyRouting::FormKeyUp);
    form->OnKeyPress = TKeyPressEvent(this, &KeyRouting::FormKeyPress);
    form->Show();
    Application->ProcessMessages();
    // Showing the form focuses a, which may note lines of its own; clearing here lets a test
    // compare the log from empty.
    log.clear();
  }

  void FormKeyDown(TObject*, WORD& aKey, TShiftState) {
    log.push_back("form down " + std::to_string(aKey));
    // A key-down handler consumes a key by writing 0 through the reference. The log line is
    // written first, so a swallowed key is still noted under its own code.
    if (aKey == swallowed) aKey = 0;
  }
  void FormKeyUp(TObject*, WORD& aKey, TShiftState) { log.push_back("form up " + std::to_string(aKey)); }
  void FormKeyPress(TObject*, char16_t& aKey) { log.push_back("form press " + std::to_string(aKey)); }

  TLog log;
  std::unique_ptr<TForm> form;
  TRecorder* a = nullptr;
  TRecorder* b = nullptr;
  // Key code that FormKeyDown clears; with 0 nothing is swallowed.
  WORD swallowed = 0;
};

TEST_F(KeyRouting, TheFormPreviewsEachKeyBeforeTheFocusedControl) {
  ASSERT_TRUE(a->Focused());
  form->SetKeyPreview(true);
  PressKey('A');
  // Down and up carry the virtual key, 65 for the A key, while press carries the translated
  // character, 97, a lower-case a because Shift is not held.
  EXPECT_EQ(log, (TLog{"form down 65", "a down 65", "form press 97", "a press 97", "form up 65", "a up 65"}));
}

TEST_F(KeyRouting, WithoutKeyPreviewOnlyTheControlSeesTheKey) {
  PressKey('A');
  EXPECT_EQ(log, (TLog{"a down 65", "a press 97", "a up 65"}));
}

TEST_F(KeyRouting, APreviewThatClearsTheKeyKeepsItFromTheControl) {
  form->SetKeyPreview(true);
  swallowed = 'B';
  PressKey('B');
  // Clearing the key in the preview removes just "a down 66". The character and the release are
  // separate messages, so they still reach both the form and a.
  EXPECT_EQ(log, (TLog{"form down 66", "form press 98", "a press 98", "form up 66", "a up 66"}));
}

TEST_F(KeyRouting, TabIsADialogKeyOfTheFormUnlessTheControlAsksForIt) {
  form->SetKeyPreview(true);
  PressKey(VK_TAB);
  EXPECT_TRUE(b->Focused());
  // Tab is taken as a dialog key before the preview, so no down or press line appears. The focus
  // has moved by the time the key is released, so the release goes to b.
  EXPECT_EQ(log, (TLog{"a exit", "b enter", "form up 9", "b up 9"}));

  log.clear();
  // This answer to WM_GETDLGCODE turns Tab into ordinary input for b, so the focus stays where it
  // is.
  b->Wanted = DLGC_WANTTAB;
  PressKey(VK_TAB);
  EXPECT_TRUE(b->Focused());
  EXPECT_EQ(log, (TLog{"form down 9", "b down 9", "form press 9", "b press 9", "form up 9", "b up 9"}));
}

TEST_F(KeyRouting, EnterGoesToEveryControlAsADialogKeyThenToTheFocusedOne) {
  PressKey(VK_RETURN);
  // The recorders note CM_DIALOGKEY but leave its result at 0, so the round passes a and reaches
  // b; as nobody answered, the key then goes to a as normal input.
  EXPECT_EQ(log, (TLog{"a dialogkey 13", "b dialogkey 13", "a down 13", "a press 13", "a up 13"}));
  log.clear();
  // A focused control that wants all keys skips the dialog-key round: not even b notes Escape.
  a->Wanted = DLGC_WANTALLKEYS;
  PressKey(VK_ESCAPE);
  EXPECT_EQ(log, (TLog{"a down 27", "a press 27", "a up 27"}));
}

TEST_F(KeyRouting, ArrowsMoveAmongTheSiblingsWithoutTabStops) {
  // With b out of the tab order, Tab from a comes round to a again, while the arrows still reach
  // b.
  b->SetTabStop(false);
  PressKey(VK_TAB);
  EXPECT_TRUE(a->Focused());
  PressKey(VK_RIGHT);
  EXPECT_TRUE(b->Focused());
  PressKey(VK_UP);
  EXPECT_TRUE(a->Focused());
}

TEST_F(KeyRouting, DialogKeysWithModifiers) {
  auto* ok = new TButton(form.get());
  auto* cancel = new TButton(form.get());
  ok->SetParent(form.get());
  cancel->SetParent(form.get());
  ok->SetDefault(true);
  ok->SetModalResult(mrOk);
  cancel->SetCancel(true);
  cancel->SetModalResult(mrCancel);
  a->SetFocus();
  // Enter and Escape click a button only when pressed bare. Shift+Tab goes backwards from a, the
  // first in the tab order, and so wraps to cancel, the last.
  const struct {
    WORD key;
    std::initializer_list<WORD> modifiers;
    TModalResult clicked;
    TWinControl* focused;
  } cases[] = {
      {VK_RETURN, {}, mrOk, a},       {VK_RETURN, {VK_SHIFT}, mrNone, a},   {VK_RETURN, {VK_CONTROL}, mrNone, a},
      {VK_RETURN, {VK_MENU}, mrNone, a}, {VK_ESCAPE, {}, mrCancel, a},     {VK_ESCAPE, {VK_SHIFT}, mrNone, a},
      {VK_ESCAPE, {VK_CONTROL}, mrNone, a}, {VK_TAB, {VK_CONTROL}, mrNone, a}, {VK_TAB, {VK_MENU}, mrNone, a},
      {VK_TAB, {}, mrNone, b},        {VK_TAB, {VK_SHIFT}, mrNone, cancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " with " << c.modifiers.size() << " modifier(s)");
    // The rows share one form, and an earlier row may have moved the focus or left a result, so
    // both are reset first.
    a->SetFocus();
    form->SetModalResult(mrNone);
    PressKey(c.key, c.modifiers);
    EXPECT_EQ(form->ModalResult(), c.clicked);
    EXPECT_TRUE(c.focused->Focused());
  }
}

TEST_F(KeyRouting, EnterPressesTheFocusedButtonInsteadOfTheDefaultOne) {
  auto* ok = new TButton(form.get());
  auto* other = new TButton(form.get());
  ok->SetParent(form.get());
  other->SetParent(form.get());
  ok->SetDefault(true);
  ok->SetModalResult(mrOk);
  other->SetModalResult(mrRetry);
  other->SetFocus();
  // A focused button takes the default role from ok; focusing a, which is no button, gives it
  // back.
  EXPECT_TRUE(other->Active());
  EXPECT_FALSE(ok->Active());
  PressKey(VK_RETURN);
  EXPECT_EQ(form->ModalResult(), mrRetry);
  a->SetFocus();
  EXPECT_TRUE(ok->Active());
}

TEST_F(KeyRouting, AnAcceleratorWithAltFocusesTheLabelsControl) {
  auto* label = new TLabel(form.get());
  label->SetParent(form.get());
  label->SetCaption(u"&Name");
  label->SetFocusControl(b);
  PressKey('N', {VK_MENU});
  EXPECT_TRUE(b->Focused());
  delete b;  // the label forgets it
  EXPECT_EQ(label->FocusControl(), nullptr);
  EXPECT_EQ(form->ActiveControl(), nullptr);
}

// Notes the screen's active control at the moment of the event, which shows that Screen is already
// up to date when handlers run.
class TScreenWatch {
 public:
  void Changed(TObject*) { controls.push_back(Screen->ActiveControl()); }
  std::vector<TWinControl*> controls;
};

TEST_F(KeyRouting, FocusTellsEveryControlTheScreenAndTheEnterAndExitEvents) {
  TScreenWatch watch;
  Screen->OnActiveControlChange = TNotifyEvent(&watch, &TScreenWatch::Changed);
  b->SetFocus();
  // Screen outlives the local watch, so the handler must come off before the test ends, or a later
  // focus change would call a destroyed object.
  Screen->OnActiveControlChange = {};
  EXPECT_EQ(log, (TLog{"a exit", "b enter"}));
  // CM_FOCUSCHANGED names the newly focused control and also reaches the one that lost the focus,
  // hence b on both sides.
  EXPECT_EQ(a->FocusChangedTo, b);
  EXPECT_EQ(b->FocusChangedTo, b);
  EXPECT_EQ(watch.controls, std::vector<TWinControl*>{b});
  EXPECT_EQ(form->ActiveControl(), b);
  EXPECT_EQ(Screen->ActiveForm(), form.get());
}

TEST_F(KeyRouting, OnlyAControlThatCanTakeTheFocusGetsIt) {
  auto* panel = new TWinControl(form.get());
  panel->SetParent(form.get());
  auto* inner = new TRecorder(form.get(), "inner", log);
  inner->SetParent(panel);
  EXPECT_TRUE(inner->CanFocus());
  // Hiding the parent is enough to make inner unfocusable, though inner's own settings are
  // untouched.
  panel->SetVisible(false);
  EXPECT_FALSE(inner->CanFocus());
  EXPECT_THROW(inner->SetFocus(), EInvalidOperation);
  b->SetEnabled(false);
  EXPECT_THROW(b->SetFocus(), EInvalidOperation);
  EXPECT_TRUE(a->Focused());
  TRecorder loose(nullptr, "loose", log);
  EXPECT_FALSE(loose.CanFocus());
}

}  // namespace
