#include "Components/uZkWWindow.h"

#include <exception>
#include <utility>
#include <vector>

#include "Components/uZkUxTheme.h"
#include "Components/uZkWManager.h"
#include "platform/vcl/Frame3D.h"
#include "platform/winapi/user/WindowPaint.h"

namespace {

TMessage ZkWMessage(UINT aMsg, WPARAM aWParam = 0, LPARAM aLParam = 0) { return TMessage{aMsg, aWParam, aLParam, 0}; }

void Deliver(TComponent* aControl, TMessage aMessage) { aControl->Dispatch(aMessage); }

// aComponent is still among aOwner's components (a handler may have freed it meanwhile).
bool StillOwned(const TComponent* aOwner, const TComponent* aComponent) {
  for (int i = 0; i < aOwner->ComponentCount(); ++i)
    if (aOwner->Components(i) == aComponent) return true;
  return false;
}

// Runs each step in turn, all of them even when some fail; then raises the first failure.
class TFirstFailure {
 public:
  template <class F>
  void Run(F aStep) {
    try {
      aStep();
    } catch (...) {
      if (!fFailure) fFailure = std::current_exception();
    }
  }
  void Raise() const {
    if (fFailure) std::rethrow_exception(fFailure);
  }

 private:
  std::exception_ptr fFailure;
};

// Clears a flag when the scope ends, whichever way.
class TFlagScope {
 public:
  explicit TFlagScope(bool& aFlag) : fFlag(aFlag) { fFlag = true; }
  ~TFlagScope() { fFlag = false; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

 private:
  bool& fFlag;
};

// Draws a frame of aWidth pixels inside aRect and shrinks aRect by it.
void DrawBevel(TCanvas& aCanvas, RECT& aRect, TBevelCut aCut, int aWidth) {
  if (aCut == bvNone) return;
  TColor topLeft = clBtnHighlight;
  TColor bottomRight = clBtnShadow;
  if (aCut == bvLowered) std::swap(topLeft, bottomRight);
  Frame3D(aCanvas, aRect, topLeft, bottomRight, aWidth);
}

}  // namespace

TZkWCustomWindow::TZkWCustomWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  TControlStyle style = csAcceptsControls | csCaptureMouse | csClickEvents | csOpaque | csDoubleClicks | csReplicatable;
  if (uZkUxTheme::ThemesEnabled()) style &= ~csOpaque;
  SetControlStyle(style);
  SetBounds(Left(), Top(), 185, 41);
  SetCaption(u"");
  SetColor(clBtnFace);
  if (!(ComponentState() & csDesigning) || !AOwner) return;
  for (int i = 0; i < AOwner->ComponentCount(); ++i) {
    if (auto* main = dynamic_cast<TZkWMain*>(AOwner->Components(i))) {
      SetZkWMain(main);
      break;
    }
  }
}

TZkWCustomWindow::~TZkWCustomWindow() {
  if (!(ComponentState() & csDesigning))
    if (TCustomForm* form = OwnerForm(); form && form->OnKeyDown == KeyHook()) form->OnKeyDown = fOldKeyEvent;
}

bool TZkWCustomWindow::IsKeyHook(const TKeyEvent& aEvent) {
  // An event that holds FormKeyDown is bound to a window component: it equals the hook made for
  // its own object. The object is only compared, never reached.
  auto* window = static_cast<TZkWCustomWindow*>(const_cast<void*>(aEvent.Object()));
  return aEvent && aEvent == TKeyEvent(window, &TZkWCustomWindow::FormKeyDown);
}

TCustomForm* TZkWCustomWindow::OwnerForm() const { return dynamic_cast<TCustomForm*>(Owner()); }

void TZkWCustomWindow::Loaded() {
  TCustomControl::Loaded();
  if (!(ComponentState() & csDesigning)) {
    if (TCustomForm* form = OwnerForm()) {
      form->SetKeyPreview(true);
      if (!IsKeyHook(form->OnKeyDown)) {
        fOldKeyEvent = form->OnKeyDown;
        form->OnKeyDown = KeyHook();
      }
    }
  }
  if (fZkWMain || (ComponentState() & csDesigning)) {
    UpdateLanguage();
    return;
  }
  const String ownerName = Owner() ? Owner()->Name() : String();
  throw EZkWError(u"Property ZkWMain in \"" + Name() + u"\" component of the \"" + ownerName +
                  u"\" window is not assigned!");
}

