/*
 * Draws a windowless caption and a push button, and turns dialog keys, accelerators and focus
 * changes into clicks or focus moves. Messages enter through each class's Dispatch, whose table
 * names the handlers; a control that takes a dialog key or character answers with Result 1, and a
 * button that does not take it leaves it to the inherited handling. The label measures and draws
 * with the same text format, so its automatic size fits what it paints. The button keeps one flag
 * for being the one Enter presses, set when its window is made and updated on focus changes.
 */
#include "platform/vcl/StdCtrls.h"

#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/user/ControlFaces.h"

// The first single "&" decides; later ones are not looked at. In "Save && E&xit" the pair is
// skipped as a literal ampersand, so the accelerator is x. The bound i + 1 < size ignores a
// trailing "&" and also copes with an empty text.
bool IsAccel(char16_t aChar, const String& aText) {
  // Folds a to z alone; any other letter has to match exactly.
  const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
  for (size_t i = 0; i + 1 < aText.size(); ++i) {
    if (aText[i] != u'&') continue;
    if (aText[i + 1] == u'&') {
      ++i;
      continue;
    }
    return upper(aText[i + 1]) == upper(aChar);
  }
  return false;
}

// TCustomLabel

TCustomLabel::TCustomLabel(TComponent* aOwner) : TGraphicControl(aOwner) {
  SetControlStyle(ControlStyle() | csOpaque | csReplicatable);
  SetBounds(0, 0, 65, 17);
  SetAutoSize(true);
}

void TCustomLabel::Dispatch(TMessage& aMessage) {
  static constexpr TMessageHandler<TCustomLabel> kHandlers[] = {{CM_TEXTCHANGED, &TCustomLabel::CMTextChanged},
                                                                {CM_FONTCHANGED, &TCustomLabel::CMTextChanged},
                                                                {CM_DIALOGCHAR, &TCustomLabel::CMDialogChar}};
  DispatchWith<TGraphicControl>(*this, kHandlers, aMessage);
}

void TCustomLabel::SetAlignment(TAlignment aAlignment) {
  ChangeAndInvalidate(fAlignment, aAlignment);
}

void TCustomLabel::SetLayout(TTextLayout aLayout) {
  ChangeAndInvalidate(fLayout, aLayout);
}

void TCustomLabel::SetWordWrap(bool aWordWrap) {
  if (aWordWrap == fWordWrap) return;
  fWordWrap = aWordWrap;
  AdjustSize();
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool aShowAccelChar) {
  if (aShowAccelChar == fShowAccelChar) return;
  fShowAccelChar = aShowAccelChar;
  AdjustSize();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool aTransparent) {
  if (aTransparent == Transparent()) return;
  // The state is held in csOpaque itself, with no field beside it that could disagree.
  SetControlStyle(aTransparent ? ControlStyle() & ~csOpaque : ControlStyle() | csOpaque);
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* aControl) {
  if (fFocusControl) RemoveFreeNotification(fFocusControl);
  fFocusControl = aControl;
  // Asks to be told when the control is destroyed, so that Notification can clear the pointer
  // before it dangles.
  if (fFocusControl) FreeNotification(fFocusControl);
}

void TCustomLabel::Notification(TComponent* aComponent, TOperation aOperation) {
  TGraphicControl::Notification(aComponent, aOperation);
  if (aOperation == TOperation::opRemove && aComponent == fFocusControl) fFocusControl = nullptr;
}

UINT TCustomLabel::TextFormat() const {
  UINT format = fAlignment == taRightJustify ? DT_RIGHT : fAlignment == taCenter ? DT_CENTER : DT_LEFT;
  if (fWordWrap) format |= DT_WORDBREAK;
  // Without a marker to show, "&" is drawn as an ordinary character.
  if (!fShowAccelChar) format |= DT_NOPREFIX;
  return format;
}

void TCustomLabel::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Font().Assign(&Font());
  const RECT client = ClientRect();
  if (!Transparent()) {
    canvas.Brush().SetColor(Color());
    canvas.FillRect(client);
  }
  canvas.Brush().SetStyle(bsClear);
  RECT text = client;
  if (fLayout != tlTop) {
    RECT extent = client;
    canvas.TextRect(extent, Caption(), TextFormat() | DT_CALCRECT);
    // The height left over: a client 40 high with text 16 high leaves 24, so tlBottom moves the
    // text down 24 and the centred layout 12. Text taller than the client gives a negative value
    // and moves up. The 64-bit operands keep the subtractions from overflowing.
    const LONG free = SaturatedSum(int64_t{client.bottom} - client.top, int64_t{extent.top} - extent.bottom);
    OffsetRect(&text, 0, fLayout == tlBottom ? free : free / 2);
  }
  if (Enabled()) {
    canvas.TextRect(text, Caption(), TextFormat());
    return;
  }
  // Disabled text looks engraved: a highlight copy one pixel down and right, then the shadow copy
  // over it. The order matters, since the second covers the first.
  RECT raised = text;
  OffsetRect(&raised, 1, 1);
  canvas.Font().SetColor(clBtnHighlight);
  canvas.TextRect(raised, Caption(), TextFormat());
  canvas.Font().SetColor(clBtnShadow);
  canvas.TextRect(text, Caption(), TextFormat());
}

// Measures on a memory DC, so it needs no window. With word wrap the current width is kept as the
// line width and the height grows; otherwise DT_CALCRECT widens the empty rectangle to the text.
// An empty caption is measured as a space and keeps the height of one line.
bool TCustomLabel::CanAutoSize(int& aNewWidth, int& aNewHeight) {
  const HDC dc = CreateCompatibleDC(nullptr);
  TCanvas canvas;
  canvas.SetHandle(dc);
  canvas.Font().Assign(&Font());
  RECT extent{0, 0, fWordWrap ? Width() : 0, 0};
  canvas.TextRect(extent, Caption().empty() ? String(u" ") : Caption(), TextFormat() | DT_CALCRECT);
  // The canvas lets go of the DC before it is deleted.
  canvas.SetHandle(nullptr);
  DeleteDC(dc);
  aNewWidth = extent.right;
  aNewHeight = extent.bottom;
  return true;
}

