#pragma once
// A focusable hyperlink label: its caption drawn as a link, the hand pointer over the text, a
// pressed state from the mouse or the space bar, and a click that opens the link through the
// desktop after the scheme that its link type asks for.
#include <cstdint>
#include <optional>

#include "platform/vcl/Controls.h"

enum TZkLinkType : uint8_t { ltHTML, ltEMAIL, ltFILE, ltOTHER, ltStandard };

class TZkLinkLabel : public TCustomControl {
 public:
  explicit TZkLinkLabel(TComponent* aOwner);

  const String& Link() const { return fLink; }
  void SetLink(const String& aLink) { fLink = aLink; }
  TZkLinkType LinkType() const { return fLinkType; }
  void SetLinkType(TZkLinkType aLinkType) { fLinkType = aLinkType; }
  TAlignment Alignment() const { return fAlignment; }
  void SetAlignment(TAlignment aAlignment);
  TTextLayout Layout() const { return fLayout; }
  void SetLayout(TTextLayout aLayout);
  // The text colour while pressed.
  TColor PressedColor() const { return fPressedColor; }
  void SetPressedColor(TColor aPressedColor);
  // Pixels around the caption.
  int Margin() const { return fMargin; }
  void SetMargin(int aMargin);

  // Opens the link; ltStandard fires OnClick instead. Exception "Unknown link type!" for a link
  // type of no kind; a link that cannot be opened is not reported.
  void Click() override;
  void Dispatch(TMessage& aMessage) override;

 protected:
  void Paint() override;
  // The caption's extent with the margin around it; the left edge stays, the right one for
  // right-justified text.
  void AdjustSize() override;
  void MouseDown(TMouseButtonKind aButton, TShiftState aShift, int aX, int aY) override;
  void MouseMove(TShiftState aShift, int aX, int aY) override;
  void MouseUp(TMouseButtonKind aButton, TShiftState aShift, int aX, int aY) override;
  void KeyDown(WORD& aKey, TShiftState aShift) override;
  void KeyUp(WORD& aKey, TShiftState aShift) override;

 private:
  // (0, 0, caption width + 2 Margin, caption height + 2 Margin) on a parent; else aRect stays.
  void GetContentExtent(RECT& aRect);
  bool InText(int aX, int aY) const;
  void WMSetCursor(TMessage& aMessage);
  void WMSetFocus(TMessage& aMessage);
  void WMKillFocus(TMessage& aMessage);
  void CNCtlColorStatic(TMessage& aMessage);
  void CMTextChanged(TMessage& aMessage);

  String fLink;
  TAlignment fAlignment = taLeftJustify;
  TTextLayout fLayout = tlTop;
  TZkLinkType fLinkType = ltStandard;
  TColor fPressedColor = 0x0000FF;
  int fMargin = 2;
  bool MouseBtnDown = false;
  bool SpaceDown = false;
  bool MouseIn = false;
  // The caption's rectangle with the margin around it, from the last paint.
  RECT TextRect{};
  // The caption's extent in the font, measured at the first paint after either changed.
  std::optional<SIZE> fCaptionExtent;
};