void TZkWCustomWindow::SetZkWMain(TZkWMain* aValue) {
  if (aValue == fZkWMain) return;
  if (fZkWMain) fZkWMain->RemoveFreeNotification(this);
  fZkWMain = aValue;
  if (!fZkWMain) return;
  fZkWMain->FreeNotification(this);
  fZkWMain->SetUserProfile(fZkWMain->UserProfile());
}

void TZkWCustomWindow::Notification(TComponent* aComponent, TOperation aOperation) {
  TCustomControl::Notification(aComponent, aOperation);
  if (aOperation == TOperation::opRemove && aComponent == fZkWMain) fZkWMain = nullptr;
}

void TZkWCustomWindow::SetState(TZkWState aValue) {
  if (aValue == fState) return;
  if (fStateChanging) throw EZkWError(u"State is already changing!");
  {
    const TFlagScope changing(fStateChanging);
    fState = aValue;
    if (TComponent* owner = Owner())
      for (int i = 0; i < owner->ComponentCount(); ++i)
        if (IsZkWControl(owner->Components(i))) Deliver(owner->Components(i), ZkWMessage(WM_ZKW_STATECHANGED));
  }
  RebuildKeyText();
  DoStateChange();
}

void TZkWCustomWindow::FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
  TFirstFailure failure;
  if (TComponent* owner = Owner()) {
    std::vector<TControl*> receivers;
    for (int i = 0; i < owner->ComponentCount(); ++i) {
      auto* control = dynamic_cast<TControl*>(owner->Components(i));
      if (IsZkWControl(control) && control->Enabled() && control->Visible()) receivers.push_back(control);
    }
    const TMessage keyDown = ZkWMessage(WM_ZKW_KEYDOWN, Key, static_cast<uint16_t>(Shift));
    for (TControl* control : receivers)
      if (StillOwned(owner, control)) failure.Run([&] { Deliver(control, keyDown); });
  }
  if (fOldKeyEvent) failure.Run([&] { fOldKeyEvent(Sender, Key, Shift); });
  failure.Raise();
}

void TZkWCustomWindow::DoStateChange() { OnStateChange(this); }

void TZkWCustomWindow::DoKeyTextChange(const String& Text) { OnKeyTextChange(this, Text); }

void TZkWCustomWindow::UpdateLanguage() {
  if (!(ComponentState() & csLoading)) OnUpdateLanguage(this);
}

void TZkWCustomWindow::RebuildKeyText() {
  String text;
  TCustomForm* form = OwnerForm();
  if (!form)
    if (auto* control = dynamic_cast<TControl*>(Owner())) form = GetParentForm(control);
  if (form) {
    for (int i = 0; i < form->ComponentCount(); ++i)
      if (IsZkWControl(form->Components(i)))
        Deliver(form->Components(i), ZkWMessage(WM_ZKW_GETHOTKEYTEXT, 0, reinterpret_cast<LPARAM>(&text)));
  }
  DoKeyTextChange(text);
}

int TZkWCustomWindow::FrameWidth() const {
  int frame = FBorderWidth;
  if (FBevelOuter != bvNone) frame += FBevelWidth;
  if (FBevelInner != bvNone) frame += FBevelWidth;
  return frame;
}

void TZkWCustomWindow::SetBorderStyle(TBorderStyle aValue) {
  if (aValue == FBorderStyle) return;
  FBorderStyle = aValue;
  RecreateWnd();
}

void TZkWCustomWindow::AlignControls(TControl* aControl, RECT& aRect) {
  const int inset = FrameWidth();
  InflateRect(&aRect, -inset, -inset);
  TCustomControl::AlignControls(aControl, aRect);
}