void TCustomLabel::CMTextChanged(TMessage&) {
  Invalidate();
  AdjustSize();
}

void TCustomLabel::CMDialogChar(TMessage& aMessage) {
  if (fFocusControl && Enabled() && fShowAccelChar && IsAccel(static_cast<char16_t>(aMessage.WParam), Caption()) &&
      fFocusControl->CanFocus()) {
    fFocusControl->SetFocus();
    aMessage.Result = 1;
  }
}

// TButton

TButton::TButton(TComponent* aOwner) : TCustomControl(aOwner) {
  // Replaces the inherited style flags instead of adding to them.
  SetControlStyle(csCaptureMouse | csClickEvents | csSetCaption | csOpaque | csDoubleClicks);
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clBtnFace);
}

void TButton::SetDefault(bool aDefault) {
  fDefault = aDefault;
  if (!HandleAllocated()) return;
  // Sends the form's present focus round again, so that its buttons work out anew which one Enter
  // presses.
  if (TCustomForm* form = GetParentForm(this))
    form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
}

void TButton::CreateWnd() {
  TCustomControl::CreateWnd();
  fActive = fDefault;
}

void TButton::Click() {
  // Set before the inherited Click, so code run by the click sees the result and can still change
  // it. A button whose result is 0 writes 0 as well.
  if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(fModalResult);
  TCustomControl::Click();
}

void TButton::Dispatch(TMessage& aMessage) {
  static constexpr TMessageHandler<TButton> kHandlers[] = {{CM_DIALOGKEY, &TButton::CMDialogKey},
                                                           {CM_DIALOGCHAR, &TButton::CMDialogChar},
                                                           {CM_FOCUSCHANGED, &TButton::CMFocusChanged},
                                                           {WM_SETFOCUS, &TButton::WMFocus},
                                                           {WM_KILLFOCUS, &TButton::WMFocus}};
  DispatchWith<TCustomControl>(*this, kHandlers, aMessage);
}

void TButton::Paint() {
  TCanvas& canvas = Canvas();
  RECT face = ClientRect();
  if (fActive) {
    canvas.Brush().SetColor(clBlack);
    canvas.FrameRect(face);
    // The black frame takes one pixel on each side: a 75 by 25 button leaves 73 by 23 for the
    // face. DFCS_ADJUSTRECT then shrinks the face to its interior, which the caption and the focus
    // rectangle use.
    InflateRect(&face, -1, -1);
  }
  const bool pressed = (ControlState() & csClicked) != 0;
  DrawFrameControl(canvas.Handle(), &face, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pressed ? DFCS_PUSHED : 0));
  canvas.Font().Assign(&Font());
  if (!Enabled()) canvas.Font().SetColor(clGrayText);
  canvas.Brush().SetStyle(bsClear);
  RECT text = face;
  if (pressed) OffsetRect(&text, 1, 1);
  canvas.TextRect(text, Caption(), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (Focused()) {
    InflateRect(&face, -1, -1);
    canvas.DrawFocusRect(face);
  }
}

void TButton::KeyDown(WORD& aKey, TShiftState aShift) {
  TCustomControl::KeyDown(aKey, aShift);
  // Tested after the inherited call, so a handler that sets the key to 0 prevents the click.
  if (aKey == VK_SPACE) Click();
}

void TButton::MouseDown(TMouseButtonKind aButton, TShiftState aShift, int aX, int aY) {
  if (aButton == mbLeft && TabStop() && !Focused() && CanFocus()) SetFocus();
  Invalidate();
  TCustomControl::MouseDown(aButton, aShift, aX, aY);
}

void TButton::MouseUp(TMouseButtonKind aButton, TShiftState aShift, int aX, int aY) {
  Invalidate();
  TCustomControl::MouseUp(aButton, aShift, aX, aY);
}

void TButton::CMDialogKey(TMessage& aMessage) {
  const bool ours = (aMessage.WParam == VK_RETURN && fActive) || (aMessage.WParam == VK_ESCAPE && fCancel);
  // A shift, control or alt key held down leaves the key to the inherited handling.
  if (ours && KeyDataToShiftState(aMessage.LParam) == 0 && CanFocus()) {
    Click();
    aMessage.Result = 1;
    return;
  }
  TCustomControl::Dispatch(aMessage);
}

void TButton::CMDialogChar(TMessage& aMessage) {
  if (IsAccel(static_cast<char16_t>(aMessage.WParam), Caption()) && CanFocus()) {
    Click();
    aMessage.Result = 1;
    return;
  }
  TCustomControl::Dispatch(aMessage);
}

void TButton::CMFocusChanged(TMessage& aMessage) {
  const auto* focused = reinterpret_cast<TWinControl*>(aMessage.LParam);
  // When another button has the focus, even the Default one goes inactive; when an edit field or
  // nothing has it, fDefault decides.
  const bool active = dynamic_cast<const TButton*>(focused) ? focused == this : fDefault;
  if (active != fActive) {
    fActive = active;
    Invalidate();
  }
  TCustomControl::Dispatch(aMessage);
}

void TButton::WMFocus(TMessage& aMessage) {
  TCustomControl::Dispatch(aMessage);
  // Paint draws the focus rectangle from Focused(), so gaining or losing the focus needs a
  // repaint.
  Invalidate();
}
