/*
 * Turns mouse, key, focus and dialog messages into a handful of flags, and the flags into one of
 * the cached pictures. Handlers change a flag and then call RefreshState, which has UpdatePicture
 * reselect FPicture and invalidates the window; Paint later asks for a missing picture, draws it
 * and fills what is left. FMouseDown and FSpaceDown exclude each other and both block Click, so a
 * press has to clear its flag before it clicks. SetDown holds the group rules and searches the
 * owner's components for the other buttons of the group.
 */
#include "Components/uZkPictureButton.h"

#include <cmath>

#include "Foundation/uDvCommon.h"
#include "platform/rtl/Round.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/Input.h"
#include "platform/winapi/user/MessageQueue.h"
#include "platform/winapi/user/WindowPaint.h"

TZkPictureButton::TZkPictureButton(TComponent* aOwner) : TCustomControl(aOwner) {
  // MouseDown takes the capture itself, so the platform's automatic capture is switched off.
  // Without csDoubleClicks the second press of a quick pair arrives as an ordinary press.
  SetControlStyle((ControlStyle() | csReplicatable) & ~(csCaptureMouse | csDoubleClicks));
  for (auto& picture : FPictures) {
    picture = std::make_unique<TPicture>();
    picture->OnChange = TNotifyEvent(this, &TZkPictureButton::PictureChanged);
  }
  // Only the enabled flag is set, which gives entry 1. FPicture is dereferenced without a null
  // check, so it has to point at an entry before the first resize or paint.
  FPicture = FPictures[StateIndex(false, false, false, false, false, true)].get();
  SetBounds(Left(), Top(), 105, 105);
}

TZkPictureButton::~TZkPictureButton() {
  FPicture = nullptr;
  for (auto& picture : FPictures) FreeObjectAndNil(picture);
}

int TZkPictureButton::StateIndex(bool aDown, bool aPressed, bool aHover, bool aFocus, bool aActive, bool aEnable) {
  // One bit for each flag: down, pressed, hovered and enabled give 32 + 16 + 8 + 1 = 57, and all
  // six give 63, the last entry.
  return aDown * 32 + aPressed * 16 + aHover * 8 + aFocus * 4 + aActive * 2 + aEnable;
}

TPicture* TZkPictureButton::Pictures(bool aDown, bool aPressed, bool aHover, bool aFocus, bool aActive,
                                     bool aEnable) const {
  return FPictures[StateIndex(aDown, aPressed, aHover, aFocus, aActive, aEnable)].get();
}

void TZkPictureButton::SetPictures(bool aDown, bool aPressed, bool aHover, bool aFocus, bool aActive, bool aEnable,
                                   const TPicture* aPicture) {
  Pictures(aDown, aPressed, aHover, aFocus, aActive, aEnable)->Assign(aPicture);
}

void TZkPictureButton::ClearAllPictures() {
  // The TPicture objects stay and only their graphics go, so FPicture remains valid.
  for (auto& picture : FPictures) picture->SetGraphic(nullptr);
}

void TZkPictureButton::Dispatch(TMessage& aMessage) {
  static constexpr TMessageHandler<TZkPictureButton> kHandlers[] = {
      {WM_SETFOCUS, &TZkPictureButton::RefreshAfter},
      {WM_KILLFOCUS, &TZkPictureButton::RefreshAfter},
      {WM_SIZE, &TZkPictureButton::RefreshAfter},
      {WM_ERASEBKGND, &TZkPictureButton::WMEraseBkgnd},
      {WM_MOUSELEAVE, &TZkPictureButton::WMMouseLeave},
      {CM_ENABLEDCHANGED, &TZkPictureButton::CMEnabledChanged},
      {CM_DIALOGCHAR, &TZkPictureButton::CMDialogChar},
      {CM_DIALOGKEY, &TZkPictureButton::CMDialogKey},
      {CM_FOCUSCHANGED, &TZkPictureButton::CMFocusChanged},
  };
  DispatchWith<TCustomControl>(*this, kHandlers, aMessage);
}

// Pictures

