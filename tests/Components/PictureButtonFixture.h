#pragma once
// Picture buttons on a shown form: a button that tells its state flags and counts its paints, and
// a state's colour for the pictures that OnNeedPicture produces.
#include <map>
#include <string>

#include "tests/Components/PictureButtonTools.h"
#include "tests/Components/ShownForm.h"

class TTestButton : public TStateFlagsButton {
 public:
  using TStateFlagsButton::TStateFlagsButton;
  int paints = 0;

 protected:
  void Paint() override {
    ++paints;
    TStateFlagsButton::Paint();
  }
};

class PictureButtons : public ShownForm {
 protected:
  // The colour of the picture of the state with these flags.
  static TColor StateColor(int aIndex) { return static_cast<TColor>(0x204000 + aIndex * 3); }

  // Fills each asked-for picture with its state's colour, at the button's size, and counts the
  // calls by state.
  void NeedPicture(TObject* aSender, TPicture* aPicture, bool aDown, bool aPressed, bool aHover, bool aFocus,
                   bool aActive, bool aEnable) {
    const int index = aDown * 32 + aPressed * 16 + aHover * 8 + aFocus * 4 + aActive * 2 + aEnable;
    ++fAsked[index];
    const auto* button = static_cast<TControl*>(aSender);
    FillPicture(*aPicture, button->Width(), button->Height(), StateColor(index));
  }

  TTestButton* AddButton(int aLeft, int aTop) {
    auto* button = new TTestButton(fForm.get());
    button->SetParent(fForm.get());
    button->SetBounds(aLeft, aTop, 40, 30);
    button->OnNeedPicture = TZkNeedPictureEvent(this, &PictureButtons::NeedPicture);
    return button;
  }

  std::map<int, int> fAsked;
};
