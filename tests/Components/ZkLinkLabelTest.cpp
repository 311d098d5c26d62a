/*
 * Drives a link label with real mouse and key events on a shown form and judges it by what a user
 * would notice: the colour of the text, the pointer, the focus, the click count and the links
 * handed to the shell. The text's rectangle is the centre of it all, since presses, the pointer
 * and the focus rectangle follow the text and not the whole control. The fixture measures that
 * rectangle on its own canvas, so the label's layout is compared with an independent result.
 * Further tests cover automatic sizing, placement by alignment and the effect of visual styles.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Components/uZkLabel.h"
#include "Components/uZkLinkLabel.h"
#include "platform/winapi/display/Headless.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/Cursors.h"
#include "tests/Components/ShownForm.h"
#include "tests/support/ShellLaunches.h"
#include "tests/support/WindowPixels.h"

namespace {

// Colours hold red in the low byte and blue in the high one, so this is pure blue and the next is
// pure red.
constexpr TColor kLinkBlue = 0xFF0000;
constexpr TColor kPressedRed = 0x0000FF;

// A link label "Link" at (10, 10) on a shown form, in the fixed test font on white, and a second
// focusable control beside it; what the shell was asked to open is kept.
class LinkLabel : public ShownForm {
 protected:
  void SetUp() override {
    ShownForm::SetUp();
    fLink = new TZkLinkLabel(fForm.get());
    fLink->SetParent(fForm.get());
    fLink->SetBounds(10, 10, 100, 20);
    fLink->Font().SetName(u"DejaVu Sans Mono");
    // Smoothed text would blend its edges into the background, and counting pixels of one exact
    // colour would miss them.
    fLink->Font().SetSmoothed(false);
    fLink->SetColor(clWhite);
    fLink->SetCaption(u"Link");
    fLink->SetTabStop(true);
    fLink->OnClick = TNotifyEvent(this, &LinkLabel::Clicked);
    // The label starts without the focus, so a test that finds it focused knows that its own step
    // did that.
    ShowFormWithOtherFocused();
  }
  void Clicked(TObject*) { ++fClicks; }

  // The caption's rectangle with the margin around it, as the label lays it out at the left top.
  RECT TextRect() {
    TCanvas canvas;
    const HDC dc = CreateCompatibleDC(nullptr);
    canvas.SetHandle(dc);
    canvas.Font().Assign(&fLink->Font());
    const SIZE text = canvas.TextExtent(fLink->Caption());
    // The canvas lets go of the device context before it is deleted, so it never holds a dead
    // handle.
    canvas.SetHandle(nullptr);
    DeleteDC(dc);
    // The 4 is a margin of 2 on either side. A text of 28 by 16 gives a rectangle of 32 by 20.
    return RECT{0, 0, text.cx + 4, text.cy + 4};
  }

  // Pumping the messages here lets the label handle the key and repaint before the caller looks.
  void Key(WORD aKey, bool aDown) {
    HeadlessKey(aKey, aDown);
    Application->ProcessMessages();
  }

  // The rectangle starts at 0, 0, so the count covers the text just while the label is aligned to
  // the left top.
  int TextPixels(TColor aColor) { return CountPixels(*fLink, TextRect(), aColor); }

  TZkLinkLabel* fLink = nullptr;
  TShellLaunches fShell;
  int fClicks = 0;
};

TEST_F(LinkLabel, TheLinkTypeChoosesTheSchemeInFront) {
  const struct {
    TZkLinkType type;
    const char16_t* link;
    const char* opened;
  } cases[] = {{ltHTML, u"example.com", "http://example.com"},
               {ltHTML, u"https://example.com/a", "https://example.com/a"},
               {ltHTML, u"HTTP://example.com", "http://HTTP://example.com"},
               {ltHTML, u"see http://example.com", "see http://example.com"},
               {ltEMAIL, u"someone@example.com", "mailto:someone@example.com"},
               {ltEMAIL, u"mailto:someone@example.com", "mailto:someone@example.com"},
               {ltFILE, u"/tmp/notes.txt", "file:///tmp/notes.txt"},
               {ltFILE, u"file:///tmp/notes.txt", "file:///tmp/notes.txt"},
               {ltOTHER, u"anything:at all", "anything:at all"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opened);
    fShell.links.clear();
    fLink->SetLinkType(c.type);
    fLink->SetLink(c.link);
    fLink->Click();
    EXPECT_EQ(fShell.links, std::vector<std::string>{c.opened});
  }
  // Links that go to the shell do not raise OnClick as well.
  EXPECT_EQ(fClicks, 0);
}

TEST_F(LinkLabel, AStandardLinkClicksAndOpensNothing) {
  // No link type is set, so the label's default applies: the click goes to the handler, and the
  // link text is not used.
  fLink->SetLink(u"example.com");
  fLink->Click();
  EXPECT_EQ(fClicks, 1);
  EXPECT_TRUE(fShell.links.empty());
}

TEST_F(LinkLabel, ALinkTypeOfNoKindIsRefused) {
  // The setters stand outside the try block: the odd value is accepted when set, and the click is
  // what raises the exception.
  fLink->SetLinkType(static_cast<TZkLinkType>(5));
  fLink->SetLink(u"example.com");
  try {
    fLink->Click();
    // Reached when Click returns normally, which would otherwise let the test pass unnoticed.
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Unknown link type!");
  }
  EXPECT_TRUE(fShell.links.empty());
  EXPECT_EQ(fClicks, 0);
}

TEST_F(LinkLabel, TheTextIsBlueAndRedWhilePressedOverIt) {
  EXPECT_GT(TextPixels(kLinkBlue), 0);
  EXPECT_EQ(TextPixels(kPressedRed), 0);
  Mouse(*fLink, TDisplayEventKind::MouseMove, 3, 3);
  Mouse(*fLink, TDisplayEventKind::ButtonDown, 3, 3);
  EXPECT_TRUE(fLink->Focused());
  EXPECT_EQ(GetCapture(), fLink->Handle());
  // Kept for comparison: the same letters are drawn in either colour, so the later counts of blue
  // and red must match this one exactly.
  const int pressed = TextPixels(kPressedRed);
  EXPECT_GT(pressed, 0);
  EXPECT_EQ(TextPixels(kLinkBlue), 0);
  // Out of the text the press holds, shown in the link's colour.
  Mouse(*fLink, TDisplayEventKind::MouseMove, 90, 15);
  EXPECT_EQ(TextPixels(kPressedRed), 0);
  EXPECT_EQ(TextPixels(kLinkBlue), pressed);
  Mouse(*fLink, TDisplayEventKind::MouseMove, 4, 4);
  EXPECT_EQ(TextPixels(kPressedRed), pressed);
  Mouse(*fLink, TDisplayEventKind::ButtonUp, 4, 4);
  // Leaving the text and coming back does not spoil the press; where the button is released
  // decides.
  EXPECT_EQ(fClicks, 1);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(TextPixels(kLinkBlue), pressed);
}

TEST_F(LinkLabel, ReleasingOutsideTheTextDoesNotClick) {
  Mouse(*fLink, TDisplayEventKind::ButtonDown, 3, 3);
  Mouse(*fLink, TDisplayEventKind::MouseMove, 90, 15);
  // The capture keeps the events coming to the label, so it learns of the release although the
  // pointer has left the text.
  Mouse(*fLink, TDisplayEventKind::ButtonUp, 90, 15);
  EXPECT_EQ(fClicks, 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(LinkLabel, APressBesideTheTextDoesNothing) {
  // The point lies inside the label, which is 100 wide, but to the right of the text. It takes
  // neither the focus nor the capture.
  Mouse(*fLink, TDisplayEventKind::ButtonDown, 90, 15);
  EXPECT_TRUE(fOther->Focused());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(TextPixels(kPressedRed), 0);
  Mouse(*fLink, TDisplayEventKind::ButtonUp, 90, 15);
  EXPECT_EQ(fClicks, 0);
}

TEST_F(LinkLabel, TheRightButtonClicksLikeTheLeft) {
  Mouse(*fLink, TDisplayEventKind::ButtonDown, 3, 3, TMouseButton::Right);
  EXPECT_GT(TextPixels(kPressedRed), 0);
  Mouse(*fLink, TDisplayEventKind::ButtonUp, 3, 3, TMouseButton::Right);
  EXPECT_EQ(fClicks, 1);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(LinkLabel, LosingTheFocusEndsAPressAndGivesBackTheCapture) {
  Mouse(*fLink, TDisplayEventKind::ButtonDown, 3, 3);
  ASSERT_EQ(GetCapture(), fLink->Handle());
  fOther->SetFocus();
  Application->ProcessMessages();
  // A capture left behind would go on sending mouse events to the label, wherever the pointer is.
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(TextPixels(kPressedRed), 0);
  // The press ended with the focus, so a release over the text has nothing left to complete.
  Mouse(*fLink, TDisplayEventKind::ButtonUp, 3, 3);
  EXPECT_EQ(fClicks, 0);
  // A later press elsewhere reaches the control under the mouse.
  HeadlessMouse(TDisplayEventKind::ButtonDown, fForm->Handle(), 155, 5);
  HeadlessMouse(TDisplayEventKind::ButtonUp, fForm->Handle(), 155, 5);
  Application->ProcessMessages();
  EXPECT_TRUE(fOther->Focused());
  EXPECT_EQ(fClicks, 0);
}

TEST_F(LinkLabel, HoldingSpaceShowsThePressAndReleasingItClicks) {
  fLink->SetFocus();
  Key(VK_SPACE, true);
  EXPECT_GT(TextPixels(kPressedRed), 0);
  Key(VK_SPACE, true);  // the key repeating
  // The click comes with the release, so a held key gives one click however often it repeats.
  Key(VK_SPACE, false);
  EXPECT_EQ(fClicks, 1);
  EXPECT_EQ(TextPixels(kPressedRed), 0);
}

TEST_F(LinkLabel, AnotherKeyCancelsTheSpacePress) {
  fLink->SetFocus();
  Key(VK_SPACE, true);
  Key('A', true);
  EXPECT_EQ(TextPixels(kPressedRed), 0);
  Key('A', false);
  // The other key has already ended the press, so letting go of space does not click.
  Key(VK_SPACE, false);
  EXPECT_EQ(fClicks, 0);
}

TEST_F(LinkLabel, EnterClicksAtOnce) {
  fLink->SetFocus();
  // Enter clicks when it goes down, unlike space; its release adds nothing.
  Key(VK_RETURN, true);
  EXPECT_EQ(fClicks, 1);
  Key(VK_RETURN, false);
  EXPECT_EQ(fClicks, 1);
}

TEST_F(LinkLabel, WhileAMouseButtonHoldsTheKeysAreIgnored) {
  // The press also gives the label the focus, so the Enter that follows does reach it and is
  // turned down because the mouse press is still on.
  Mouse(*fLink, TDisplayEventKind::ButtonDown, 3, 3);
  Key(VK_RETURN, true);
  Key(VK_RETURN, false);
  EXPECT_EQ(fClicks, 0);
  Mouse(*fLink, TDisplayEventKind::ButtonUp, 3, 3);
  EXPECT_EQ(fClicks, 1);
}

TEST_F(LinkLabel, TheHandPointerShowsOverTheTextOnly) {
  Mouse(*fLink, TDisplayEventKind::MouseMove, 3, 3);
  EXPECT_EQ(GetCursor(), CursorHandle(crHandPoint));
  Mouse(*fLink, TDisplayEventKind::MouseMove, 90, 15);
  EXPECT_NE(GetCursor(), CursorHandle(crHandPoint));
}

TEST_F(LinkLabel, AutoSizeKeepsTheEdgeThatTheAlignmentHolds) {
  // A longer caption widens the label to the right when it is left-aligned or centred.
  // Right-aligned it grows to the left, and its right edge stays.
  const struct {
    TAlignment alignment;
    bool rightEdgeStays;
  } cases[] = {{taLeftJustify, false}, {taRightJustify, true}, {taCenter, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alignment);
    fLink->SetAlignment(c.alignment);
    fLink->SetCaption(u"Link");
    // Automatic sizing is still off here, so each round starts from the same bounds before the
    // label shrinks to its text.
    fLink->SetBounds(40, 10, 100, 20);
    fLink->SetAutoSize(true);
    const RECT before = fLink->BoundsRect();
    EXPECT_EQ(before.right - before.left, TextRect().right);
    fLink->SetCaption(u"Longer link");
    const RECT after = fLink->BoundsRect();
    EXPECT_EQ(after.right - after.left, TextRect().right);
    EXPECT_EQ(after.bottom - after.top, TextRect().bottom);
    if (c.rightEdgeStays) {
      EXPECT_EQ(after.right, before.right);
      EXPECT_LT(after.left, before.left);
    } else {
      EXPECT_EQ(after.left, before.left);
    }
    fLink->SetAutoSize(false);
  }
}

TEST_F(LinkLabel, AMarginResizesOnlyWithAutoSize) {
  fLink->SetMargin(5);
  EXPECT_EQ(fLink->Width(), 100);
  fLink->SetAutoSize(true);
  const int withFive = fLink->Width();
  fLink->SetMargin(2);
  // The margin counts on both sides, so going from 5 to 2 takes 2 * 3 = 6 off the width.
  EXPECT_EQ(fLink->Width(), withFive - 6);
  EXPECT_EQ(fLink->Width(), TextRect().right);
}

TEST_F(LinkLabel, ThemedStaticColoursShowTheParentThrough) {
  const HDC dc = GetDC(fLink->Handle());
  EXPECT_EQ(fLink->Perform(CN_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), 0),
            reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  // Set back to opaque so that the second call is seen to leave the mode alone; otherwise the
  // first call's transparent mode would still stand.
  SetBkMode(dc, OPAQUE);
  SetVisualStylesActive(FALSE);
  EXPECT_NE(fLink->Perform(CN_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), 0),
            reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  ReleaseDC(fLink->Handle(), dc);
}

TEST_F(LinkLabel, TheCaptionIsPlacedByAlignmentAndLayout) {
  fLink->SetBounds(10, 10, 100, 30);
  const RECT text = TextRect();
  // The margin is taken off again to get the bare text. If it were 28 wide, it would start at 100
  // - 28 - 2 = 70 when right-aligned and at (100 - 28) / 2 = 36 when centred, where the margin
  // plays no part.
  const int width = text.right - 4;
  const int height = text.bottom - 4;
  const struct {
    TAlignment alignment;
    TTextLayout layout;
    int x, y;
  } cases[] = {{taLeftJustify, tlTop, 2, 2},
               {taRightJustify, tlTop, 100 - width - 2, 2},
               {taCenter, tlTop, (100 - width) / 2, 2},
               {taLeftJustify, tlBottom, 2, 30 - height - 2},
               {taRightJustify, tlCenter, 100 - width - 2, (30 - height) / 2}};
  // Counted while the text is still at the left top, where TextRect holds.
  const int all = TextPixels(kLinkBlue);
  ASSERT_GT(all, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.alignment) + " " + std::to_string(c.layout));
    fLink->SetAlignment(c.alignment);
    fLink->SetLayout(c.layout);
    // The two counts together prove the place: all the text's pixels lie in the expected
    // rectangle, and the whole label has no others.
    EXPECT_EQ(CountPixels(*fLink, RECT{c.x, c.y, c.x + width, c.y + height}, kLinkBlue), all);
    EXPECT_EQ(CountPixels(*fLink, RECT{0, 0, 100, 30}, kLinkBlue), all);
    // The text's rectangle follows: a press on its margin counts.
    Mouse(*fLink, TDisplayEventKind::ButtonDown, c.x - 1, c.y - 1);
    Mouse(*fLink, TDisplayEventKind::ButtonUp, c.x - 1, c.y - 1);
  }
  // One click for each of the five placements.
  EXPECT_EQ(fClicks, 5);
}

// A new caption or font is measured again for the next paint: a press at the far corner of the
// new text's rectangle clicks.
TEST_F(LinkLabel, ANewCaptionOrFontIsMeasuredAgain) {
  // Large enough for the longer caption and the taller font, so the far corner of the text stays
  // within the label.
  fLink->SetBounds(10, 10, 200, 40);
  const struct {
    const char* change;
    std::function<void()> make;
  } cases[] = {{"caption", [this] { fLink->SetCaption(u"A longer link"); }},
               {"font", [this] { fLink->Font().SetHeight(-20); }}};
  // The changes add up: the larger font is measured with the longer caption already in place.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    c.make();
    // The label must paint first, since the paint is what measures the text for the press that
    // follows.
    Application->ProcessMessages();
    const RECT text = TextRect();
    ASSERT_LT(text.right, 200);
    ASSERT_LT(text.bottom, 40);
    // The right and bottom of a rectangle lie just outside it, so one less is its last point.
    Mouse(*fLink, TDisplayEventKind::ButtonDown, text.right - 1, text.bottom - 1);
    Mouse(*fLink, TDisplayEventKind::ButtonUp, text.right - 1, text.bottom - 1);
  }
  EXPECT_EQ(fClicks, 2);
}

TEST_F(LinkLabel, TheFocusRectangleStaysInsideTheControl) {
  const struct {
    const char* caption;
    int width, height;
    TAlignment alignment;
    TTextLayout layout;
    // Says which rectangle is expected: the text's own, or the whole client area when the text is
    // larger than the label.
    bool fits;
  } cases[] = {{"a caption within the label", 100, 30, taLeftJustify, tlTop, true},
               {"a caption wider and higher than the label", 20, 12, taCenter, tlCenter, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    // Takes the focus off the label from the round before, so the first picture is free of a focus
    // rectangle.
    fOther->SetFocus();
    fLink->SetBounds(10, 10, c.width, c.height);
    fLink->SetAlignment(c.alignment);
    fLink->SetLayout(c.layout);
    const auto picture = [&] {
      Application->ProcessMessages();
      return TWindowPicture(fLink->Handle(), c.width, c.height);
    };
    const TWindowPicture unfocused = picture();
    fLink->SetFocus();
    // Nothing but the focus changes between the two pictures, so the area where they differ is
    // what the focus rectangle covers.
    const RECT drawn = picture().DifferingFrom(unfocused);
    const RECT expected = c.fits ? TextRect() : RECT{0, 0, c.width, c.height};
    EXPECT_TRUE(EqualRect(&drawn, &expected))
        << "the focus rectangle drew within " << drawn.left << ", " << drawn.top << ", " << drawn.right << ", "
        << drawn.bottom;
  }
}

TEST_F(LinkLabel, TheLabelIsOpaqueUnlessVisualStylesAreInUse) {
  EXPECT_TRUE(TZkLabel(nullptr).Transparent());
  // The default is chosen as a label is created, hence a new label on either side of the switch.
  SetVisualStylesActive(FALSE);
  EXPECT_FALSE(TZkLabel(nullptr).Transparent());
}

}  // namespace