void TZkPictureButton::GetPictureState(bool& aDown, bool& aPressed, bool& aHover, bool& aFocus, bool& aActive,
                                       bool& aEnable) const {
  // A press held by the mouse looks down only while the pointer is over the button. Dragged off, a
  // raised, enabled button that is neither focused nor active has down 0 and pressed 1, which is
  // entry 17.
  aDown = FDown || (FMouseDown && FMouseIn) || FSpaceDown;
  aPressed = FMouseDown || FSpaceDown;
  aHover = FMouseIn;
  aFocus = Focused();
  aActive = fActive;
  aEnable = Enabled();
}

HRGN TZkPictureButton::CreatePictureRegion(bool, bool, bool, bool, bool, bool) { return nullptr; }

void TZkPictureButton::UpdatePicture() {
  bool down, pressed, hover, focus, active, enable;
  GetPictureState(down, pressed, hover, focus, active, enable);
  FPicture = Pictures(down, pressed, hover, focus, active, enable);
  // An empty picture leaves the bounds alone, or the button would collapse before its picture was
  // supplied.
  if (AutoSize() && FPicture->Width() > 0 && FPicture->Height() > 0)
    SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
  if (theUseWindowRegion && HandleAllocated()) {
    const HRGN region = CreatePictureRegion(down, pressed, hover, focus, active, enable);
    // After a successful call the system owns the region, so it must not be deleted here;
    // theCurrentRegion only records that one was set. A null region gives the window back its full
    // rectangle.
    SetWindowRgn(Handle(), region, TRUE);
    theCurrentRegion = region;
  }
}

void TZkPictureButton::RefreshState() {
  UpdatePicture();
  if (HandleAllocated()) InvalidateRect(Handle(), nullptr, FALSE);
}

void TZkPictureButton::NeedPicture() {
  if (!FPicture->Empty() || !OnNeedPicture) return;
  bool down, pressed, hover, focus, active, enable;
  GetPictureState(down, pressed, hover, focus, active, enable);
  // The handler's changes to the picture would otherwise come back through PictureChanged and
  // invalidate the window in the middle of its painting. The lock comes off on an exception too,
  // since later changes would be ignored while it holds.
  FPictureLocked = true;
  try {
    OnNeedPicture(this, FPicture, down, pressed, hover, focus, active, enable);
  } catch (...) {
    FPictureLocked = false;
    throw;
  }
  FPictureLocked = false;
}

void TZkPictureButton::PictureChanged(TObject* aSender) {
  if ((ComponentState() & csDestroying) || aSender != FPicture || FPictureLocked) return;
  if (AutoSize()) AdjustSize();
  Invalidate();
}

void TZkPictureButton::AdjustSize() {
  if (!AutoSize() || (ComponentState() & csLoading) || FPicture->Width() <= 0 || FPicture->Height() <= 0) return;
  SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
}