void TZkWCustomWindow::CreateParams(TCreateParams& aParams) {
  TCustomControl::CreateParams(aParams);
  if (FBorderStyle == bsSingle) {
    aParams.Style |= WS_BORDER;
    if (NewStyleControls && Ctl3D()) {
      aParams.Style &= ~WS_BORDER;
      aParams.ExStyle |= WS_EX_CLIENTEDGE;
    }
  }
  aParams.ClassStyle &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TZkWCustomWindow::CreateWnd() {
  TCustomControl::CreateWnd();
  fPlacedSize = SIZE{Width(), Height()};
}

void TZkWCustomWindow::Paint() {
  RECT rect = ClientRect();
  DrawBevel(Canvas(), rect, FBevelOuter, FBevelWidth);
  DrawBevel(Canvas(), rect, FBevelInner, FBevelWidth);
  if (uZkUxTheme::ThemesEnabled()) return;
  Canvas().Brush().SetColor(Color());
  Canvas().FillRect(rect);
}

void TZkWCustomWindow::Dispatch(TMessage& aMessage) {
  static constexpr TMessageHandler<TZkWCustomWindow> kHandlers[] = {
      {WM_ZKW_HOTKEYCHANGED, &TZkWCustomWindow::WMZkWHotKeyChanged},
      {WM_ZKW_ACTIVECONTROLCHANGED, &TZkWCustomWindow::WMZkWActiveControlChanged},
      {WM_ZKW_UPDATELANGUAGE, &TZkWCustomWindow::WMZkWUpdateLanguage},
      {WM_WINDOWPOSCHANGED, &TZkWCustomWindow::WMWindowPosChanged},
      {WM_ERASEBKGND, &TZkWCustomWindow::WMEraseBkgnd},
      {WM_PRINTCLIENT, &TZkWCustomWindow::WMPrintClient},
      {CM_CTL3DCHANGED, &TZkWCustomWindow::CMCtl3DChanged},
      {CM_ISTOOLCONTROL, &TZkWCustomWindow::CMIsToolControl},
  };
  DispatchWith<TCustomControl>(*this, kHandlers, aMessage);
}

void TZkWCustomWindow::WMZkWHotKeyChanged(TMessage&) {
  if (!fStateChanging) RebuildKeyText();
}

void TZkWCustomWindow::WMZkWActiveControlChanged(TMessage&) {
  OnControlChange(this);
  RebuildKeyText();
}

void TZkWCustomWindow::WMZkWUpdateLanguage(TMessage&) { UpdateLanguage(); }

void TZkWCustomWindow::WMWindowPosChanged(TMessage& aMessage) {
  const auto* place = reinterpret_cast<const WINDOWPOS*>(aMessage.LParam);
  const SIZE before = fPlacedSize;
  if (place && !(place->flags & SWP_NOSIZE)) fPlacedSize = SIZE{place->cx, place->cy};
  if (FFullRepaint) {
    Invalidate();
  } else if (place) {
    const int frame = FrameWidth();
    if (frame > 0 && place->cx != before.cx) {
      const RECT strip{before.cx - frame - 1, 0, before.cx, before.cy};
      InvalidateRect(Handle(), &strip, TRUE);
    }
    if (frame > 0 && place->cy != before.cy) {
      const RECT strip{0, before.cy - frame - 1, before.cx, before.cy};
      InvalidateRect(Handle(), &strip, TRUE);
    }
  }
  TCustomControl::Dispatch(aMessage);
  if (!(ComponentState() & csLoading)) OnResize(this);
}

void TZkWCustomWindow::WMEraseBkgnd(TMessage& aMessage) {
  if (!uZkUxTheme::ThemesEnabled() || !Parent()) return TCustomControl::Dispatch(aMessage);
  uZkUxTheme::DrawThemeParentBackground(Handle(), reinterpret_cast<HDC>(aMessage.WParam), nullptr);
  aMessage.Result = 1;
}

void TZkWCustomWindow::WMPrintClient(TMessage& aMessage) {
  if (aMessage.Result == 1 || ((aMessage.LParam & PRF_CHECKVISIBLE) && !Visible())) {
    TCustomControl::Dispatch(aMessage);
    return;
  }
  PaintHandler(reinterpret_cast<HDC>(aMessage.WParam));
}

void TZkWCustomWindow::CMCtl3DChanged(TMessage& aMessage) {
  if (NewStyleControls && FBorderStyle == bsSingle) RecreateWnd();
  TCustomControl::Dispatch(aMessage);
}

void TZkWCustomWindow::CMIsToolControl(TMessage& aMessage) {
  if (!FLocked) aMessage.Result = 1;
}
