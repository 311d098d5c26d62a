/*
 * Checks how a drawn button derives its glyph frames from the picture it is given, which clicks
 * and settings it passes on, and when it throws away the faces it has painted. The cache tests
 * share one cycle: a paint fills the button's picture, a change empties it, and the next paint
 * draws it anew. The glyph tests need no window and read the sizes straight from a button without
 * a parent. The last test runs on a themed form and compares whole faces with visual styles on and
 * off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>

#include "Components/uZkDrawnButton.h"
#include "platform/vcl/ImgList.h"
#include "tests/Components/ReadForm.h"
#include "tests/Components/ShownForm.h"
#include "platform/vcl/Forms.h"
#include "platform/winapi/user/Messages.h"
#include "platform/winapi/user/WindowPaint.h"

namespace {

// Callers pass the result as a temporary that is destroyed at the end of the statement, so the
// checks that follow run after this image is gone.
std::unique_ptr<TPngImage> Image(int aWidth, int aHeight) {
  auto image = std::make_unique<TPngImage>();
  image->SetSize(aWidth, aHeight);
  return image;
}

// A shown form with one button; the button's faces are painted into its cache.
class DrawnButton : public testing::Test {
 protected:
  // The form is the button's owner and frees it, so the raw pointer is never deleted here. The
  // form member must stay declared before the button.
  DrawnButton() : form(nullptr), button(new TZkButton(&form)) {
    form.SetBounds(0, 0, 200, 100);
    button->SetParent(&form);
    button->SetBounds(10, 10, 75, 25);
    button->SetCaption(u"OK");
  }
  // Paints the button now; answers the colour of a pixel of its current face.
  TPixel FacePixel(int aX, int aY) {
    // Showing alone leaves the paint pending; UpdateWindow carries it out at once, so the cache is
    // filled before it is read.
    form.Show();
    UpdateWindow(form.Handle());
    auto* face = dynamic_cast<TBitmap*>(button->Picture()->Graphic());
    // The mask drops the alpha byte. The value for a missing face has its top byte set, so it
    // can't equal any masked colour.
    return face ? face->Raster().Pixel(aX, aY) & 0x00FFFFFF : 0xFFFFFFFF;
  }

  TForm form;
  TZkButton* button;
};

}  // namespace

TEST(ZkButton, Defaults) {
  TZkButton button(nullptr);
  EXPECT_EQ(button.Width(), 75);
  EXPECT_EQ(button.Height(), 25);
  EXPECT_EQ(button.Layout(), blGlyphTop);
  EXPECT_EQ(button.Spacing(), 2);
  EXPECT_EQ(button.NumGlyphs(), 1);
  EXPECT_EQ(button.ButtonType(), btPushButton);
  EXPECT_EQ(button.VerticalAlignment(), vjCenter);
  EXPECT_EQ(button.HorizontalAlignment(), hjCenter);
  EXPECT_TRUE(button.TransparentGlyph());
  EXPECT_EQ(button.ModalResult(), mrNone);
}

TEST(ZkButton, TheGlyphsShapeGivesTheFrames) {
  // The count is width divided by height without the remainder, held between 1 and 4: 40 by 16
  // gives 2 frames of 20, 10 by 16 gives 0 and so 1, and 160 by 16 gives 10 and so 4 frames of 40.
  const struct {
    int Width, Height, Frames, FrameWidth;
  } cases[] = {{64, 16, 4, 16}, {40, 16, 2, 20}, {10, 16, 1, 10}, {160, 16, 4, 40}};
  for (const auto& c : cases) {
    TZkButton button(nullptr);
    button.Glyph().SetGraphic(Image(c.Width, c.Height).get());
    EXPECT_EQ(button.NumGlyphs(), c.Frames) << c.Width;
    EXPECT_EQ(button.GlyphWidth(), c.FrameWidth) << c.Width;
    EXPECT_EQ(button.GlyphHeight(), c.Height) << c.Width;
  }
  TZkButton button(nullptr);
  button.Glyph().SetGraphic(Image(64, 16).get());
  button.SetNumGlyphs(2);
  EXPECT_EQ(button.NumGlyphs(), 2) << "a given count stays";
  EXPECT_EQ(button.GlyphWidth(), 32);
  button.Glyph().SetGraphic(nullptr);
  EXPECT_EQ(button.GlyphWidth(), 0);
}

TEST(ZkButton, AGivenFrameCountIsKeptToOneToFour) {
  const struct {
    int given, kept, frameWidth;
  } cases[] = {{0, 1, 64}, {-3, 1, 64}, {4, 4, 16}, {5, 4, 16}, {1000, 4, 16}, {INT_MIN, 1, 64}, {INT_MAX, 4, 16}};
  for (const auto& c : cases) {
    TZkButton button(nullptr);
    button.Glyph().SetGraphic(Image(64, 16).get());
    // The shape alone would give 4, so starting from 2 shows that a kept 4 comes from the given
    // count.
    button.SetNumGlyphs(2);
    button.SetNumGlyphs(c.given);
    EXPECT_EQ(button.NumGlyphs(), c.kept) << c.given;
    EXPECT_EQ(button.GlyphWidth(), c.frameWidth) << c.given;
  }
}

TEST(ZkButton, WhileLoadingTheStoredFrameCountApplies) {
  TZkButton* button = nullptr;
  TReadForm form(nullptr, [&](TReadForm& aForm) {
    button = new TZkButton(&aForm);
    // The count is set before the glyph arrives. Outside loading a 64 by 16 glyph would make it 4;
    // here 3 stays, and 64 / 3 gives frames of 21.
    button->SetNumGlyphs(3);
    button->Glyph().SetGraphic(Image(64, 16).get());
  });
  EXPECT_EQ(button->NumGlyphs(), 3);
  EXPECT_EQ(button->GlyphWidth(), 21);
}

TEST_F(DrawnButton, AClickGivesTheFormItsModalResultBeforeOnClick) {
  struct TClickLog {
    void Click(TObject*) { seen = form->ModalResult(); }
    TForm* form;
    // Starts at a value other than mrOk, so a handler that never ran fails the check.
    TModalResult seen = -1;
  } log{&form};
  button->SetModalResult(mrOk);
  button->OnClick = TNotifyEvent(&log, &TClickLog::Click);
  button->HandleNeeded();
  button->Click();
  EXPECT_EQ(log.seen, mrOk);
}

TEST_F(DrawnButton, ANewColourDropsTheCachedFaces) {
  // A TColor holds red in its low byte while a pixel holds blue there, so 0x00336699 is read back
  // as 0x996633.
  button->SetColor(0x00336699);
  EXPECT_EQ(FacePixel(20, 12), 0x996633u);
  button->SetColor(0x00102030);
  EXPECT_TRUE(button->Picture()->Empty()) << "the faces are drawn anew";
  EXPECT_EQ(FacePixel(20, 12), 0x302010u);
}

TEST_F(DrawnButton, AVisualStylesChangeDropsTheCachedFaces) {
  FacePixel(20, 12);
  ASSERT_FALSE(button->Picture()->Empty());
  // SendMessage returns after the message is handled, so the cache can be checked without pumping
  // messages.
  SendMessageW(button->Handle(), WM_THEMECHANGED, 0, 0);
  EXPECT_TRUE(button->Picture()->Empty());
}

TEST_F(DrawnButton, CaptionFontAndSizeDropTheCachedFaces) {
  // Each value differs from the button's current one, and the changes add up from one round to the
  // next. Painting before each gives it a full cache to drop.
  const std::function<void()> changes[] = {
      [&] { button->SetCaption(u"Cancel"); },
      [&] { button->Font().SetHeight(-14); },
      [&] { button->SetBounds(10, 10, 80, 25); },
      [&] { button->SetFlat(true); },
      [&] { button->SetLayout(blGlyphLeft); },
  };
  for (const auto& change : changes) {
    FacePixel(20, 12);
    ASSERT_FALSE(button->Picture()->Empty());
    change();
    EXPECT_TRUE(button->Picture()->Empty());
  }
}

TEST(ZkButtonAction, TheActionsImageBecomesTheGlyph) {
  TComponent owner(nullptr);
  auto* images = new TImageList(&owner);
  images->SetSize(16, 16);
  TBitmap red(16, 16);
  red.SetAlphaFormat(afDefined);
  for (int y = 0; y < 16; ++y) std::fill_n(red.ScanLine(y), 16, MakePixel(255, 255, 0, 0));
  images->Add(red);
  auto* list = new TActionList(&owner);
  list->SetImages(images);
  auto* action = new TAction(&owner);
  action->SetActionList(list);
  action->SetImageIndex(0);
  TZkButton button(nullptr);
  button.SetAction(action);
  EXPECT_EQ(button.Glyph().Width(), 16);
  EXPECT_EQ(button.NumGlyphs(), 1);
  EXPECT_FALSE(button.ShouldStoreGlyph()) << "the glyph is the action's image";
  // The list holds a single image, so 0 is its one valid index.
  action->SetImageIndex(5);
  EXPECT_TRUE(button.Glyph().Empty()) << "an index outside the list empties the glyph";
  action->SetImageIndex(0);
  EXPECT_EQ(button.Glyph().Width(), 16);
  button.Glyph().SetGraphic(Image(8, 8).get());
  EXPECT_TRUE(button.ShouldStoreGlyph()) << "a glyph of its own";
  // The button is destroyed before the owner that holds the action; the link between them is ended
  // while both exist.
  button.SetAction(nullptr);
}

class ThemedButton : public ShownForm {};

TEST_F(ThemedButton, TheFaceFollowsTheVisualStylesWhenTheyChange) {
  // Without themes at the start, the themed and the classic face would not differ and the
  // comparison would mean nothing.
  ASSERT_TRUE(uZkUxTheme::ThemesEnabled());
  auto* button = new TZkButton(fForm.get());
  button->SetParent(fForm.get());
  button->SetBounds(10, 10, 75, 25);
  button->SetCaption(u"OK");
  fForm->Show();
  Application->ProcessMessages();
  const auto face = [&] {
    UpdateWindow(fForm->Handle());
    auto* bitmap = dynamic_cast<TBitmap*>(button->Picture()->Graphic());
    // An empty raster stands for a missing face; the width checks of 75 catch it before two empty
    // faces could compare equal.
    return bitmap ? bitmap->Raster() : TRaster();
  };
  const TRaster themed = face();
  ASSERT_EQ(themed.Width(), 75);
  SetVisualStylesActive(FALSE);
  Application->ProcessMessages();
  const TRaster classic = face();
  ASSERT_EQ(classic.Width(), 75);
  EXPECT_FALSE(classic == themed) << "drawn anew without visual styles";
  SetVisualStylesActive(TRUE);
  Application->ProcessMessages();
  EXPECT_TRUE(face() == themed) << "and with them again";
}