void TZkPictureButton::CalcPictureRect(const TPicture* aPicture, RECT& aRect) {
  const int clientWidth = ClientWidth();
  const int clientHeight = ClientHeight();
  const int width = aPicture->Width();
  const int height = aPicture->Height();
  SIZE size{width, height};
  if (FStretch) {
    // Zero sizes leave here too, before the ratios below could divide by them.
    if (!FProportional || clientWidth == 0 || clientHeight == 0 || width == 0 || height == 0) {
      aRect = ClientRect();
      return;
    }
    // The side that fills up first sets the scale. In a client area of 100 × 50, a 200 × 50
    // picture has 0.5 >= 0.25 and becomes 100 × 25; a 50 × 100 picture has 0.5 < 2 and becomes 25
    // × 50.
    if (static_cast<long double>(clientHeight) / clientWidth >= static_cast<long double>(height) / width)
      size = SIZE{clientWidth, static_cast<LONG>(*Round(static_cast<long double>(clientWidth) * height / width))};
    else
      size = SIZE{static_cast<LONG>(*Round(static_cast<long double>(clientHeight) * width / height)), clientHeight};
  }
  const POINT origin = FCenter ? POINT{(Width() - size.cx) / 2, (Height() - size.cy) / 2} : POINT{0, 0};
  aRect = RECT{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
}

void TZkPictureButton::Paint() {
  if ((ComponentState() & (csLoading | csDestroying)) || !HandleAllocated()) return;
  TCanvas& canvas = Canvas();
  if ((ComponentState() & csDesigning) && !OnNeedPicture) {
    canvas.Pen().SetStyle(psDash);
    canvas.Brush().SetStyle(bsClear);
    canvas.Rectangle(RECT{0, 0, Width(), Height()});
  }
  NeedPicture();
  RECT picture;
  CalcPictureRect(FPicture, picture);
  canvas.StretchDraw(picture, FPicture->Graphic());
  // Around the picture, the button's colour; a picture drawn over all of it leaves nothing to fill.
  const RECT client = ClientRect();
  RECT covered;
  if (!FPicture->Empty() && IntersectRect(&covered, &picture, &client) && EqualRect(&covered, &client)) return;
  // The brush changes before the DC's state is saved, which would hold on to the replaced one.
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  // The picture's rectangle is clipped out so that the fill does not paint over it; the saved
  // state brings the old clipping back.
  const int saved = SaveDC(canvas.Handle());
  ExcludeClipRect(canvas.Handle(), picture.left, picture.top, picture.right, picture.bottom);
  canvas.FillRect(client);
  RestoreDC(canvas.Handle(), saved);
}

// Window and mouse

void TZkPictureButton::TrackMouse(DWORD aFlags) {
  // The system drops a leave request once it has sent WM_MOUSELEAVE, so the next move has to ask
  // again; FMouseTracking remembers whether MouseMove has a request running.
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), aFlags, Handle(), HOVER_DEFAULT};
  _TrackMouseEvent(&track);
}

void TZkPictureButton::CreateWnd() {
  TCustomControl::CreateWnd();
  TrackMouse(TME_HOVER | TME_LEAVE);
  fActive = fDefault;
  theCanClick = true;
}

void TZkPictureButton::ReleaseOwnCapture() {
  if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
}

void TZkPictureButton::MouseDown(TMouseButtonKind aButton, TShiftState aShift, int aX, int aY) {
  TCustomControl::MouseDown(aButton, aShift, aX, aY);
  if (aButton != mbLeft || aShift != ssLeft || FMouseDown || FSpaceDown) return;
  // Set before SetFocus, whose WM_SETFOCUS refreshes the button and should already find it
  // pressed.
  FMouseDown = true;
  SetCapture(Handle());
  if (TabStop() && !Focused()) SetFocus();
  RefreshState();
}

void TZkPictureButton::MouseMove(TShiftState aShift, int aX, int aY) {
  TCustomControl::MouseMove(aShift, aX, aY);
  if (FSpaceDown) return;
  const bool inside = Inside(aX, aY);
  // Under capture, moves outside the bounds arrive here too, so the pressed look follows the
  // pointer off the button and back. OnMouseHover fires on both crossings.
  if (inside != FMouseIn) {
    FMouseIn = inside;
    RefreshState();
    OnMouseHover(this, aShift, aX, aY);
  }
  if (!FMouseTracking) {
    TrackMouse(TME_LEAVE);
    FMouseTracking = true;
  }
}

// The caller must have cleared FMouseDown and FSpaceDown, or Click does nothing. SetDown returns
// early for a button outside a group and for one already down, so the picture is refreshed here to
// end the pressed look.
void TZkPictureButton::PressedOver() {
  const bool wasDown = FDown;
  SetDown(!(FDown && theAllowUp));
  if (FDown == wasDown) RefreshState();
  Click();
}

void TZkPictureButton::MouseUp(TMouseButtonKind aButton, TShiftState aShift, int aX, int aY) {
  TCustomControl::MouseUp(aButton, aShift, aX, aY);
  if (aButton != mbLeft || !FMouseDown || FSpaceDown) return;
  ReleaseOwnCapture();
  FMouseDown = false;
  if (Inside(aX, aY))
    PressedOver();
  else
    RefreshState();
}

void TZkPictureButton::WMMouseLeave(TMessage& aMessage) {
  TCustomControl::Dispatch(aMessage);
  if (FMouseIn) {
    FMouseIn = false;
    RefreshState();
    OnMouseLeave(this);
  }
  FMouseTracking = false;
  aMessage.Result = 1;
}

