#pragma once
// The self-drawn button's faces: the classic one with the window system's frame drawing and the
// themed one through the visual-styles binding, each rendered into a bitmap of the button's size
// whose canvas has the button's font.
#include "Components/uZkDrawnButtonLayout.h"
#include "platform/uxtheme/UxThemeTypes.h"
#include "platform/vcl/Bitmaps.h"

enum TZkButtonType : uint8_t { btPushButton, btToolButton };

// The state combination that a face shows.
struct TZkButtonFaceState {
  bool Down = false;
  bool Pressed = false;
  bool Hover = false;
  bool Focus = false;
  bool Active = false;
  bool Enable = true;
};

// What a face shows besides its state.
struct TZkButtonFace {
  TZkButtonType ButtonType = btPushButton;
  bool Flat = false;
  bool Designing = false;
  TColor Color = clBtnFace;
  int Margin = 0;
  TZkButtonLayoutSettings Layout;
  String Caption;
  TBitmap* Glyph = nullptr;  // premultiplied, drawn into the glyph rectangle; nil or empty: none
};

// 0 to 7, the first rule that applies: disabled 1; pressed 5 (down) or 2; down 3 (hovered) or 0;
// hovered 2; focused 6; active 7; otherwise 4.
int GetThemeStateIndex(const TZkButtonFaceState& aState);
// The theme state of part 1 of the button type's class for a state index.
int ThemeStateOf(TZkButtonType aButtonType, int aIndex);
// The class of the button type: "BUTTON" or "TOOLBAR".
const char16_t* ThemeClassOf(TZkButtonType aButtonType);

// The caption's layout on the bitmap's canvas, with its font, in aBounds.
TZkButtonLayout CalcFaceLayout(TCanvas& aCanvas, const TZkButtonFace& aFace, const RECT& aBounds);

void DrawClassicFace(TBitmap& aBitmap, const TZkButtonFace& aFace, const TZkButtonFaceState& aState);
// aWindow is the button's window, whose parent paints behind a partly transparent part.
void DrawThemedFace(TBitmap& aBitmap, HTHEME aTheme, HWND aWindow, const TZkButtonFace& aFace,
                    const TZkButtonFaceState& aState);
