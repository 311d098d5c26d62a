#pragma once
// A picture button that tells its state flags, and solid pictures for it.
#include <string>

#include "Components/uZkPictureButton.h"

class TStateFlagsButton : public TZkPictureButton {
 public:
  using TZkPictureButton::TZkPictureButton;
  // The flags that are set, as letters: Down, Pressed, Hover, Focus, Active, Enable.
  std::string Flags() const {
    bool flags[6];
    GetPictureState(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5]);
    std::string letters;
    for (int i = 0; i < 6; ++i)
      if (flags[i]) letters += "DPHFAE"[i];
    return letters;
  }
};

// A solid picture of aWidth × aHeight in aColor.
inline void FillPicture(TPicture& aPicture, int aWidth, int aHeight, TColor aColor) {
  TBitmap& bitmap = aPicture.Bitmap();
  bitmap.SetSize(aWidth, aHeight);
  bitmap.Canvas().Brush().SetColor(aColor);
  bitmap.Canvas().FillRect(RECT{0, 0, aWidth, aHeight});
  bitmap.Modified();
}
