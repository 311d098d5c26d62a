/*
 * Follows a picture button through its states and checks the picture, flags, window region and
 * events that go with each. The fixture's buttons ask a handler for the picture of a state when it
 * is first shown, and a colour of its own for every state lets one pixel tell which picture is on
 * screen. Tests that set pictures themselves remove that handler first. The last group puts three
 * buttons on a form to see which of them Enter and Escape press.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/winapi/core/Processes.h"
#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/gdi/Regions.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/GuiResources.h"
#include "platform/winapi/user/WindowPaint.h"
#include "tests/Components/PictureButtonFixture.h"
#include "tests/support/DebugCapture.h"
#include "tests/support/WindowPixels.h"

namespace {

class PictureButton : public PictureButtons {
 protected:
  void SetUp() override {
    PictureButtons::SetUp();
    fButton = AddButton(10, 10);
    fButton->OnClick = TNotifyEvent(this, &PictureButton::Clicked);
    ShowFormWithOtherFocused();
  }

 public:
  void Clicked(TObject*) { ++fClicks; }
  void Hovered(TObject*, TShiftState, int, int) { ++fHovers; }
  void Left(TObject*) { ++fLeaves; }

 protected:
  TColor ShownColor() {
    // Lets a pending paint finish first; otherwise the pixel would still show the state before.
    Application->ProcessMessages();
    return static_cast<TColor>(PixelOf(fButton->Handle(), 20, 15));
  }

  TTestButton* fButton = nullptr;
  int fClicks = 0;
  int fHovers = 0;
  int fLeaves = 0;
};

TEST_F(PictureButton, EachStateShowsItsOwnPictureAskedForOnce) {
  // The letters and the numbers describe the same state: E is 1, H is 8, P is 16 and D is 32. So
  // "DPHE" is 32 + 16 + 8 + 1 = 57, and "PE" is 17.
  EXPECT_EQ(fButton->Flags(), "E");
  EXPECT_EQ(ShownColor(), StateColor(1));
  Mouse(*fButton, TDisplayEventKind::MouseMove, 5, 5);
  EXPECT_EQ(ShownColor(), StateColor(8 + 1));
  Mouse(*fButton, TDisplayEventKind::ButtonDown, 5, 5);
  EXPECT_EQ(fButton->Flags(), "DPHE");
  EXPECT_EQ(ShownColor(), StateColor(32 + 16 + 8 + 1));
  Mouse(*fButton, TDisplayEventKind::MouseMove, 60, 5);
  EXPECT_EQ(ShownColor(), StateColor(16 + 1));
  // Goes through the states 57 and 17 a second time; their pictures must now come from those
  // already held.
  Mouse(*fButton, TDisplayEventKind::MouseMove, 5, 5);
  Mouse(*fButton, TDisplayEventKind::MouseMove, 60, 5);
  Mouse(*fButton, TDisplayEventKind::ButtonUp, 60, 5);
  EXPECT_EQ(ShownColor(), StateColor(1));
  // Each state was shown at least once and some of them more often, yet its picture was asked for
  // a single time.
  for (const int state : {1, 9, 57, 17}) EXPECT_EQ(fAsked[state], 1) << state;
  fButton->ClearAllPictures();
  EXPECT_EQ(ShownColor(), StateColor(1));
  // Clearing throws away the held picture, so the next paint has to ask for it again.
  EXPECT_EQ(fAsked[1], 2);
}

TEST_F(PictureButton, AskingForAPictureInsideThePaintPaintsOnce) {
  // The first round settles the button, so that no earlier paint is still pending when the count
  // is taken.
  fButton->ClearAllPictures();
  Application->ProcessMessages();
  const int paints = fButton->paints;
  fButton->ClearAllPictures();
  Application->ProcessMessages();
  // The picture arrives while the button is painting. If storing it called for another paint, the
  // count would rise by two.
  EXPECT_EQ(fButton->paints, paints + 1);
}

TEST_F(PictureButton, PressMoveAndReleaseSetTheFlags) {
  // D follows the pointer while P stays for as long as the button is held: leaving gives "PE",
  // coming back gives "DPHE". A release outside does not click; the last one, inside, does.
  const struct {
    TDisplayEventKind kind;
    int x;
    const char* flags;
    int clicks;
  } steps[] = {{TDisplayEventKind::MouseMove, 5, "HE", 0},   {TDisplayEventKind::ButtonDown, 5, "DPHE", 0},
               {TDisplayEventKind::MouseMove, 60, "PE", 0},  {TDisplayEventKind::MouseMove, 6, "DPHE", 0},
               {TDisplayEventKind::MouseMove, 60, "PE", 0},  {TDisplayEventKind::ButtonUp, 60, "E", 0},
               {TDisplayEventKind::MouseMove, 5, "HE", 0},   {TDisplayEventKind::ButtonDown, 5, "DPHE", 0},
               {TDisplayEventKind::ButtonUp, 5, "HE", 1}};
  for (const auto& step : steps) {
    Mouse(*fButton, step.kind, step.x, 5);
    EXPECT_EQ(fButton->Flags(), step.flags) << step.x;
    EXPECT_EQ(fClicks, step.clicks);
  }
  // The D of a press belongs to the press; without a group the button does not stay down after the
  // click.
  EXPECT_FALSE(fButton->Down());
}

TEST_F(PictureButton, WithATabStopAPressTakesTheFocus) {
  fButton->SetTabStop(true);
  Mouse(*fButton, TDisplayEventKind::MouseMove, 5, 5);
  Mouse(*fButton, TDisplayEventKind::ButtonDown, 5, 5);
  // Focused among buttons, it is the one that Enter presses.
  EXPECT_EQ(fButton->Flags(), "DPHFAE");
  Mouse(*fButton, TDisplayEventKind::ButtonUp, 5, 5);
  EXPECT_EQ(fClicks, 1);
}

TEST_F(PictureButton, OnlyAPlainLeftPressPresses) {
  Mouse(*fButton, TDisplayEventKind::MouseMove, 5, 5);
  Mouse(*fButton, TDisplayEventKind::ButtonDown, 5, 5, TMouseButton::Right);
  EXPECT_EQ(fButton->Flags(), "HE");
  Mouse(*fButton, TDisplayEventKind::ButtonUp, 5, 5, TMouseButton::Right);
  // One left press under each modifier. These are the two clicks counted at the end; the right
  // button adds none.
  for (const WORD modifier : {VK_SHIFT, VK_CONTROL}) {
    HeadlessKey(modifier, true);
    Mouse(*fButton, TDisplayEventKind::ButtonDown, 5, 5);
    EXPECT_EQ(fButton->Flags(), "HE") << modifier;
    Mouse(*fButton, TDisplayEventKind::ButtonUp, 5, 5);
    // The modifier is let go before the next round, so that Shift and Ctrl are never held
    // together.
    HeadlessKey(modifier, false);
  }
  Application->ProcessMessages();
  // The platform's own click of a left press and release still comes through.
  EXPECT_EQ(fClicks, 2);
  EXPECT_FALSE(fButton->Down());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(PictureButton, SpaceClicksUnlessAnotherKeyAbandonsThePress) {
  fButton->SetTabStop(true);
  fButton->SetFocus();
  // A full press and release, which gives the first click.
  PressKey(VK_SPACE);
  EXPECT_EQ(fClicks, 1);
  HeadlessKey(VK_SPACE, true);
  Application->ProcessMessages();
  EXPECT_EQ(fButton->Flags(), "DPFAE");
  // The other key takes away D and P but leaves the focus flags. The release of space then finds
  // no press, so the count stays at 1.
  HeadlessKey('A', true);
  Application->ProcessMessages();
  EXPECT_EQ(fButton->Flags(), "FAE");
  HeadlessKey('A', false);
  HeadlessKey(VK_SPACE, false);
  Application->ProcessMessages();
  EXPECT_EQ(fClicks, 1);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(PictureButton, HoverAndLeaveAreTold) {
  fButton->OnMouseHover = TMouseMoveEvent(this, &PictureButton::Hovered);
  fButton->OnMouseLeave = TNotifyEvent(this, &PictureButton::Left);
  Mouse(*fButton, TDisplayEventKind::MouseMove, 5, 5);
  // A second move within the button is not a new hover, so the count stays at 1 until the pointer
  // has left and come back.
  Mouse(*fButton, TDisplayEventKind::MouseMove, 8, 5);
  EXPECT_EQ(fHovers, 1);
  EXPECT_TRUE(fButton->Hovered());
  // The button hears of leaving because the pointer reaches another control.
  Mouse(*fOther, TDisplayEventKind::MouseMove, 5, 5);
  EXPECT_EQ(fLeaves, 1);
  EXPECT_FALSE(fButton->Hovered());
  Mouse(*fButton, TDisplayEventKind::MouseMove, 5, 5);
  EXPECT_EQ(fHovers, 2);
}

TEST_F(PictureButton, ReEnabledUnderThePointerItHoversAtOnce) {
  fButton->OnMouseHover = TMouseMoveEvent(this, &PictureButton::Hovered);
  Mouse(*fButton, TDisplayEventKind::MouseMove, 5, 5);
  fButton->SetEnabled(false);
  Application->ProcessMessages();
  // The disabled button still counts as hovered: just the 1 for enabled is gone from the 9.
  EXPECT_EQ(ShownColor(), StateColor(8));
  fButton->SetEnabled(true);
  // No mouse event comes between enabling and this check, so the button has to find the pointer by
  // itself; the hover is told a second time.
  EXPECT_TRUE(fButton->Hovered());
  EXPECT_EQ(fHovers, 2);
  EXPECT_EQ(ShownColor(), StateColor(9));
}

TEST_F(PictureButton, AFocusedButtonGoesWithoutReachingItsFreedPictures) {
  fButton->SetFocus();
  Application->ProcessMessages();
  // The owner drops a component that is destroyed, so the form does not free it again. The pointer
  // must not be used after this.
  delete fButton;
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(PictureButton, AProportionalPictureIsCentredAndTheRestFilled) {
  // With no handler left to ask, the picture given below is the one shown.
  fButton->OnNeedPicture = TZkNeedPictureEvent();
  fButton->SetBounds(10, 10, 60, 60);
  fButton->SetColor(clLime);
  TPicture wide;
  FillPicture(wide, 100, 50, clRed);
  fButton->SetPictures(false, false, false, false, false, true, &wide);
  fButton->SetStretch(true);
  fButton->SetProportional(true);
  // The picture of 100 by 50 shrinks to the width of 60 and so to a height of 30. Centred it
  // starts at (60 - 30) / 2 = 15, otherwise at 0. The other 60 by 30 pixels take the button's
  // colour.
  const struct {
    bool center;
    int top;
  } cases[] = {{true, 15}, {false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.center);
    fButton->SetCenter(c.center);
    EXPECT_EQ(CountPixels(*fButton, RECT{0, 0, 60, 60}, clRed), 60 * 30);
    EXPECT_EQ(CountPixels(*fButton, RECT{0, c.top, 60, c.top + 30}, clRed), 60 * 30);
    EXPECT_EQ(CountPixels(*fButton, RECT{0, 0, 60, 60}, clLime), 60 * 30);
  }
  // Unstretched and centred, a larger picture starts above and left of the client area.
  fButton->SetStretch(false);
  fButton->SetCenter(true);
  // At full size the picture starts at (60 - 100) / 2 = -20 and (60 - 50) / 2 = 5, so 60 of its
  // 100 columns and all 50 rows are visible.
  EXPECT_EQ(CountPixels(*fButton, RECT{0, 0, 60, 60}, clRed), 60 * 50);
  EXPECT_EQ(CountPixels(*fButton, RECT{0, 5, 60, 55}, clRed), 60 * 50);
}

TEST_F(PictureButton, AutoSizeTakesThePicturesSize) {
  fButton->OnNeedPicture = TZkNeedPictureEvent();
  TPicture small;
  FillPicture(small, 30, 20, clRed);
  fButton->SetAutoSize(true);
  // Automatic sizing is already on with no picture there; the size follows when the picture is
  // set.
  fButton->SetPictures(false, false, false, false, false, true, &small);
  EXPECT_EQ(fButton->Width(), 30);
  EXPECT_EQ(fButton->Height(), 20);
}

// Each state's region: a square of its own size.
class TRegionButton : public TTestButton {
 public:
  using TTestButton::TTestButton;

 protected:
  HRGN CreatePictureRegion(bool, bool aPressed, bool, bool, bool, bool) override {
    // The pressed state gets the smaller square, so the width of the window's region tells which
    // state made it.
    return CreateRectRgn(0, 0, aPressed ? 10 : 20, aPressed ? 10 : 20);
  }
};

TEST_F(PictureButton, TheWindowTakesTheRegionOfItsState) {
  auto* button = new TRegionButton(fForm.get());
  button->SetParent(fForm.get());
  button->SetBounds(60, 60, 40, 30);
  // GetWindowRgn fills a region that already exists, hence the empty one. It answers ERROR for a
  // window without a region.
  const HRGN region = CreateRectRgn(0, 0, 0, 0);
  RECT box{};
  EXPECT_EQ(GetWindowRgn(button->Handle(), region), ERROR);
  button->SetUseWindowRegion(true);
  ASSERT_NE(GetWindowRgn(button->Handle(), region), ERROR);
  GetRgnBox(region, &box);
  EXPECT_EQ(box.right, 20);
  // Nothing sets the region by hand here: the change of state alone must replace the square of 20
  // by the one of 10.
  Mouse(*button, TDisplayEventKind::ButtonDown, 5, 5);
  GetWindowRgn(button->Handle(), region);
  GetRgnBox(region, &box);
  EXPECT_EQ(box.right, 10);
  Mouse(*button, TDisplayEventKind::ButtonUp, 5, 5);
  button->SetUseWindowRegion(false);
  EXPECT_EQ(GetWindowRgn(button->Handle(), region), ERROR);
  // This region is the test's own copy, apart from the one the window holds, so it is deleted
  // here.
  DeleteObject(region);
}

TEST_F(PictureButton, AColourChangeBetweenPaintsLeavesNoDrawingObjectBehind) {
  const TDebugCapture debug;
  // Taken with the form already shown, so what the first paints create is not counted as left
  // over.
  const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  for (int i = 0; i < 1000; ++i) {
    // The colour differs from the one before in every round, and each is painted, so even one
    // object left per change would show as about 1000.
    fButton->SetColor(i % 2 ? clLime : clWhite);
    fButton->Repaint();
  }
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before);
  EXPECT_EQ(debug.lines.size(), 0u) << "drawing objects that could not be deleted";
}

// Picture buttons p (Default), q (Cancel) and r beside the focusable control; clicks are noted.
class PictureButtonDialogKeys : public PictureButtons {
 public:
  // Names are added one after another, so a button clicked twice by one key would show as "pp".
  void Clicked(TObject* aSender) { fClicked += StringToUtf8(static_cast<TComponent*>(aSender)->Name()); }

 protected:
  void SetUp() override {
    PictureButtons::SetUp();
    for (const char16_t* name : {u"p", u"q", u"r"}) {
      TTestButton* button = AddButton(10 + 45 * static_cast<int>(fButtons.size()), 50);
      button->SetName(name);
      button->OnClick = TNotifyEvent(this, &PictureButtonDialogKeys::Clicked);
      fButtons.push_back(button);
    }
    fButtons[0]->SetDefault(true);
    fButtons[1]->SetCancel(true);
    // With the focus on none of the three, Enter and Escape go by the Default and Cancel settings.
    ShowFormWithOtherFocused();
  }

  std::vector<TTestButton*> fButtons;
  std::string fClicked;
};

TEST_F(PictureButtonDialogKeys, EnterPressesTheFocusedButtonOrTheDefaultAndEscapeTheCancelOne) {
  // A focused button takes Enter itself, even the Cancel one, and p gets it when no button has the
  // focus. Escape goes to q from anywhere. With Shift, Ctrl or Alt held neither key clicks a
  // button here.
  const struct {
    int focus;  // a button, or -1 for the other control
    WORD key;
    std::initializer_list<WORD> modifiers;
    const char* clicked;
  } cases[] = {{-1, VK_RETURN, {}, "p"},           {-1, VK_ESCAPE, {}, "q"},
               {-1, VK_RETURN, {VK_SHIFT}, ""},    {-1, VK_RETURN, {VK_CONTROL}, ""},
               {-1, VK_RETURN, {VK_MENU}, ""},     {-1, VK_ESCAPE, {VK_SHIFT}, ""},
               {-1, VK_ESCAPE, {VK_CONTROL}, ""},  {-1, VK_ESCAPE, {VK_MENU}, ""},
               {2, VK_RETURN, {}, "r"},            {1, VK_RETURN, {}, "q"},
               {2, VK_ESCAPE, {}, "q"},            {0, VK_RETURN, {}, "p"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.focus) + " " + std::to_string(c.key) + " " + std::to_string(c.modifiers.size()));
    if (c.focus < 0)
      fOther->SetFocus();
    else
      fButtons[c.focus]->SetFocus();
    Application->ProcessMessages();
    // Cleared after the focus has moved, so that just the key's own clicks are compared.
    fClicked.clear();
    PressKey(c.key, c.modifiers);
    EXPECT_EQ(fClicked, c.clicked);
  }
}

TEST_F(PictureButtonDialogKeys, TheDefaultFollowsItsSetting) {
  fButtons[0]->SetDefault(false);
  // The A marks the button that Enter would press. It goes with the setting, and Enter then clicks
  // nothing.
  EXPECT_EQ(fButtons[0]->Flags(), "E");
  PressKey(VK_RETURN);
  EXPECT_EQ(fClicked, "");
  fButtons[2]->SetDefault(true);
  // Here r gains the A without having the focus, so the setting alone is enough.
  EXPECT_EQ(fButtons[2]->Flags(), "AE");
  PressKey(VK_RETURN);
  EXPECT_EQ(fClicked, "r");
}

TEST(PictureButtonAlone, DefaultWithoutAFormIsKept) {
  TZkPictureButton button(nullptr);
  // The window is made first, so the setting is changed on a button that has a handle but no form
  // around it to tell.
  button.HandleNeeded();
  button.SetDefault(true);
  EXPECT_TRUE(button.Default());
  button.SetDefault(false);
  EXPECT_FALSE(button.Default());
}

}  // namespace
