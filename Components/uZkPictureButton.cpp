#include "Components/uZkPictureButton.h"

#include "platform/vcl/Forms.h"
#include "platform/winapi/VirtualKeys.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/Input.h"
#include "platform/winapi/user/WindowPaint.h"

namespace {

int StateIndex(bool aDown, bool aPressed, bool aHover, bool aFocus, bool aActive, bool aEnable) {
  return aDown * 32 + aPressed * 16 + aHover * 8 + aFocus * 4 + aActive * 2 + aEnable * 1;
}

}  // namespace

TZkPictureButton::TZkPictureButton(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle((ControlStyle() | csReplicatable) & ~(csCaptureMouse | csDoubleClicks));
  for (auto& picture : FPictures) {
    picture = std::make_unique<TPicture>();
    picture->OnChange = TNotifyEvent(this, &TZkPictureButton::PictureChanged);
  }
  FPicture = FPictures[1].get();
  SetTabStop(true);
  SetBounds(0, 0, 105, 105);
}

TZkPictureButton::~TZkPictureButton() {
  FPicture = nullptr;
  for (auto& picture : FPictures) picture->OnChange = {};
}

TPicture* TZkPictureButton::Pictures(bool aDown, bool aPressed, bool aHover, bool aFocus, bool aActive,
                                     bool aEnable) const {
  return FPictures[StateIndex(aDown, aPressed, aHover, aFocus, aActive, aEnable)].get();
}

void TZkPictureButton::ClearAllPictures() {
  for (auto& picture : FPictures) picture->SetGraphic(nullptr);
}

void TZkPictureButton::SetDown(bool aValue) {
  if (aValue == FDown) return;
  FDown = aValue;
  Refresh();
}

void TZkPictureButton::SetDefault(bool aValue) {
  fDefault = aValue;
  if (!HandleAllocated()) return;
  if (TCustomForm* form = GetParentForm(this))
    form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
}

void TZkPictureButton::SetHovered(bool aValue) {
  if (aValue == FMouseIn) return;
  FMouseIn = aValue;
  Refresh();
}

void TZkPictureButton::SetUseWindowRegion(bool aValue) {
  theUseWindowRegion = aValue;
  if (!aValue && HandleAllocated()) SetWindowRgn(Handle(), nullptr, TRUE);
  Refresh();
}

void TZkPictureButton::Click() {
  if (theCanClick && !FMouseDown && !FSpaceDown) TCustomControl::Click();
}

void TZkPictureButton::GetPictureState(bool& aDown, bool& aPressed, bool& aHover, bool& aFocus, bool& aActive,
                                       bool& aEnable) {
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
  FPicture = FPictures[StateIndex(down, pressed, hover, focus, active, enable)].get();
  if (theUseWindowRegion && HandleAllocated())
    SetWindowRgn(Handle(), CreatePictureRegion(down, pressed, hover, focus, active, enable), TRUE);
}

void TZkPictureButton::Refresh() {
  UpdatePicture();
  if (HandleAllocated()) InvalidateRect(Handle(), nullptr, FALSE);
}

void TZkPictureButton::NeedPicture() {
  if (!FPicture->Empty() || !OnNeedPicture) return;
  bool down, pressed, hover, focus, active, enable;
  GetPictureState(down, pressed, hover, focus, active, enable);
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
  if (HandleAllocated()) InvalidateRect(Handle(), nullptr, FALSE);
}

void TZkPictureButton::CreateWnd() {
  TCustomControl::CreateWnd();
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, Handle(), HOVER_DEFAULT};
  _TrackMouseEvent(&track);
  fActive = fDefault;
  theCanClick = true;
  UpdatePicture();
}

void TZkPictureButton::Paint() {
  if ((ComponentState() & (csLoading | csDestroying)) || !HandleAllocated()) return;
  UpdatePicture();
  NeedPicture();
  const RECT client = ClientRect();
  Canvas().Brush().SetStyle(bsSolid);
  Canvas().Brush().SetColor(Color());
  if (FPicture->Empty())
    Canvas().FillRect(client);
  else
    Canvas().StretchDraw(RECT{0, 0, FPicture->Width(), FPicture->Height()}, FPicture->Graphic());
}