void TZkPictureButton::CMEnabledChanged(TMessage& aMessage) {
  TCustomControl::Dispatch(aMessage);
  // A disabled window gets no mouse input, so the hover state may be stale when it is enabled
  // under the pointer. Clearing both flags and sending a move makes MouseMove see an entry, fire
  // OnMouseHover and start tracking anew.
  if (Enabled() && HandleAllocated()) {
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    ::ScreenToClient(Handle(), &cursor);
    if (Inside(cursor.x, cursor.y)) {
      // A leave message still queued from before would wipe out the hover state set below.
      MSG leave;
      while (PeekMessageW(&leave, Handle(), WM_MOUSELEAVE, WM_MOUSELEAVE, PM_REMOVE)) {
      }
      FMouseIn = false;
      FMouseTracking = false;
      Perform(WM_MOUSEMOVE, 0, PointToLParam(cursor.x, cursor.y));
    }
  }
  RefreshState();
}

void TZkPictureButton::RefreshAfter(TMessage& aMessage) {
  TCustomControl::Dispatch(aMessage);
  RefreshState();
}

void TZkPictureButton::WMEraseBkgnd(TMessage& aMessage) {
  if (ComponentState() & csDesigning) return TCustomControl::Dispatch(aMessage);
  // Reports the background as erased; Paint covers the client area itself, and erasing first would
  // flicker.
  aMessage.Result = 1;
}

// Keys

void TZkPictureButton::KeyDown(WORD& aKey, TShiftState aShift) {
  TCustomControl::KeyDown(aKey, aShift);
  if (FMouseDown) return;
  if (aKey == VK_RETURN) {
    // Enter during a held space bar replaces that press; the flag has to go before PressedOver
    // clicks.
    FSpaceDown = false;
    ReleaseOwnCapture();
    PressedOver();
  } else if (aKey == VK_SPACE) {
    if (FSpaceDown) return;
    if (FDown && !FAllowAllUp) return Click();
    SetCapture(Handle());
    FSpaceDown = true;
    RefreshState();
  } else if (FSpaceDown) {
    FSpaceDown = false;
    ReleaseOwnCapture();
    RefreshState();
  }
}

void TZkPictureButton::KeyUp(WORD& aKey, TShiftState aShift) {
  TCustomControl::KeyUp(aKey, aShift);
  // Releasing any key ends the hold, but only the space bar clicks.
  if (!FSpaceDown || FMouseDown) return;
  ReleaseOwnCapture();
  FSpaceDown = false;
  if (aKey == VK_SPACE)
    PressedOver();
  else
    RefreshState();
}

void TZkPictureButton::Click() {
  if (theCanClick && !FMouseDown && !FSpaceDown) TCustomControl::Click();
}

void TZkPictureButton::CMDialogChar(TMessage& aMessage) {
  if (!IsAccel(static_cast<char16_t>(aMessage.WParam), Caption()) || !CanFocus())
    return TCustomControl::Dispatch(aMessage);
  if (FGroupIndex != 0) {
    if (!FDown)
      SetDown(true);
    else if (FAllowAllUp && theAllowUp)
      SetDown(false);
  }
  Click();
  aMessage.Result = 1;
}

void TZkPictureButton::CMDialogKey(TMessage& aMessage) {
  // Enter belongs to the active button, which need not be the default one.
  const bool ours = (aMessage.WParam == VK_RETURN && fActive) || (aMessage.WParam == VK_ESCAPE && fCancel);
  if (!ours || KeyDataToShiftState(aMessage.LParam) != 0 || !CanFocus()) return TCustomControl::Dispatch(aMessage);
  Click();
  aMessage.Result = 1;
}

void TZkPictureButton::CMFocusChanged(TMessage& aMessage) {
  const auto* focused = reinterpret_cast<TWinControl*>(aMessage.LParam);
  // A focused button takes the active role; with the focus on another kind of control, or nowhere,
  // the role goes back to the default button. A null pointer simply fails both casts.
  const bool button = dynamic_cast<const TZkPictureButton*>(focused) || dynamic_cast<const TButton*>(focused);
  const bool active = button ? focused == this : fDefault;
  if (active != fActive) {
    fActive = active;
    if (!(ComponentState() & csLoading)) RefreshState();
  }
  TCustomControl::Dispatch(aMessage);
}

