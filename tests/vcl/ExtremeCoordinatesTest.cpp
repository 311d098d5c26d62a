// Controls with places and sizes at the ends of the 32-bit range: bounds, mapped points, scaling
// and alignment are held at the ends (the sanitizer build reports any signed overflow) instead of
// wrapping to the other side, and painting them draws nothing far from the ends.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Frame3D.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// The ends are kMin = -2147483648 and kMax = 2147483647, so -kMin and kMax + 1 do not fit in an
// int.
constexpr int kMin = INT32_MIN, kMax = INT32_MAX;

// The using declaration in a public section makes ChangeScale callable from a test; nothing else
// about the control differs.
class TScalable : public TWinControl {
 public:
  using TWinControl::TWinControl;
  using TWinControl::ChangeScale;
};

class TScalableForm : public TForm {
 public:
  using TForm::TForm;
  using TCustomForm::ChangeScale;
};

// As arrays, four edges or bounds are compared in one EXPECT_EQ, which prints them together when
// they differ.
std::array<LONG, 4> Edges(const RECT& aRect) { return {aRect.left, aRect.top, aRect.right, aRect.bottom}; }
std::array<int, 4> Bounds(const TControl& aControl) {
  return {aControl.Left(), aControl.Top(), aControl.Width(), aControl.Height()};
}

// An 8 x 8 white bitmap that notes whether anything was drawn on it.
struct TSheet {
  TBitmap bitmap{8, 8};
  TSheet() {
    bitmap.Canvas().Brush().SetColor(clWhite);
    bitmap.Canvas().FillRect(RECT{0, 0, 8, 8});
  }
  HDC Dc() { return bitmap.Canvas().Handle(); }
  // The mask drops the top byte, since alpha says nothing about whether a pixel is still white.
  // Drawings add up: a sheet painted on three times gives the count for the three together.
  int Drawn() const {
    int count = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) count += (bitmap.ScanLine(y)[x] & 0x00FFFFFF) != 0xFFFFFF;
    return count;
  }
};

