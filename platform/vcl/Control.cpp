/*
 * Holds a control's state and its link to a parent, and turns messages into virtual calls and
 * events. Most setters leave early when nothing changes, store the value, bring an existing window
 * into line and then send a CM_ message through Perform, WndProc and Dispatch. Font and colour
 * changes go on to child controls, which take them while their parent flags are on. A windowless
 * control has its area invalidated on the parent's window and borrows that window's mouse capture,
 * with gCaptureControl naming the holder.
 */
#include "platform/vcl/Control.h"

#include <absl/cleanup/cleanup.h>

#include "platform/vcl/ControlActionLink.h"
#include "platform/vcl/CustomForm.h"
#include "platform/vcl/Screen.h"
#include "platform/winapi/core/MulDiv.h"
#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/WindowPaint.h"

namespace {

// The windowless control that holds the mouse (its parent's window has the capture).
TControl* gCaptureControl = nullptr;

TShiftState MouseShiftState(WPARAM aKeys) {
  TShiftState shift = 0;
  if (aKeys & MK_SHIFT) shift |= ssShift;
  if (aKeys & MK_CONTROL) shift |= ssCtrl;
  if (aKeys & MK_LBUTTON) shift |= ssLeft;
  if (aKeys & MK_RBUTTON) shift |= ssRight;
  if (aKeys & MK_MBUTTON) shift |= ssMiddle;
  // The key flags of a mouse message have no bit for Alt, so it is read from the keyboard state,
  // where a negative value means down.
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

void InvalidateOnParent(TWinControl* aParent, const RECT& aRect, bool aErase) {
  // HandleAllocated is asked first because Handle would create the parent's window just to
  // invalidate it.
  if (aParent && aParent->HandleAllocated()) InvalidateRect(aParent->Handle(), &aRect, aErase);
}

}  // namespace

TControl* TControl::CaptureControl() { return gCaptureControl; }

// The search starts with the control itself. With aTopForm only the root of the parent chain
// counts: if that is not a form the answer is nil, even when a form stands lower in the chain.
TCustomForm* GetParentForm(TControl* aControl, bool aTopForm) {
  for (TControl* control = aControl; control; control = control->Parent()) {
    if (!aTopForm)
      if (auto* form = dynamic_cast<TCustomForm*>(control)) return form;
    if (aTopForm && !control->Parent()) return dynamic_cast<TCustomForm*>(control);
  }
  return nullptr;
}

TControl::TControl(TComponent* aOwner) : TComponent(aOwner) {
  // Font() gives out a reference, so this hook is how the control learns of changes made directly
  // to the font.
  fFont.OnChange = TNotifyEvent(this, &TControl::FontChanged);
}

TControl::~TControl() {
  // Cleared first, so that the global does not point to a destroyed control.
  if (gCaptureControl == this) gCaptureControl = nullptr;
  fActionLink.reset();
  // In a destructor the virtual call runs TControl's own SetParent, not an override of a derived
  // class.
  if (fParent) SetParent(nullptr);
  if (Screen) Screen->ControlDestroyed(this);
}

void TControl::SetParent(TWinControl* aParent) {
  if (aParent == fParent) return;
  if (aParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (fParent) {
    // Leaving comes in order: the old area is invalidated while fParent still names the window,
    // the control leaves both lists, the forms above drop it, and the remaining controls are then
    // realigned without it.
    InvalidateOnParent(fParent, BoundsRect(), true);
    std::erase(fParent->fControls, this);
    std::erase(fParent->fTabList, this);
    for (TControl* above = fParent; above; above = above->fParent)
      if (auto* form = dynamic_cast<TCustomForm*>(above)) form->ControlRemoved(this);
    if (fAlign != alNone) fParent->Realign();
  }
  // Set before the messages below, because their handlers read the font and colour from fParent.
  fParent = aParent;
  if (!fParent) return;
  fParent->fControls.push_back(this);
  if (auto* windowed = dynamic_cast<TWinControl*>(this)) fParent->fTabList.push_back(windowed);
  if (fParentFont) Perform(CM_PARENTFONTCHANGED, 0, 0);
  if (fParentColor) Perform(CM_PARENTCOLORCHANGED, 0, 0);
  if (fAlign != alNone) fParent->Realign();
  Invalidate();
}

LRESULT TControl::Perform(UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
  TMessage message{aMsg, aWParam, aLParam, 0};
  WndProc(message);
  return message.Result;
}

void TControl::WndProc(TMessage& aMessage) { Dispatch(aMessage); }

void TControl::Dispatch(TMessage& aMessage) {
  // The mouse messages share MouseMessage, which tells them apart by Msg; enabled, text, font and
  // colour changes share CMRepaint.
  static constexpr TMessageHandler<TControl> kHandlers[] = {
      {WM_MOUSEMOVE, &TControl::MouseMessage},
      {WM_LBUTTONDOWN, &TControl::MouseMessage},
      {WM_LBUTTONUP, &TControl::MouseMessage},
      {WM_LBUTTONDBLCLK, &TControl::MouseMessage},
      {WM_RBUTTONDOWN, &TControl::MouseMessage},
      {WM_RBUTTONUP, &TControl::MouseMessage},
      {WM_RBUTTONDBLCLK, &TControl::MouseMessage},
      {WM_MBUTTONDOWN, &TControl::MouseMessage},
      {WM_MBUTTONUP, &TControl::MouseMessage},
      {WM_MBUTTONDBLCLK, &TControl::MouseMessage},
      {CM_PARENTFONTCHANGED, &TControl::CMParentFontChanged},
      {CM_PARENTCOLORCHANGED, &TControl::CMParentColorChanged},
      {CM_VISIBLECHANGED, &TControl::CMVisibleChanged},
      {CM_ENABLEDCHANGED, &TControl::CMRepaint},
      {CM_TEXTCHANGED, &TControl::CMRepaint},
      {CM_FONTCHANGED, &TControl::CMRepaint},
      {CM_COLORCHANGED, &TControl::CMRepaint},
  };
  DispatchWith<TComponent>(*this, kHandlers, aMessage);
}

void TControl::SetBounds(int aLeft, int aTop, int aWidth, int aHeight) {
  if (aLeft == fLeft && aTop == fTop && aWidth == fWidth && aHeight == fHeight) return;
  // The old area must be invalidated before the fields change; Invalidate below covers the new
  // one.
  InvalidateOnParent(fParent, BoundsRect(), true);
  fLeft = aLeft;
  fTop = aTop;
  fWidth = aWidth;
  fHeight = aHeight;
  Invalidate();
  if (fParent && fAlign != alNone) fParent->Realign();
}

RECT TControl::ClientRect() { return RECT{0, 0, fWidth, fHeight}; }

void TControl::SetClientSize(int aWidth, int aHeight) {
  // The window must exist for ClientRect to reflect its frame. With width 200 and client width
  // 196, asking for 300 gives 200 + (300 − 196) = 304.
  if (auto* windowed = dynamic_cast<TWinControl*>(this)) windowed->HandleNeeded();  // its frame
  const RECT client = ClientRect();
  SetBounds(fLeft, fTop, SaturatedSum(fWidth, int64_t{aWidth} - client.right),
            SaturatedSum(fHeight, int64_t{aHeight} - client.bottom));
}

// A windowed control asks its window, creating it if needed. A windowless one shifts the point
// into its parent: (5, 5) in a control at (10, 20) becomes (15, 25) there.
POINT TControl::ClientToScreen(POINT aPoint) {
  if (auto* windowed = dynamic_cast<TWinControl*>(this)) {
    ::ClientToScreen(windowed->Handle(), &aPoint);
    return aPoint;
  }
  if (!fParent) throw EInvalidOperation(u"Control '" + Name() + u"' has no parent window");
  return fParent->ClientToScreen(POINT{SaturatedSum(aPoint.x, fLeft), SaturatedSum(aPoint.y, fTop)});
}

POINT TControl::ScreenToClient(POINT aPoint) {
  const POINT origin = ClientToScreen(POINT{0, 0});
  // Widened before negating, since the lowest 32-bit value has no positive counterpart.
  return POINT{SaturatedSum(aPoint.x, -int64_t{origin.x}), SaturatedSum(aPoint.y, -int64_t{origin.y})};
}

void TControl::SetAlign(TAlign aAlign) {
  if (aAlign == fAlign) return;
  fAlign = aAlign;
  // Also needed for a change to alNone, as the other aligned controls may take the space given up.
  if (fParent) fParent->Realign();
}

void TControl::SetAutoSize(bool aAutoSize) {
  if (aAutoSize == fAutoSize) return;
  fAutoSize = aAutoSize;
  if (fAutoSize) AdjustSize();
}

void TControl::AdjustSize() {
  // Nothing is resized while the control is loading; Loaded calls this again at the end.
  if (!fAutoSize || (ComponentState() & csLoading)) return;
  int width = fWidth;
  int height = fHeight;
  // CanAutoSize receives the current size and may change it; answering false keeps the bounds.
  if (CanAutoSize(width, height)) SetBounds(fLeft, fTop, width, height);
}

void TControl::SetVisible(bool aVisible) {
  if (aVisible == fVisible) return;
  fVisible = aVisible;
  if (auto* windowed = dynamic_cast<TWinControl*>(this)) {
    if (windowed->HandleAllocated()) {
      // A child window is shown without being activated (SW_SHOWNA); a window without a parent is
      // activated as it appears.
      ShowWindow(windowed->fHandle, !aVisible ? SW_HIDE : fParent ? SW_SHOWNA : SW_SHOW);
    } else if (aVisible && fParent && fParent->HandleAllocated()) {
      windowed->HandleNeeded();
    }
  }
  Perform(CM_VISIBLECHANGED, aVisible, 0);
  if (fParent && fAlign != alNone) fParent->Realign();
}

void TControl::SetEnabled(bool aEnabled) {
  if (aEnabled == fEnabled) return;
  fEnabled = aEnabled;
  if (auto* windowed = dynamic_cast<TWinControl*>(this); windowed && windowed->HandleAllocated())
    EnableWindow(windowed->fHandle, aEnabled);
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetText(const String& aText) {
  if (aText == fText) return;
  fText = aText;
  if (auto* windowed = dynamic_cast<TWinControl*>(this); windowed && windowed->HandleAllocated())
    SetWindowTextW(windowed->fHandle, fText.c_str());
  Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetColor(TColor aColor) {
  // Setting the colour it already has still counts while ParentColor is on: the colour becomes the
  // control's own and stops following the parent.
  if (aColor == fColor && !fParentColor) return;
  fColor = aColor;
  fParentColor = false;
  PerformAndNotifyControls(CM_COLORCHANGED, CM_PARENTCOLORCHANGED);
}

void TControl::SetParentColor(bool aParentColor) {
  if (aParentColor == fParentColor) return;
  fParentColor = aParentColor;
  // Turning the flag on takes the parent's colour at once; turning it off keeps the present one.
  if (fParentColor) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::SetParentFont(bool aParentFont) {
  if (aParentFont == fParentFont) return;
  fParentFont = aParentFont;
  if (fParentFont) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::FontChanged(TObject*) {
  // A font change from outside makes the font the control's own. The flag marks a change that
  // comes from the parent, which would otherwise switch ParentFont off the first time it was
  // inherited.
  if (!fTakingParentFont) fParentFont = false;
  PerformAndNotifyControls(CM_FONTCHANGED, CM_PARENTFONTCHANGED);
}

void TControl::CMParentFontChanged(TMessage&) {
  if (!fParentFont || !fParent) return;
  fTakingParentFont = true;
  // Resets the flag even if Assign throws; left on, it would make later changes of the font look
  // inherited.
  const absl::Cleanup taken = [this] { fTakingParentFont = false; };
  fFont.Assign(&fParent->Font());
}

void TControl::CMParentColorChanged(TMessage&) {
  // An equal colour ends the walk here, so the child controls are not told of a change that did
  // not happen.
  if (!fParentColor || !fParent || fColor == fParent->fColor) return;
  fColor = fParent->fColor;
  PerformAndNotifyControls(CM_COLORCHANGED, CM_PARENTCOLORCHANGED);
}

void TControl::PerformAndNotifyControls(UINT aMsg, UINT aChildMsg) {
  Perform(aMsg, 0, 0);
  if (auto* windowed = dynamic_cast<TWinControl*>(this)) windowed->NotifyControls(aChildMsg);
}

void TControl::CMRepaint(TMessage&) { Invalidate(); }

// Goes past Invalidate, which does nothing for a hidden control: the area it has just left must be
// erased and painted too.
void TControl::CMVisibleChanged(TMessage&) { InvalidateOnParent(fParent, BoundsRect(), true); }

void TControl::Invalidate() {
  // An opaque control covers its whole area, so the background below it is not erased.
  if (fVisible) InvalidateOnParent(fParent, BoundsRect(), !(fControlStyle & csOpaque));
}

void TControl::Update() {
  if (fParent) fParent->Update();
}

void TControl::Click() {
  TBasicAction* action = Action();
  // An OnClick that differs from the action's OnExecute wins and the action is not run. If they
  // are the same handler, or OnClick is unset, the link executes the action, so the handler is not
  // called twice.
  if (OnClick && (!action || !(OnClick == action->OnExecute))) OnClick(this);
  else if (fActionLink) fActionLink->Execute();
}

void TControl::MouseMessage(TMessage& aMessage) {
  // The coordinates are signed 16-bit halves: with the mouse captured, a point 5 pixels left of
  // the control arrives as 0xFFFB and reads as −5.
  const int x = GET_X_LPARAM(aMessage.LParam);
  const int y = GET_Y_LPARAM(aMessage.LParam);
  TShiftState shift = MouseShiftState(aMessage.WParam);
  TMouseButtonKind button = mbLeft;
  switch (aMessage.Msg) {
    case WM_MOUSEMOVE:
      MouseMove(shift, x, y);
      return;
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: button = mbRight; break;
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: button = mbMiddle; break;
    default: break;
  }
  const bool up = aMessage.Msg == WM_LBUTTONUP || aMessage.Msg == WM_RBUTTONUP || aMessage.Msg == WM_MBUTTONUP;
  const bool doubled = aMessage.Msg == WM_LBUTTONDBLCLK || aMessage.Msg == WM_RBUTTONDBLCLK || aMessage.Msg == WM_MBUTTONDBLCLK;
  auto* windowed = dynamic_cast<TWinControl*>(this);
  if (up) {
    if (button == mbLeft) {
      // A windowless control is recognised by gCaptureControl, a windowed one by its own handle; a
      // release that belongs to neither leaves the capture alone.
      if (gCaptureControl == this || (windowed && GetCapture() == windowed->fHandle)) {
        gCaptureControl = nullptr;
        ReleaseCapture();
      }
      if (fControlState & csClicked) {
        // Cleared before Click, so that messages handled inside the click handler cannot click
        // again for the same press.
        fControlState &= ~csClicked;
        const RECT client = ClientRect();
        // A click needs a press that began on this control and a release inside it. The right and
        // bottom edges are outside: at width 100, x runs from 0 to 99. The control must outlive
        // Click, since MouseUp is called on it next.
        if (PtInRect(&client, POINT{x, y})) Click();
      }
    }
    MouseUp(button, shift, x, y);
    return;
  }
  // A double click takes this path too, so its release gives a second Click after DblClick.
  if (button == mbLeft) {
    if (fControlStyle & csCaptureMouse) {
      if (windowed) {
        SetCapture(windowed->Handle());
      } else if (fParent) {
        // Without a window of its own, the control has the parent's window capture the mouse and
        // is remembered as the receiver.
        gCaptureControl = this;
        SetCapture(fParent->Handle());
      }
    }
    if (fControlStyle & csClickEvents) fControlState |= csClicked;
  }
  if (doubled && (fControlStyle & csDoubleClicks)) shift |= ssDouble;
  MouseDown(button, shift, x, y);
  if (doubled && (fControlStyle & csDoubleClicks)) DblClick();
}

void TControl::MouseDown(TMouseButtonKind aButton, TShiftState aShift, int aX, int aY) {
  OnMouseDown(this, aButton, aShift, aX, aY);
}

void TControl::MouseMove(TShiftState aShift, int aX, int aY) { OnMouseMove(this, aShift, aX, aY); }

void TControl::MouseUp(TMouseButtonKind aButton, TShiftState aShift, int aX, int aY) {
  OnMouseUp(this, aButton, aShift, aX, aY);
}

TControlActionLinkClass TControl::GetActionLinkClass() const { return MakeActionLink<TControlActionLink>; }

TBasicAction* TControl::Action() const { return fActionLink ? fActionLink->Action() : nullptr; }

void TControl::SetAction(TBasicAction* aAction) {
  if (!aAction) {
    // The old action is reached through the link, so this must come before the link is dropped.
    if (TBasicAction* old = Action()) RemoveFreeNotification(old);
    fActionLink.reset();
    return;
  }
  if (!fActionLink) {
    fActionLink = GetActionLinkClass()();
    fActionLink->AssignClient(this);
  }
  fActionLink->SetAction(aAction);
  // While loading, only settings still at their initial values are taken, so that values loaded
  // for the control itself win over the action's.
  ActionChange(aAction, (ComponentState() & csLoading) != 0);
  // Asks to be told when the action is freed; Notification then drops the link.
  aAction->FreeNotification(this);
}

void TControl::ActionChange(TObject* aSender, bool aCheckDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(aSender);
  if (!action) return;
  // With aCheckDefaults a caption already set stays, as does an Enabled or Visible that is already
  // false, true being their initial value.
  if (!aCheckDefaults || fText.empty()) SetText(action->Caption());
  if (!aCheckDefaults || fEnabled) SetEnabled(action->Enabled());
  if (!aCheckDefaults || fHint.empty()) SetHint(action->Hint());
  if (!aCheckDefaults || fVisible) SetVisible(action->Visible());
  if (!aCheckDefaults || !OnClick) OnClick = action->OnExecute;
}

void TControl::Loaded() {
  // The base class comes first, as AdjustSize does nothing while csLoading is set.
  TComponent::Loaded();
  AdjustSize();
}

void TControl::ChangeScale(int aM, int aD) {
  const RECT bounds = BoundsRect();
  const int left = SaturatedMulDiv(bounds.left, aM, aD);
  const int top = SaturatedMulDiv(bounds.top, aM, aD);
  // The size is the difference of the scaled edges, not the scaled size: two controls meeting at x
  // = 10 scale that edge to the same value, so rounding opens no gap between them.
  SetBounds(left, top, SaturatedSum(SaturatedMulDiv(bounds.right, aM, aD), -int64_t{left}),
            SaturatedSum(SaturatedMulDiv(bounds.bottom, aM, aD), -int64_t{top}));
  ScaleFont(aM, aD);
}

void TControl::ScaleFont(int aM, int aD) {
  // A control that follows its parent's font gets the scaled one from there; scaling it here as
  // well would apply the factor twice.
  if (!fParentFont) fFont.SetHeight(SaturatedMulDiv(fFont.Height(), aM, aD));
}

void TControl::Notification(TComponent* aComponent, TOperation aOperation) {
  TComponent::Notification(aComponent, aOperation);
  if (aOperation == TOperation::opRemove && aComponent == Action()) SetAction(nullptr);
}