// Settings and group rules

void TZkPictureButton::SetDefault(bool aDefault) {
  fDefault = aDefault;
  if (!HandleAllocated()) return;
  if (TCustomForm* form = GetParentForm(this))
    form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
}

void TZkPictureButton::SetHovered(bool aHovered) {
  if (aHovered == FMouseIn) return;
  FMouseIn = aHovered;
  RefreshState();
}

void TZkPictureButton::SetStretch(bool aStretch) { ChangeAndInvalidate(FStretch, aStretch); }

void TZkPictureButton::SetCenter(bool aCenter) { ChangeAndInvalidate(FCenter, aCenter); }

void TZkPictureButton::SetProportional(bool aProportional) { ChangeAndInvalidate(FProportional, aProportional); }

void TZkPictureButton::SetUseWindowRegion(bool aUseWindowRegion) {
  if (aUseWindowRegion == theUseWindowRegion) return;
  theUseWindowRegion = aUseWindowRegion;
  if (!theUseWindowRegion && theCurrentRegion) {
    theCurrentRegion = nullptr;
    SetWindowRgn(Handle(), nullptr, TRUE);
  } else {
    RefreshState();
  }
}

TZkPictureButton* TZkPictureButton::FindDownButton() const {
  // A group is formed by the owner, not by the parent, and the button found may be this one.
  if (FGroupIndex == 0 || !Owner()) return nullptr;
  for (int i = 0; i < Owner()->ComponentCount(); ++i) {
    auto* button = dynamic_cast<TZkPictureButton*>(Owner()->Components(i));
    if (button && button->FGroupIndex == FGroupIndex && button->FDown) return button;
  }
  return nullptr;
}

void TZkPictureButton::DoDownChanging(bool& aDown) { OnDownChanging(this, aDown); }

void TZkPictureButton::SetDown(bool aDown) {
  if (StoredWhileLoading(FDown, aDown)) return;
  if (FGroupIndex == 0 || aDown == FDown) return;
  if (aDown) {
    // The order matters. The search comes before FDown is set, or it could find this button
    // itself. FDown is set before the other is raised, because the other's SetDown goes back down
    // when it finds no down button in the group and its AllowAllUp is off.
    TZkPictureButton* other = FindDownButton();
    FDown = true;
    if (other) other->SetDown(false);
  } else {
    FDown = false;
    if (!FindDownButton() && !FAllowAllUp) FDown = true;
  }
  // The handler gets the field itself, so what it writes there stands without a further group
  // check. It is called for a refused raise as well.
  DoDownChanging(FDown);
  RefreshState();
}

void TZkPictureButton::SetAllowAllUp(bool aAllowAllUp) {
  if (StoredWhileLoading(FAllowAllUp, aAllowAllUp)) return;
  if (aAllowAllUp == FAllowAllUp) return;
  FAllowAllUp = aAllowAllUp;
  if (FGroupIndex != 0 && !FAllowAllUp && !FindDownButton()) SetDown(true);
}

void TZkPictureButton::SetGroupIndex(int aGroupIndex) {
  if (StoredWhileLoading(FGroupIndex, aGroupIndex)) return;
  if (aGroupIndex == FGroupIndex) return;
  FGroupIndex = aGroupIndex;
  if (FGroupIndex == 0) {
    FDown = false;
    RefreshState();
  } else if (!FAllowAllUp && !FindDownButton()) {
    SetDown(true);
  }
}

void TZkPictureButton::Loaded() {
  TCustomControl::Loaded();
  if (FGroupIndex != 0) {
    const bool down = FDown;
    // SetDown ignores an unchanged value, so the field is inverted first to make the rules run. A
    // stored false with no other button down and AllowAllUp off thus ends as true. The inherited
    // Loaded has to come first, as SetDown only stores while csLoading is set.
    FDown = !down;
    SetDown(down);
  }
  UpdatePicture();
}
