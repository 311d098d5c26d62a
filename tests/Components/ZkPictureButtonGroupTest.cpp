/*
 * Tests how picture buttons that share a group index decide which of them is down. Each case reads
 * a fresh form with the buttons a, b and c from a small set of settings, acts on one of them, and
 * compares the down states and the ordered log of events with a table. Loading is checked first,
 * because it already applies the rules and can change the states that were read. The other cases
 * then go through mouse, keys, accelerators and properties, which all have to end in the same
 * group rules.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/winapi/core/VirtualKeys.h"
#include "tests/Components/PictureButtonFixture.h"

namespace {

using TLog = std::vector<std::string>;

// How the three buttons a, b and c of a form are read from its description.
struct TGroupSettings {
  int groupIndex;
  bool allowAllUp;
  bool allowUp;
  const char* downs;  // "D" down, "-" up, for a, b and c
};

class TGroupForm;

// A form read from its description with three picture buttons a, b and c (accelerators A, B and
// C) side by side, and a focusable control that has the focus; down changes and clicks are noted.
class PictureButtonGroup : public PictureButtons {
 public:
  // Notes the value the rules have decided on and leaves it as it is; a handler could still change
  // it through the reference.
  void DownChanging(TObject* aSender, bool& aDown) {
    fEvents.push_back(StringToUtf8(static_cast<TComponent*>(aSender)->Name()) + (aDown ? " true" : " false"));
  }
  void Clicked(TObject* aSender) { fEvents.push_back(StringToUtf8(static_cast<TComponent*>(aSender)->Name()) + " click"); }
  // Keeps the button up, whatever the group rules decided.
  void Refuse(TObject*, bool& aDown) { aDown = false; }

  // Ends with the control beside the buttons focused, so the accelerator cases press their key
  // with no button focused.
  void Read(const TGroupSettings& aSettings);
  std::string Downs() const {
    std::string downs;
    for (const TTestButton* button : fButtons) downs += button->Down() ? 'D' : '-';
    return downs;
  }
  // The whole gesture stays inside the button; releasing elsewhere would not count as a click.
  void ClickOn(int aIndex) {
    Mouse(*fButtons[aIndex], TDisplayEventKind::MouseMove, 5, 5);
    Mouse(*fButtons[aIndex], TDisplayEventKind::ButtonDown, 5, 5);
    Mouse(*fButtons[aIndex], TDisplayEventKind::ButtonUp, 5, 5);
  }
  void KeyOn(int aIndex, WORD aKey, std::initializer_list<WORD> aModifiers = {}) {
    // Keys go to the focused control, so the button needs the focus before the key is pressed.
    fButtons[aIndex]->SetFocus();
    PressKey(aKey, aModifiers);
  }

  // In creation order. The form owns the buttons, so these pointers are good for as long as that
  // form lives.
  std::vector<TTestButton*> fButtons;
  TLog fEvents;
};

// Builds its buttons inside ReadComponents, so the setters act as they do while a form is loaded.
// The down value is set before the handlers are attached, yet the log holds an entry for each
// grouped button: the rules run later, when all the properties are in place.
class TGroupForm : public TForm {
 public:
  TGroupForm(PictureButtonGroup& aTest, const TGroupSettings& aSettings, std::vector<TTestButton*>& aButtons)
      : TForm(nullptr) {
    ReadComponents([&] {
      SetClientSize(240, 120);
      for (int i = 0; i < 3; ++i) {
        auto* button = new TTestButton(this);
        button->SetName(String(1, static_cast<char16_t>(u'a' + i)));
        // The ampersand makes the letter after it the accelerator, so 'B' reaches button b
        // wherever the focus is.
        button->SetCaption(u"&" + String(1, static_cast<char16_t>(u'A' + i)));
        button->SetParent(this);
        button->SetBounds(10 + 45 * i, 10, 40, 30);
        button->SetGroupIndex(aSettings.groupIndex);
        button->SetAllowAllUp(aSettings.allowAllUp);
        button->SetAllowUp(aSettings.allowUp);
        button->SetDown(aSettings.downs[i] == 'D');
        button->OnDownChanging = TOnDownChanging(&aTest, &PictureButtonGroup::DownChanging);
        button->OnClick = TNotifyEvent(&aTest, &PictureButtonGroup::Clicked);
        aButtons.push_back(button);
      }
    });
  }
};

void PictureButtonGroup::Read(const TGroupSettings& aSettings) {
  // The pointers are dropped before their form is destroyed, and the old form goes before the new
  // one fills the list again.
  fButtons.clear();
  fEvents.clear();
  fForm.reset();
  fForm = std::make_unique<TGroupForm>(*this, aSettings, fButtons);
  ShowFormWithOtherFocused();
}

TEST_F(PictureButtonGroup, LoadingAppliesTheGroupRulesInCreationOrder) {
  // The order shows in the first case: a comes first, finds no button down and goes down, since
  // the group may not be all up. Then b and c find a down and stay up. With b loaded down, a finds
  // that one and stays up.
  const struct {
    const char* name;
    TGroupSettings settings;
    const char* downs;
    TLog events;
  } cases[] = {
      // Each grouped button's loaded value goes through the rules: each tells its outcome.
      {"all up: the first goes down", {1, false, true, "---"}, "D--", {"a true", "b false", "c false"}},
      {"all up and allowed to be", {1, true, true, "---"}, "---", {"a false", "b false", "c false"}},
      {"the second down", {1, false, true, "-D-"}, "-D-", {"a false", "b true", "c false"}},
      // A button still loading takes what the rules give it without telling.
      {"two down: the later one comes up", {1, false, true, "DD-"}, "D--", {"a true", "b false", "c false"}},
      {"no group: as loaded", {0, false, true, "D-D"}, "D-D", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Read(c.settings);
    EXPECT_EQ(Downs(), c.downs);
    EXPECT_EQ(fEvents, c.events);
  }
}

TEST_F(PictureButtonGroup, GroupRules) {
  using TAction = std::function<void(PictureButtonGroup&)>;
  // Loading changes this one: a goes down because all up is not allowed, so the actions on it
  // start from "D--", just as those on allUp do.
  const TGroupSettings plain{1, false, true, "---"};
  const TGroupSettings allUp{1, true, true, "D--"};
  // The log is in order: the button that comes up tells first, then the one that goes down, then
  // the click. On a button that stays down, a mouse click and Shift+Enter still tell "a true",
  // while space and the accelerator tell the click alone.
  const struct {
    const char* name;
    TGroupSettings settings;
    TAction action;
    const char* downs;
    TLog events;
  } cases[] = {
      {"clicking another raises the down one", plain, [](auto& t) { t.ClickOn(1); }, "-D-",
       {"a false", "b true", "b click"}},
      {"clicking the down one leaves it down", plain, [](auto& t) { t.ClickOn(0); }, "D--", {"a true", "a click"}},
      {"with AllowAllUp the down one comes up", allUp, [](auto& t) { t.ClickOn(0); }, "---",
       {"a false", "a click"}},
      {"without AllowUp the down one stays, unchanged", {1, false, false, "---"}, [](auto& t) { t.ClickOn(0); },
       "D--", {"a click"}},
      {"Shift+Enter on the down one keeps the group's rules", plain,
       [](auto& t) { t.KeyOn(0, VK_RETURN, {VK_SHIFT}); }, "D--", {"a true", "a click"}},
      {"Shift+Enter on an up one sets it down", plain, [](auto& t) { t.KeyOn(1, VK_RETURN, {VK_SHIFT}); }, "-D-",
       {"a false", "b true", "b click"}},
      {"Shift+Enter with AllowAllUp raises the down one", allUp,
       [](auto& t) { t.KeyOn(0, VK_RETURN, {VK_SHIFT}); }, "---", {"a false", "a click"}},
      {"space on an up one sets it down", plain, [](auto& t) { t.KeyOn(1, VK_SPACE); }, "-D-",
       {"a false", "b true", "b click"}},
      {"space on the down one only clicks", plain, [](auto& t) { t.KeyOn(0, VK_SPACE); }, "D--", {"a click"}},
      {"space with AllowAllUp raises the down one", allUp, [](auto& t) { t.KeyOn(0, VK_SPACE); }, "---",
       {"a false", "a click"}},
      {"the accelerator sets an up one down", plain, [](auto&) { PressKey('B'); }, "-D-",
       {"a false", "b true", "b click"}},
      {"the accelerator leaves the down one", plain, [](auto&) { PressKey('A'); }, "D--", {"a click"}},
      {"the accelerator with AllowAllUp raises it", allUp, [](auto&) { PressKey('A'); }, "---",
       {"a false", "a click"}},
      {"Down set", plain, [](auto& t) { t.fButtons[2]->SetDown(true); }, "--D", {"a false", "c true"}},
      {"Down cleared comes back", plain, [](auto& t) { t.fButtons[0]->SetDown(false); }, "D--", {"a true"}},
      {"Down cleared with AllowAllUp", allUp, [](auto& t) { t.fButtons[0]->SetDown(false); }, "---", {"a false"}},
      {"no group: a click never leaves it down", {0, false, true, "---"},
       [](auto& t) {
         // Without a group neither the click nor the property leaves a button down, and no change
         // is told; the click is the one entry.
         t.ClickOn(0);
         t.fButtons[1]->SetDown(true);
       },
       "---", {"a click"}},
      {"no group: loaded down until grouped and back", {0, false, true, "D--"},
       [](auto& t) {
         // The button keeps its loaded state on joining the group and loses it on leaving, both
         // without an event.
         t.fButtons[0]->SetGroupIndex(1);
         t.fButtons[0]->SetGroupIndex(0);
       },
       "---", {}},
      {"joining a group without a down one", {0, false, true, "---"}, [](auto& t) { t.fButtons[1]->SetGroupIndex(2); },
       "-D-", {"b true"}},
      {"AllowAllUp off in a group without a down one", {1, true, true, "---"},
       [](auto& t) { t.fButtons[1]->SetAllowAllUp(false); }, "-D-", {"b true"}},
      {"a handler that changes the outcome", plain,
       [](auto& t) {
         // This handler takes the place of the one that writes the log, so b tells just its click.
         // By then a has already come up, which leaves the group without a down button although
         // AllowAllUp is off.
         t.fButtons[1]->OnDownChanging = TOnDownChanging(&t, &PictureButtonGroup::Refuse);
         t.ClickOn(1);
       },
       "---", {"a false", "b click"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Read(c.settings);
    // Drops what loading has noted, so the log holds nothing but the effects of the action.
    fEvents.clear();
    c.action(*this);
    EXPECT_EQ(Downs(), c.downs);
    EXPECT_EQ(fEvents, c.events);
  }
}

}  // namespace
