// The language-aware label: translated texts, the enabled and visible state from the window's
// state and the user's rights, the hot key and its line entry, the editor's messages, the action
// link, and references that outlive nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Components/uZkWAction.h"
#include "Components/uZkWLabel.h"
#include "Components/uZkWManager.h"
#include "Components/uZkWWindow.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/user/MessageQueue.h"
#include "tests/Components/LangFileBuilder.h"
#include "tests/Components/ZkWTestControls.h"

namespace {

// Runs a label inside a real form, window and manager, with texts read from a small language file
// written for the test. The fixture hands the manager to the window, and the label reaches it
// through its window unless a test gives it one of its own. Tests then set properties or send
// messages with Perform and compare captions, enabled and visible state and the event logs. The
// log called lines records the window's hot key line, hotKeys the hot keys that run. The last
// group adds an action and checks how its values reach a linked label.
constexpr uint32_t kPolish = 0x0415;

// One default language with five entries without names. Identifier 4 has an empty text, which must
// count as no translation, and 5 already ends in dots, for the suffix test. Identifiers 9 and 99
// are left out on purpose, as tests use them for a missing entry.
std::string Captions() {
  return LangFileBytes({{u"Polski", kPolish, true}},
                       {{1, "", {u"Zapisz"}},
                        {2, "", {u"Podpowiedź"}},
                        {3, "", {u"Nazwa"}},
                        {4, "", {u""}},
                        {5, "", {u"Koniec..."}}});
}

// A windowed language-aware control, for what only windows go through.
class TZkWWindowed : public TZkWControl<TCustomControl> {
 public:
  using TZkWControl<TCustomControl>::TZkWControl;
  using TZkWControl<TCustomControl>::Enable;
};

class ZkWLabelTest : public ::testing::Test {
 protected:
  // The window has its manager before the label is linked to it, so the label can find texts from
  // the start. The caption is set while the label has no identifier, so "Design" stays until a
  // test asks for a translation.
  void SetUp() override {
    file = folder.Put("captions.zld", Captions());
    manager = std::make_unique<TZkWMain>(nullptr);
    manager->SetLanguageFile(file);
    form = std::make_unique<TForm>(nullptr);
    window = new TZkWWindow(form.get());
    window->SetParent(form.get());
    window->SetZkWMain(manager.get());
    // The log is connected before the label exists, so it may already hold lines when a test
    // begins. Tests that count or read them clear it first.
    window->OnKeyTextChange = lines.TextEvent();
    label = new TZkWLabel(form.get());
    label->SetParent(window);
    // The link is set by hand because a label that is not being designed does not take its parent
    // as its window.
    label->SetWindow(window);
    label->SetCaption(u"Design");
  }

  // The key hook's delivery of a key-down to a control.
  static void KeyDown(TControl* aControl, WORD aKey, TShiftState aShift) {
    // The key travels in the first parameter and the modifiers in the second, straight to the
    // control, so neither focus nor the form's key event plays a part.
    aControl->Perform(WM_ZKW_KEYDOWN, aKey, aShift);
  }
  // Gathers the line by passing one string to each component of the form in turn, and each one
  // with an entry adds to it. The result is empty when nobody has an entry. A label with Ctrl+S
  // and the name "Save" gives "<Ctrl+S> Save   ", closing with three spaces.
  String HotKeyLine() {
    String line;
    for (int i = 0; i < form->ComponentCount(); ++i) {
      TMessage text{WM_ZKW_GETHOTKEYTEXT, 0, reinterpret_cast<LPARAM>(&line), 0};
      form->Components(i)->Dispatch(text);
    }
    return line;
  }