TEST(ExtremeCoordinates, ControlsAreHeldAtTheEndsOfTheRange) {
  const struct {
    const char* name;
    std::function<void()> run;
  } cases[] = {
      {"bounds at the ends",
       [] {
         TControl control(nullptr);
         // The right edge would be kMax - 5 + 100 and the bottom kMin - 100, so they are held at
         // kMax and kMin. The place itself fits and stays as given.
         control.SetBounds(kMax - 5, kMin, 100, -100);
         EXPECT_EQ(Edges(control.BoundsRect()), (std::array<LONG, 4>{kMax - 5, kMin, kMax, kMin}));
       }},
      {"a control and its font scaled past the ends",
       [] {
         TScalable parent(nullptr);
         parent.SetBounds(0, 0, 10, 10);
         auto* child = new TControl(nullptr);
         child->SetParent(&parent);
         // Sizes come from the scaled edges, not from the 100 alone. Doubled, the left and right
         // edges both pass kMax and are held there, which leaves a width of 0. The top is held at
         // kMin, while the bottom, (kMin / 2 + 90) * 2 = kMin + 180, still fits, so the height is
         // 180 and not 200.
         child->SetBounds(kMax / 2 + 10, kMin / 2 - 10, 100, 100);
         // Doubled this is kMin - 2, just past the lower end.
         child->Font().SetHeight(kMin / 2 - 1);
         parent.ChangeScale(2, 1);
         EXPECT_EQ(Bounds(parent), (std::array{0, 0, 20, 20}));
         EXPECT_EQ(Bounds(*child), (std::array{kMax, kMin, 0, 180}));
         EXPECT_EQ(child->Font().Height(), kMin);
       }},
      {"a form's client area scaled past the upper end",
       [] {
         TScalableForm form(nullptr);
         form.SetBorderStyle(bsNone);
         form.SetBounds(0, 0, 10, 10);
         // kMax / 2 + 1 is 1073741824, whose double is one more than kMax: the smallest width that
         // has to be held.
         form.SetClientSize(kMax / 2 + 1, 10);
         form.ChangeScale(2, 1);
         EXPECT_EQ(form.ClientWidth(), kMax);
         EXPECT_EQ(form.ClientHeight(), 20);
       }},
      {"a windowless control's points on the screen past the ends",
       [] {
         TWinControl parent(nullptr);
         parent.SetBounds(0, 0, 50, 50);
         auto* child = new TControl(nullptr);
         child->SetParent(&parent);
         child->SetBounds(kMax - 5, 0, 10, 10);
         parent.HandleNeeded();
         // The point lies at kMax - 5 + 10 = kMax + 5 and is held at kMax. The way back takes the
         // child's left from kMin, which passes the other end and is held at kMin.
         const POINT screen = child->ClientToScreen(POINT{10, 0});
         EXPECT_EQ(screen.x, kMax);
         EXPECT_EQ(child->ScreenToClient(POINT{kMin, 0}).x, kMin);
       }},
      {"a client size asked of a control as wide as the range",
       [] {
         TControl control(nullptr);
         control.SetBounds(0, 0, kMax, 10);
         // Adding the 10 asked for to the present width would leave the range before anything was
         // taken off again.
         control.SetClientSize(10, 10);
         EXPECT_EQ(control.Width(), 10);
       }},
      {"children aligned past the ends",
       [] {
         TWinControl parent(nullptr);
         parent.SetBounds(0, 0, kMax, kMax);
         // SetAlign comes last, so a control is placed in the room left by those aligned before
         // it. The order of the calls below therefore decides the results.
         const auto aligned = [&parent](TAlign aAlign, int aWidth, int aHeight) {
           auto* control = new TControl(nullptr);
           control->SetParent(&parent);
           control->SetBounds(0, 0, aWidth, aHeight);
           control->SetAlign(aAlign);
           return control;
         };
         // This takes all but 5 rows of the parent. The next top control asks for 100 rows, starts
         // at kMax - 5 and has its bottom held at kMax; the controls after it begin at kMax and
         // get a height of 0.
         aligned(alTop, 10, kMax - 5);
         TControl* top = aligned(alTop, 10, 100);
         TControl* left = aligned(alLeft, kMax, 10);
         TControl* right = aligned(alRight, 10, 10);
         // The first left control already fills the width, so this one starts at kMax, and its
         // right edge would be kMax + 10.
         TControl* last = aligned(alLeft, 10, 10);
         EXPECT_EQ(Edges(top->BoundsRect()), (std::array<LONG, 4>{0, kMax - 5, kMax, kMax}));
         EXPECT_EQ(Bounds(*left), (std::array{0, kMax, kMax, 0}));
         EXPECT_EQ(Bounds(*right), (std::array{kMax - 10, kMax, 10, 0}));
         EXPECT_EQ(last->Left(), kMax);
       }},
      {"a picture drawn at the upper end",
       [] {
         TSheet sheet;
         TBitmap red(4, 4);
         red.Canvas().Brush().SetColor(clRed);
         red.Canvas().FillRect(RECT{0, 0, 4, 4});
         // The right edge would be kMax - 1 + 4. Wrapped, it would turn negative and the rectangle
         // would run backwards across the sheet.
         sheet.bitmap.Canvas().Draw(kMax - 1, 0, &red);
         EXPECT_EQ(sheet.Drawn(), 0);
       }},
      {"a bevel, a label and a picture of the least sizes painted",
       [] {
         TSheet sheet;
         TBevel bevel(nullptr);
         bevel.SetBounds(0, 0, kMin, kMin);
         // With a DC in WPARAM the control paints there, so it needs neither a parent nor a
         // window.
         bevel.Perform(WM_PAINT, reinterpret_cast<WPARAM>(sheet.Dc()), 0);
         TLabel label(nullptr);
         label.SetAutoSize(false);
         label.SetCaption(u"Sheet");
         // At the bottom the text's place counts back from the height, and kMin less the height of
         // a line would pass the lower end.
         label.SetLayout(tlBottom);
         label.SetBounds(0, 0, 10, kMin);
         label.Perform(WM_PAINT, reinterpret_cast<WPARAM>(sheet.Dc()), 0);
         TImage image(nullptr);
         // A real size is needed for the proportional fit, which works with the ratio of 4 x 2 to
         // a box of 10 x kMin. The result has to be empty, not a picture turned upside down.
         image.Picture().Bitmap().SetSize(4, 2);
         image.SetProportional(true);
         image.SetStretch(true);
         image.SetBounds(0, 0, 10, kMin);
         const RECT picture = image.DestRect();
         EXPECT_TRUE(IsRectEmpty(&picture));
         image.Perform(WM_PAINT, reinterpret_cast<WPARAM>(sheet.Dc()), 0);
         EXPECT_LE(sheet.Drawn(), 1) << "only the first pixel of the bevel's top line";
       }},
      {"a frame at the lower end",
       [] {
         TSheet sheet;
         // One pixel is taken off at each side: the left goes to kMin + 1 and the right, kMin + 2,
         // back to the same value, so the rectangle ends up empty. The frame lies far left of the
         // sheet's columns 0 to 7.
         RECT rect{kMin, 0, kMin + 2, 2};
         Frame3D(sheet.bitmap.Canvas(), rect, clBlack, clBlack, 1);
         EXPECT_EQ(Edges(rect), (std::array<LONG, 4>{kMin + 1, 1, kMin + 1, 1}));
         EXPECT_EQ(sheet.Drawn(), 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
  }
}

}  // namespace
