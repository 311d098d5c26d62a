#pragma once
// Standard controls: the label, a windowless text, and the push button.
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

class TCustomLabel : public TGraphicControl {
 public:
  // Auto-sized, opaque, showing "&" as the accelerator marker.
  explicit TCustomLabel(TComponent* aOwner);

  TAlignment Alignment() const { return fAlignment; }
  void SetAlignment(TAlignment aAlignment);
  TTextLayout Layout() const { return fLayout; }
  void SetLayout(TTextLayout aLayout);
  bool WordWrap() const { return fWordWrap; }
  void SetWordWrap(bool aWordWrap);
  bool ShowAccelChar() const { return fShowAccelChar; }
  void SetShowAccelChar(bool aShowAccelChar);
  // Not opaque: the parent shows through around the text.
  bool Transparent() const { return !(ControlStyle() & csOpaque); }
  void SetTransparent(bool aTransparent);
  // The control that the label's accelerator focuses; forgotten when it goes.
  TWinControl* FocusControl() const { return fFocusControl; }
  void SetFocusControl(TWinControl* aControl);

  void Dispatch(TMessage& aMessage) override;

 protected:
  void Paint() override;
  bool CanAutoSize(int& aNewWidth, int& aNewHeight) override;
  void Notification(TComponent* aComponent, TOperation aOperation) override;
  // The DrawTextW format of the caption.
  UINT TextFormat() const;

 private:
  void CMTextChanged(TMessage& aMessage);
  void CMDialogChar(TMessage& aMessage);

  TAlignment fAlignment = taLeftJustify;
  TTextLayout fLayout = tlTop;
  bool fWordWrap = false;
  bool fShowAccelChar = true;
  TWinControl* fFocusControl = nullptr;
};

class TLabel : public TCustomLabel {
 public:
  using TCustomLabel::TCustomLabel;
};

// Whether aChar is the accelerator of aText: the character after a single "&", letter case
// ignored.
bool IsAccel(char16_t aChar, const String& aText);

// Where a button's glyph stands beside its caption.
enum TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// A push button drawn with the system's button face. Enter presses the focused button, or the
// Default one while another control that is no button has the focus; Esc presses a Cancel one.
// A click sets the parent form's ModalResult to the button's first.
class TButton : public TCustomControl {
 public:
  explicit TButton(TComponent* aOwner);

  bool Default() const { return fDefault; }
  void SetDefault(bool aDefault);
  bool Cancel() const { return fCancel; }
  void SetCancel(bool aCancel) { fCancel = aCancel; }
  TModalResult ModalResult() const { return fModalResult; }
  void SetModalResult(TModalResult aResult) { fModalResult = aResult; }
  // Whether Enter presses it now.
  bool Active() const { return fActive; }

  void Click() override;
  void Dispatch(TMessage& aMessage) override;

 protected:
  void Paint() override;
  // Enter presses a Default button until another button takes the focus.
  void CreateWnd() override;
  void KeyDown(WORD& aKey, TShiftState aShift) override;
  void MouseDown(TMouseButtonKind aButton, TShiftState aShift, int aX, int aY) override;
  void MouseUp(TMouseButtonKind aButton, TShiftState aShift, int aX, int aY) override;

 private:
  void CMDialogKey(TMessage& aMessage);
  void CMDialogChar(TMessage& aMessage);
  void CMFocusChanged(TMessage& aMessage);
  void WMFocus(TMessage& aMessage);

  bool fDefault = false;
  bool fCancel = false;
  bool fActive = false;
  TModalResult fModalResult = 0;
};