  // Members are destroyed in reverse order: the form, with its window and label, goes before the
  // manager they refer to, and the folder with the language file goes last.
  TTestFolder folder;
  String file;
  std::unique_ptr<TZkWMain> manager;
  std::unique_ptr<TForm> form;
  // Owned by the form, like the label, so a test may delete it early but must not hand it to a
  // second owner.
  TZkWWindow* window = nullptr;
  TZkWLabel* label = nullptr;
  TEventLog lines;
  TEventLog hotKeys;
};

// A label without owner, parent or manager shows the bare defaults. An identifier of -1 stands for
// none, and both the states and the rights start with everything allowed, so a new label is not
// restricted until someone narrows them.
TEST_F(ZkWLabelTest, InitialValues) {
  TZkWLabel plain(nullptr);
  EXPECT_EQ(plain.CaptionId(), -1);
  EXPECT_EQ(plain.HintId(), -1);
  EXPECT_EQ(plain.HotNameId(), -1);
  EXPECT_EQ(plain.CaptionSuffix(), u"");
  EXPECT_EQ(plain.HotName(), u"");
  EXPECT_EQ(plain.HotKey(), 0);
  EXPECT_EQ(plain.States(), kZkWAllStates);
  EXPECT_FALSE(plain.IgnoreState());
  EXPECT_TRUE(plain.AutoUpdateCharset());
  EXPECT_EQ(plain.HotKeyStyle(), hksAlwaysActive);
  EXPECT_EQ(plain.UserRights()->VisibleRight(), kZkAllUserGroups);
  EXPECT_EQ(plain.UserRights()->EnabledRight(), kZkAllUserGroups);
  EXPECT_EQ(plain.Window(), nullptr);
  EXPECT_EQ(plain.ZkWMain(), nullptr);
  EXPECT_EQ(plain.HotKeyReceiver(), nullptr);
  EXPECT_TRUE(IsZkWControl(&plain));
  EXPECT_FALSE(plain.Transparent());  // opaque without visual styles
}

TEST_F(ZkWLabelTest, ACaptionIdTakesItsTranslationWithTheSuffix) {
  label->SetCaptionSuffix(u":");
  EXPECT_EQ(label->Caption(), u"Design");  // no caption yet: the suffix is not appended
  label->SetCaptionId(1);
  EXPECT_EQ(label->Caption(), u"Zapisz:");
  // A new suffix builds the caption again from the translation. Adding to the shown text would
  // give "Zapisz:!" instead.
  label->SetCaptionSuffix(u"!");
  EXPECT_EQ(label->Caption(), u"Zapisz!");
  label->SetCaption(u"Changed");
  label->SetCaptionId(1);  // the same identifier reads nothing again
  EXPECT_EQ(label->Caption(), u"Changed");
  // The language message reads the text again even though the identifier is unchanged, so it also
  // replaces a caption set by hand.
  label->Perform(WM_ZKW_UPDATELANGUAGE, 0, 0);
  EXPECT_EQ(label->Caption(), u"Zapisz!");
}

TEST_F(ZkWLabelTest, AMissingOrEmptyTranslationKeepsTheDesignCaptionWithoutSuffix) {
  label->SetCaptionSuffix(u":");
  // Three ways to have no text: an empty entry, an identifier the file lacks, and none at all. One
  // label serves all three because none of them may touch the caption.
  for (int32_t id : {4, 99, -1}) {
    label->SetCaptionId(id);
    EXPECT_EQ(label->Caption(), u"Design") << id;
  }
}

// The suffix is joined on without looking at how the text ends: "Koniec..." and "..." make six
// dots. Translators' texts should therefore leave out what the suffix supplies.
TEST_F(ZkWLabelTest, ATranslationEndingInTheSuffixShowsItTwice) {
  label->SetCaptionSuffix(u"...");
  label->SetCaptionId(5);
  EXPECT_EQ(label->Caption(), u"Koniec......");
}

TEST_F(ZkWLabelTest, HintAndHotNameTakeTheirTranslations) {
  label->SetHintId(2);
  label->SetHotNameId(3);
  EXPECT_EQ(label->Hint(), u"Podpowiedź");
  EXPECT_EQ(label->HotName(), u"Nazwa");
}

TEST_F(ZkWLabelTest, ADesignedLabelKeepsItsTexts) {
  // The designing flag comes before the identifier, since setting an identifier on a running label
  // would translate at once and the design text would be gone.
  label->SetDesigning(true);
  label->SetCaptionId(1);
  label->SetCaptionSuffix(u":");
  label->Perform(WM_ZKW_UPDATELANGUAGE, 0, 0);
  EXPECT_EQ(label->Caption(), u"Design");
}

// This label has an owner but no parent, window or manager, so there is no source of texts or of a
// state. Both queries answer 0 in that case, which callers must be ready for.
TEST_F(ZkWLabelTest, WithoutAnyManagerTextsAndEnabledStayAlone) {
  TZkWLabel lone(form.get());
  lone.SetCaption(u"Alone");
  lone.SetCaptionId(1);
  lone.SetEnabled(false);
  lone.SetStates(0);
  lone.Perform(WM_ZKW_STATECHANGED, 0, 0);
  lone.Perform(WM_ZKW_RIGHTSCHANGED, 0, 0);
  EXPECT_EQ(lone.Caption(), u"Alone");
  EXPECT_FALSE(lone.Enabled());
  EXPECT_EQ(lone.Perform(WM_ZKW_GETMAIN, 0, 0), 0);
  EXPECT_EQ(lone.Perform(WM_ZKW_GETWINDOW, 0, 0), 0);
  // The label is a local variable that the form lists among its components, so it is taken off the
  // list before it goes out of scope.
  form->RemoveComponent(&lone);
}

TEST_F(ZkWLabelTest, TheOwnManagerServesBeforeTheWindows) {
  // With no manager of its own, the label answers with its window's.
  EXPECT_EQ(label->Perform(WM_ZKW_GETMAIN, 0, 0), reinterpret_cast<LRESULT>(manager.get()));
  TZkWMain own(nullptr);
  label->SetZkWMain(&own);
  EXPECT_EQ(label->GetZkWMain(), &own);
  EXPECT_EQ(label->Perform(WM_ZKW_GETWINDOW, 0, 0), reinterpret_cast<LRESULT>(window));
  // The local manager dies before the label does, so the link is cut first.
  label->SetZkWMain(nullptr);
}

TEST_F(ZkWLabelTest, TheEnabledStateFollowsTheWindowsStateAndTheUsersGroup) {
  // States are a set of bits, one for each window state. With the edit bit alone, the label is
  // enabled while the window is editing and at no other time.
  label->SetStates(1 << sEdit);
  EXPECT_FALSE(label->Enabled());  // the window is browsing
  window->SetState(sEdit);
  EXPECT_TRUE(label->Enabled());
  // A fresh manager's user is a guest, so taking the guest bit out of the mask disables the label
  // although the window's state still allows it. Both conditions must hold together.
  label->UserRights()->SetEnabledRight(kZkAllUserGroups & ~(1 << ugGuest));
  EXPECT_FALSE(label->Enabled());
  manager->UserProfile()->SetGroup(ugUser);
  // Makes the label compute its state again for the new group. The user bit is still in the mask
  // and the window is still editing, so the label comes back on.
  label->Perform(WM_ZKW_RIGHTSCHANGED, 0, 0);
  EXPECT_TRUE(label->Enabled());
}

TEST_F(ZkWLabelTest, TheStateEventMayOverrideTheComputedState) {
  struct TForce {
    std::vector<bool> seen;
    // The handler gets the computed state by reference and its change is what counts. Keeping the
    // incoming value lets the test check both sides.
    void Change(TObject*, bool& aEnable) {
      seen.push_back(aEnable);
      aEnable = true;
    }
  } force;
  label->OnStateChange = TZkWStateChangeEvent(&force, &TForce::Change);
  // An empty set of states matches no window state, so the computed value is false. The log must
  // hold it exactly once, which shows one call for one change.
  label->SetStates(0);
  EXPECT_TRUE(label->Enabled());
  EXPECT_EQ(force.seen, (std::vector<bool>{false}));
}

// Ignoring the state cuts the enabled side loose but not the visible one. Right 0 allows no group
// and hides the label, and the guest bit shows it again because the manager's user is a guest.
TEST_F(ZkWLabelTest, IgnoringTheStateLeavesEnabledButRightsStillShowAndHide) {
  label->SetIgnoreState(true);
  label->SetStates(0);
  EXPECT_TRUE(label->Enabled());
  label->UserRights()->SetVisibleRight(0);
  EXPECT_FALSE(label->Visible());
  EXPECT_TRUE(label->Enabled());
  label->UserRights()->SetVisibleRight(1 << ugGuest);
  EXPECT_TRUE(label->Visible());
}

// The label keeps its own rights object and takes over the values, so the caller's object may go
// away afterwards. Null leaves the earlier values in place.
TEST_F(ZkWLabelTest, AssignedRightsAreCopiedIntoTheLabelsOwn) {
  TZkControlRights rights(nullptr, 1 << ugUser, 1 << ugAdministrators);
  TZkControlRights* own = label->UserRights();
  label->SetUserRights(&rights);
  EXPECT_EQ(label->UserRights(), own);
  EXPECT_EQ(own->VisibleRight(), 1 << ugUser);
  EXPECT_EQ(own->EnabledRight(), 1 << ugAdministrators);
  label->SetUserRights(nullptr);
  EXPECT_EQ(own->VisibleRight(), 1 << ugUser);
}

// One hot key, one key press with its modifiers, and whether the two should meet.
struct THotKeyCase {
  TShortCut hotKey;
  WORD key;
  TShiftState shift;
  bool runs;
};

TEST_F(ZkWLabelTest, AHotKeyRunsOnlyForItsKeyAndExactlyItsModifiers) {
  const THotKeyCase cases[] = {
      {scCtrl | 'S', 'S', ssCtrl, true},          {scCtrl | 'S', 'S', ssCtrl | ssShift, false},
      {scCtrl | 'S', 'S', 0, false},              {VK_F1, VK_F1, 0, true},
      {scShift | scAlt | 'X', 'X', ssShift | ssAlt, true}, {scAlt | 'X', 'X', ssCtrl, false},
      {VK_F1, VK_F4, 0, false},
  };
  label->OnHotKey = hotKeys.NotifyEvent();
  for (const THotKeyCase& c : cases) {
    // The log is shared by all rows, so it is emptied to make each count stand for one key press.
    hotKeys.senders.clear();
    label->SetHotKey(c.hotKey);
    KeyDown(label, c.key, c.shift);
    EXPECT_EQ(hotKeys.senders.size(), c.runs ? 1u : 0u) << c.hotKey << " " << c.key << " " << c.shift;
  }
}

// The labels have no window set and no parent; being owned by the form is enough for the hook to
// find them. The first one to run must not keep the key from the second.
TEST_F(ZkWLabelTest, TwoLabelsWithOneHotKeyBothRunThroughTheKeyHook) {
  TForm keyed(nullptr);
  TEventLog second;
  TZkWWindow* hook = new TZkWWindow(&keyed);
  hook->SetZkWMain(manager.get());
  auto* one = new TZkWLabel(&keyed);
  auto* two = new TZkWLabel(&keyed);
  one->SetHotKey('Q');
  two->SetHotKey('Q');
  one->OnHotKey = hotKeys.NotifyEvent();
  two->OnHotKey = second.NotifyEvent();
  // Called by hand because this window is made in code, not read from a form. The form's key event
  // is used after this point.
  hook->Loaded();
  WORD key = 'Q';
  keyed.OnKeyDown(&keyed, key, 0);
  EXPECT_EQ(hotKeys.senders.size(), 1u);
  EXPECT_EQ(second.senders.size(), 1u);
}

TEST_F(ZkWLabelTest, WithoutOnHotKeyTheFocusGoesToTheFocusControl) {
  auto* edit = new TCustomControl(form.get());
  edit->SetParent(form.get());
  label->SetFocusControl(edit);
  label->SetHotKey(VK_F4);
  // The form has to be showing before the key arrives, as focus needs a control that is on screen.
  form->Show();
  KeyDown(label, VK_F4, 0);
  EXPECT_TRUE(edit->Focused());
}

// This style shuts out the key hook and the line entry, although key and name are both set. A
// direct request still runs the hot key, but not on a disabled label, so the count stays at 1
// after the last request.
TEST_F(ZkWLabelTest, AFocusedOnlyHotKeyNeverRunsFromKeysAndHasNoEntryButRunsWhenAsked) {
  label->OnHotKey = hotKeys.NotifyEvent();
  label->SetHotKey('W');
  label->SetHotName(u"Six");
  label->SetHotKeyStyle(hksActiveWhenFocused);
  KeyDown(label, 'W', 0);
  EXPECT_TRUE(hotKeys.senders.empty());
  EXPECT_EQ(HotKeyLine(), u"");
  label->Perform(WM_ZKW_DOHOTKEY, 0, 0);
  EXPECT_EQ(hotKeys.senders.size(), 1u);
  label->SetEnabled(false);
  label->Perform(WM_ZKW_DOHOTKEY, 0, 0);
  EXPECT_EQ(hotKeys.senders.size(), 1u);
}

// Once a receiver is set, the label's own handler is out of play, even when the receiver is a
// plain control that knows nothing of hot keys. There is no falling back to the label.
TEST_F(ZkWLabelTest, AHotKeyReceiverRunsItsOwnActionOrNothing) {
  auto* receiver = new TZkWWindowed(form.get());
  receiver->SetParent(form.get());
  TEventLog received;
  receiver->OnHotKey = received.NotifyEvent();
  label->OnHotKey = hotKeys.NotifyEvent();
  label->SetHotKey('E');
  label->SetHotName(u"Seven");
  label->SetHotKeyReceiver(receiver);
  KeyDown(label, 'E', 0);
  EXPECT_EQ(received.senders, (std::vector<TObject*>{receiver}));
  EXPECT_TRUE(hotKeys.senders.empty());

  auto* plain = new TCustomControl(form.get());
  plain->SetParent(form.get());
  label->SetHotKeyReceiver(plain);
  KeyDown(label, 'E', 0);
  EXPECT_TRUE(hotKeys.senders.empty());
  EXPECT_EQ(received.senders.size(), 1u);
  form->Show();
  EXPECT_EQ(HotKeyLine(), u"<E> Seven   ");
  // The entry depends on the receiver too: disabling it empties the line while the label itself
  // stays enabled.
  plain->SetEnabled(false);
  EXPECT_EQ(HotKeyLine(), u"");
}

// Without an event the entry needs both a hot key and a name. With one, the handler's text is used
// as it is, even with hot key 0, and an empty text means no entry.
TEST_F(ZkWLabelTest, TheLineEntryComesFromTheEventOrTheHotKeyAndName) {
  label->SetHotKey(scCtrl | 'S');
  EXPECT_EQ(HotKeyLine(), u"");  // no name
  label->SetHotName(u"Save");
  EXPECT_EQ(HotKeyLine(), u"<Ctrl+S> Save   ");
  struct TEntry {
    String text;
    void Get(TObject*, String& aText) { aText = text; }
  } entry{u"[own]"};
  label->OnGetHotKeyText = TZkWGetHotKeyTextEvent(&entry, &TEntry::Get);
  label->SetHotKey(0);
  EXPECT_EQ(HotKeyLine(), u"[own]");
  entry.text.clear();
  EXPECT_EQ(HotKeyLine(), u"");
  EXPECT_EQ(label->Perform(WM_ZKW_GETHOTKEYTEXT, 0, 0), 0);  // no text to append to
}

// Counts notices, not changed texts: the label has neither hot key nor name here. Writing the same
// hot key or name again still tells the window once, and setting the same window again tells it
// twice. The rows share one label, so their order matters: the style row must be the first to
// change the style, as the check after the loop relies on it being set.
TEST_F(ZkWLabelTest, HotKeySettingsTellTheWindowAndAnUnchangedStyleDoesNot) {
  const std::function<void()> writes[] = {
      [&] { label->SetHotKey(label->HotKey()); },
      [&] { label->SetHotName(label->HotName()); },
      [&] { label->SetWindow(window); },
      [&] { label->SetHotKeyStyle(hksActiveWhenFocused); },
      [&] { label->SetEnabled(!label->Enabled()); },
      [&] { label->SetVisible(!label->Visible()); },
  };
  const size_t expected[] = {1, 1, 2, 1, 1, 1};
  for (size_t i = 0; i < std::size(writes); ++i) {
    lines.texts.clear();
    writes[i]();
    EXPECT_EQ(lines.texts.size(), expected[i]) << i;
  }
  lines.texts.clear();
  label->SetHotKeyStyle(hksActiveWhenFocused);
  EXPECT_TRUE(lines.texts.empty());
}

TEST_F(ZkWLabelTest, TheEditorsMessagesSetAndAnswerTheRecords) {
  label->SetCaptionId(1);
  const String text = u"From the editor";
  // The message carries the text and the identifier together. Identifier 1 is already set, so
  // nothing is read and the sent text stays. In the next message 5 is new, and its translation
  // replaces the sent text.
  label->Perform(WM_ZKW_SETCAPTION, reinterpret_cast<WPARAM>(text.c_str()), 1);
  EXPECT_EQ(label->Caption(), text);
  label->Perform(WM_ZKW_SETCAPTION, reinterpret_cast<WPARAM>(text.c_str()), 5);
  EXPECT_EQ(label->Caption(), u"Koniec...");
  label->SetCaptionSuffix(u"?");
  // The answer is the address of a record, cast back from the message result. Its default text
  // includes the suffix, so "Koniec..." with "?" reads "Koniec...?".
  auto* caption = reinterpret_cast<TZkWCaptionData*>(label->Perform(WM_ZKW_GETCAPTIONDATA, 0, 0));
  EXPECT_EQ(caption->Id, 5);
  EXPECT_EQ(caption->DefText, u"Koniec...?");
  EXPECT_EQ(caption->Suffix, u"?");
  // No text is sent at all, so the hint can come from identifier 2 alone.
  label->Perform(WM_ZKW_SETHINT, 0, 2);
  auto* hint = reinterpret_cast<TZkWCaptionData*>(label->Perform(WM_ZKW_GETHINTDATA, 0, 0));
  EXPECT_EQ(hint->Id, 2);
  EXPECT_EQ(hint->DefText, u"Podpowiedź");
  const String name = u"Name";
  // The file has no entry 9, so the sent name is kept along with the identifier.
  label->Perform(WM_ZKW_SETHOTNAME, reinterpret_cast<WPARAM>(name.c_str()), 9);
  auto* hotName = reinterpret_cast<TZkWCaptionData*>(label->Perform(WM_ZKW_GETHOTNAMEDATA, 0, 0));
  EXPECT_EQ(hotName->Id, 9);
  EXPECT_EQ(hotName->DefText, u"Name");
  EXPECT_EQ(label->Perform(WM_ZKW_IDENTIFY, 0, 0), LRESULT{WM_ZKW_IDENTIFY});
}

TEST_F(ZkWLabelTest, LoadingTakesTheManagersCharsetAndTheTexts) {
  manager->SetCharset(238);
  label->SetCaptionId(1);
  // Puts the design text back over the translation, so that the later "Zapisz" can come from
  // nothing but Loaded.
  label->SetCaption(u"Design");
  label->Loaded();
  EXPECT_EQ(label->Font().Charset(), 238);
  EXPECT_EQ(label->Caption(), u"Zapisz");
  // With the automatic update off, the language message leaves the font at 238 although the
  // manager has moved on to 204.
  label->SetAutoUpdateCharset(false);
  manager->SetCharset(204);
  label->Perform(WM_ZKW_UPDATELANGUAGE, 0, 0);
  EXPECT_EQ(label->Font().Charset(), 238);
}

TEST_F(ZkWLabelTest, AFormReadFromItsDescriptionShowsTheTranslatedTexts) {
  // The window's parent and manager come before any label's Window, as a form resource has them.
  class TReadForm : public TForm {
   public:
    TReadForm(TZkWMain* aManager, TEventLog& aLines) : TForm(nullptr) {
      // The setters run while the form counts as loading, and the label's window is linked last,
      // after both identifiers. The texts must still be right once reading ends.
      ReadComponents([&] {
        window = new TZkWWindow(this);
        window->SetParent(this);
        window->SetZkWMain(aManager);
        window->OnKeyTextChange = aLines.TextEvent();
        label = new TZkWLabel(this);
        label->SetParent(window);
        label->SetCaption(u"Design");
        label->SetCaptionId(1);
        label->SetHotKey(VK_F1);
        label->SetHotNameId(3);
        label->SetWindow(window);
      });
    }
    TZkWWindow* window = nullptr;
    TZkWLabel* label = nullptr;
  };
  lines.texts.clear();
  TReadForm read(manager.get(), lines);
  EXPECT_EQ(read.label->Caption(), u"Zapisz");
  EXPECT_EQ(read.label->HotName(), u"Nazwa");
  EXPECT_TRUE(read.label->Enabled());
  ASSERT_FALSE(lines.texts.empty());
  // Earlier lines may lack the translated name, so the last one is compared: it must show both the
  // key and the text of identifier 3.
  EXPECT_EQ(lines.texts.back(), u"<F1> Nazwa   ");
}

// While designing, a label takes the window it sits on, or else one found on its owner: the second
// label's parent is the form, yet it gets the panel. A running label stays unlinked even with a
// window as its parent.
TEST_F(ZkWLabelTest, ADesignedLabelLinksTheWindowAboveItOrOnItsOwner) {
  TForm designed(nullptr);
  // Set before the children are made, since components take the designing state from their owner.
  designed.SetDesigning(true);
  auto* panel = new TZkWWindow(&designed);
  panel->SetParent(&designed);
  auto* inside = new TZkWLabel(&designed);
  inside->SetParent(panel);
  EXPECT_EQ(inside->Window(), panel);
  auto* beside = new TZkWLabel(&designed);
  beside->SetParent(&designed);
  EXPECT_EQ(beside->Window(), panel);
  auto* running = new TZkWLabel(form.get());
  running->SetParent(window);
  EXPECT_EQ(running->Window(), nullptr);
}

TEST_F(ZkWLabelTest, DestroyedWindowsManagersAndReceiversAreForgotten) {
  auto* receiver = new TZkWWindowed(form.get());
  TZkWMain* own = new TZkWMain(nullptr);
  label->SetZkWMain(own);
  label->SetHotKeyReceiver(receiver);
  delete receiver;
  EXPECT_EQ(label->HotKeyReceiver(), nullptr);
  delete own;
  EXPECT_EQ(label->ZkWMain(), nullptr);
  // A window frees its children, so the label has to move out before the window is deleted.
  label->SetParent(form.get());
  delete window;
  EXPECT_EQ(label->Window(), nullptr);
  label->SetHotKey(VK_F1);  // tells no window
  EXPECT_EQ(label->GetZkWMain(), nullptr);
}

// Sends WM_DESTROY to the control by hand; the control itself lives on. While the window has no
// handle, posting must not create one. With a handle, exactly one message waits: the first look
// removes it and the second finds none.
TEST_F(ZkWLabelTest, TheWindowsDestructionPostsOnlyToAWindowWithAHandle) {
  auto* windowed = new TZkWWindowed(form.get());
  windowed->SetParent(form.get());
  windowed->SetWindow(window);
  window->DestroyHandle();
  windowed->Perform(WM_DESTROY, 0, 0);
  EXPECT_FALSE(window->HandleAllocated());
  const HWND handle = window->Handle();
  windowed->Perform(WM_DESTROY, 0, 0);
  MSG message;
  ASSERT_TRUE(PeekMessageW(&message, handle, WM_ZKW_HOTKEYCHANGED, WM_ZKW_HOTKEYCHANGED, PM_REMOVE));
  EXPECT_FALSE(PeekMessageW(&message, handle, WM_ZKW_HOTKEYCHANGED, WM_ZKW_HOTKEYCHANGED, PM_REMOVE));
}

// The control is a child here, so it loses its handle while its window is losing its own. Telling
// the window at that moment must not bring the window's handle back.
TEST_F(ZkWLabelTest, ADyingWindowsHandleIsNotMadeAgainForItsChildren) {
  auto* windowed = new TZkWWindowed(form.get());
  windowed->SetParent(window);
  windowed->SetWindow(window);
  windowed->HandleNeeded();
  window->DestroyHandle();
  EXPECT_FALSE(window->HandleAllocated());
  EXPECT_FALSE(windowed->HandleAllocated());
  // Makes the handles again, so that the deletion below also runs with live ones.
  windowed->HandleNeeded();
  delete window;  // its children go with it
  EXPECT_EQ(form->ComponentCount(), 0);
}

TEST_F(ZkWLabelTest, AFreedWindowedControlTellsItsWindowLater) {
  auto* windowed = new TZkWWindowed(form.get());
  windowed->SetParent(form.get());
  windowed->SetWindow(window);
  windowed->HandleNeeded();
  // Taken before the deletion, as the notice is posted to this handle and waits in the queue after
  // the control is gone.
  const HWND handle = window->Handle();
  delete windowed;
  MSG message;
  EXPECT_TRUE(PeekMessageW(&message, handle, WM_ZKW_HOTKEYCHANGED, WM_ZKW_HOTKEYCHANGED, PM_REMOVE));
}

class ZkWLabelActionTest : public ZkWLabelTest {
 protected:
  // The action gets no manager, so its identifiers find no text and its hot name stays "Action". A
  // label linked to it can still translate the same identifiers through its window.
  void SetUp() override {
    ZkWLabelTest::SetUp();
    action = new TZkWAction(form.get());
    action->SetCaptionId(1);
    action->SetHintId(2);
    action->SetHotName(u"Action");
    action->SetHotNameId(3);
  }
  TZkWAction* action = nullptr;
};

TEST_F(ZkWLabelActionTest, CheckingDefaultsFillsOnlyWhatIsStillInitial) {
  struct TExposedLabel : TZkWLabel {
    using TZkWLabel::TZkWLabel;
    using TZkWLabel::ActionChange;
  };
  TZkWMain own(nullptr);
  // With the flag set, caption identifier 5 and the label's own manager are kept, and only values
  // still at -1 are filled. Without it the action's values replace them, including its missing
  // manager, so the label falls back to the window's and shows "Nazwa".
  for (bool checkDefaults : {true, false}) {
    TExposedLabel exposed(nullptr);
    exposed.SetWindow(window);
    exposed.SetCaptionId(5);
    exposed.SetZkWMain(&own);
    exposed.ActionChange(action, checkDefaults);
    EXPECT_EQ(exposed.CaptionId(), checkDefaults ? 5 : 1);
    EXPECT_EQ(exposed.ZkWMain(), checkDefaults ? &own : nullptr);
    EXPECT_EQ(exposed.HintId(), 2);
    EXPECT_EQ(exposed.HotNameId(), 3);
    // Its own manager, kept with the flag, has no texts.
    EXPECT_EQ(exposed.HotName(), checkDefaults ? u"Action" : u"Nazwa");
  }
  label->SetAction(action);
  EXPECT_EQ(label->CaptionId(), 1);
  EXPECT_EQ(label->Caption(), u"Zapisz");
}

TEST_F(ZkWLabelActionTest, AChangedActionHandsItsValuesOn) {
  label->SetAction(action);
  TZkWMain other(nullptr);
  action->SetZkWMain(&other);
  EXPECT_EQ(label->ZkWMain(), &other);
  action->SetCaptionId(5);
  EXPECT_EQ(label->CaptionId(), 5);
  // The name stays "Other" although identifier 3 is set, because the label's manager is now the
  // local one, which has no texts.
  action->SetHotName(u"Other");
  EXPECT_EQ(label->HotName(), u"Other");
  label->SetZkWMain(nullptr);
}

TEST_F(ZkWLabelActionTest, TheLinkAnswersItsInterfaceAndComparesWithTheAction) {
  label->SetAction(action);
  IZkWActionLink* link = ZkWActionLinkOf(label->ActionLink());
  ASSERT_NE(link, nullptr);
  void* other = nullptr;
  EXPECT_EQ(link->QueryInterface(IID_IUnknown, &other), E_NOINTERFACE);
  // The count starts at 0 and Release returns to 0, yet the link is used again right after. The
  // count is only reported; it does not decide how long the link lives.
  EXPECT_EQ(link->AddRef(), 1u);
  EXPECT_EQ(link->AddRef(), 2u);
  EXPECT_EQ(link->Release(), 1u);
  EXPECT_EQ(link->Release(), 0u);
  EXPECT_TRUE(link->IsCaptionIdLinked());
  EXPECT_TRUE(link->IsHintIdLinked());
  EXPECT_TRUE(link->IsHotNameIdLinked());
  EXPECT_FALSE(link->IsHotNameLinked());  // the hot name is the translation of its identifier
  EXPECT_TRUE(link->IsZkWMainLinked());   // both none
  label->SetCaptionId(4);
  EXPECT_FALSE(link->IsCaptionIdLinked());
  TAction plainAction(nullptr);
  label->SetAction(&plainAction);
  // The link is asked for again after the change of action instead of using the earlier pointer.
  link = ZkWActionLinkOf(label->ActionLink());
  EXPECT_FALSE(link->IsZkWMainLinked());
  // The plain action is a local that dies before the label, so it is unlinked first.
  label->SetAction(nullptr);
}

}  // namespace