void TZkPictureButton::MouseDown(TMouseButtonKind aButton, TShiftState aShift, int aX, int aY) {
  TCustomControl::MouseDown(aButton, aShift, aX, aY);
  if (aButton != mbLeft || FSpaceDown) return;
  if (CanFocus() && !Focused()) SetFocus();
  FMouseDown = true;
  FMouseIn = true;
  SetCapture(Handle());
  Refresh();
}

void TZkPictureButton::MouseMove(TShiftState aShift, int aX, int aY) {
  TCustomControl::MouseMove(aShift, aX, aY);
  const RECT client = ClientRect();
  const bool inside = PtInRect(&client, POINT{aX, aY});
  if (inside == FMouseIn) return;
  FMouseIn = inside;
  if (inside) {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, Handle(), HOVER_DEFAULT};
    _TrackMouseEvent(&track);
  }
  Refresh();
}

void TZkPictureButton::MouseUp(TMouseButtonKind aButton, TShiftState aShift, int aX, int aY) {
  TCustomControl::MouseUp(aButton, aShift, aX, aY);
  if (aButton != mbLeft || !FMouseDown) return;
  FMouseDown = false;
  ReleaseCapture();
  Refresh();
  if (FMouseIn) Click();
}

void TZkPictureButton::KeyDown(WORD& aKey, TShiftState aShift) {
  TCustomControl::KeyDown(aKey, aShift);
  if (aKey != VK_SPACE || FMouseDown || FSpaceDown) return;
  FSpaceDown = true;
  Refresh();
}

void TZkPictureButton::KeyUp(WORD& aKey, TShiftState aShift) {
  TCustomControl::KeyUp(aKey, aShift);
  if (!FSpaceDown) return;
  FSpaceDown = false;
  Refresh();
  if (aKey == VK_SPACE) Click();
}

void TZkPictureButton::Dispatch(TMessage& aMessage) {
  using T = TZkPictureButton;
  static constexpr TMessageHandler<T> kHandlers[] = {
      {CM_DIALOGKEY, &T::CMDialogKey},         {CM_FOCUSCHANGED, &T::CMFocusChanged},
      {CM_ENABLEDCHANGED, &T::CMEnabledChanged}, {WM_SETFOCUS, &T::WMFocus},
      {WM_KILLFOCUS, &T::WMFocus},             {WM_MOUSELEAVE, &T::WMMouseLeave},
      {WM_ERASEBKGND, &T::WMEraseBkgnd},
  };
  DispatchWith<TCustomControl>(*this, kHandlers, aMessage);
}

void TZkPictureButton::CMDialogKey(TMessage& aMessage) {
  const bool ours = (aMessage.WParam == VK_RETURN && fActive) || (aMessage.WParam == VK_ESCAPE && fCancel);
  if (ours && KeyDataToShiftState(aMessage.LParam) == 0 && CanFocus()) {
    Click();
    aMessage.Result = 1;
    return;
  }
  TCustomControl::Dispatch(aMessage);
}

void TZkPictureButton::CMFocusChanged(TMessage& aMessage) {
  const auto* focused = reinterpret_cast<TWinControl*>(aMessage.LParam);
  const bool active = dynamic_cast<const TZkPictureButton*>(focused) ? focused == this : fDefault;
  if (active != fActive) {
    fActive = active;
    Refresh();
  }
  TCustomControl::Dispatch(aMessage);
}

void TZkPictureButton::CMEnabledChanged(TMessage& aMessage) {
  TCustomControl::Dispatch(aMessage);
  Refresh();
}

void TZkPictureButton::WMFocus(TMessage& aMessage) {
  TCustomControl::Dispatch(aMessage);
  if (aMessage.Msg == WM_KILLFOCUS && FSpaceDown) FSpaceDown = false;
  Refresh();
}

void TZkPictureButton::WMMouseLeave(TMessage& aMessage) {
  TCustomControl::Dispatch(aMessage);
  if (FMouseIn && !FMouseDown) SetHovered(false);
}
