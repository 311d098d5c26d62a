#include "platform/vcl/CustomForm.h"

#include <vector>

#include "platform/vcl/Application.h"
#include "platform/vcl/Screen.h"
#include "platform/winapi/core/MulDiv.h"
#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/user/Foreground.h"

namespace {

// The enabled, visible top-level windows of the thread but aWnd, disabled while a form is modal.
class TDisabledWindows {
 public:
  explicit TDisabledWindows(HWND aWnd) : fKeep(aWnd) { EnumWindows(&Disable, reinterpret_cast<LPARAM>(this)); }
  ~TDisabledWindows() {
    for (HWND wnd : fWindows) EnableWindow(wnd, TRUE);
  }
  TDisabledWindows(const TDisabledWindows&) = delete;
  TDisabledWindows& operator=(const TDisabledWindows&) = delete;

 private:
  static BOOL Disable(HWND aWnd, LPARAM aLParam) {
    auto* self = reinterpret_cast<TDisabledWindows*>(aLParam);
    if (aWnd != self->fKeep && IsWindowVisible(aWnd) && IsWindowEnabled(aWnd) &&
        GetWindowThreadProcessId(aWnd, nullptr) == GetWindowThreadProcessId(self->fKeep, nullptr)) {
      EnableWindow(aWnd, FALSE);
      self->fWindows.push_back(aWnd);
    }
    return TRUE;
  }

  HWND fKeep;
  std::vector<HWND> fWindows;
};

}  // namespace

TCustomForm::TCustomForm(TComponent* aOwner) : TWinControl(aOwner) {
  SetControlStyle(ControlStyle() | csAcceptsControls);
  SetVisible(false);
  SetParentColor(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  SetBounds(0, 0, 320, 240);
  if (Screen) {
    Screen->fForms.push_back(this);
    fPixelsPerInch = Screen->PixelsPerInch();
  }
}

TCustomForm::~TCustomForm() {
  if (Screen) std::erase(Screen->fForms, this);
}

TWindowState TCustomForm::WindowState() {
  if (!HandleAllocated()) return fWindowState;
  if (IsIconic(Handle())) return wsMinimized;
  return IsZoomed(Handle()) ? wsMaximized : wsNormal;
}

void TCustomForm::SetWindowState(TWindowState aWindowState) {
  if (aWindowState > wsMaximized) return;
  fWindowState = aWindowState;
  if (!HandleAllocated()) return;
  const int show[] = {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
  ShowWindow(Handle(), show[aWindowState]);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle aBorderStyle) {
  if (aBorderStyle == fBorderStyle) return;
  fBorderStyle = aBorderStyle;
  if (!Parent()) RecreateWnd();
}

void TCustomForm::CreateParams(TCreateParams& aParams) {
  TWinControl::CreateParams(aParams);
  if (Parent() || ParentWindow()) return;
  aParams.Style |= WS_CLIPCHILDREN;
  switch (fBorderStyle) {
    case bsNone: aParams.Style |= WS_POPUP; break;
    case bsSingle: case bsToolWindow: aParams.Style |= WS_CAPTION | WS_SYSMENU | WS_BORDER; break;
    case bsDialog:
      aParams.Style |= WS_CAPTION | WS_SYSMENU | WS_DLGFRAME;
      aParams.ExStyle |= WS_EX_DLGMODALFRAME;
      break;
    case bsSizeable: case bsSizeToolWin: aParams.Style |= WS_OVERLAPPEDWINDOW; break;
  }
  if (fBorderStyle == bsToolWindow || fBorderStyle == bsSizeToolWin) aParams.ExStyle |= WS_EX_TOOLWINDOW;
  if (Application && IsWindow(Application->Handle())) aParams.WndParent = Application->Handle();
}

void TCustomForm::Loaded() {
  TWinControl::Loaded();
  ScaleToMonitor();
}

void TCustomForm::ChangeScale(int aM, int aD) {
  ScaleControls(aM, aD);
  ScaleFont(aM, aD);
  SetClientSize(SaturatedMulDiv(ClientWidth(), aM, aD), SaturatedMulDiv(ClientHeight(), aM, aD));
}

void TCustomForm::ScaleToMonitor() {
  if (!Screen || Parent() || fPixelsPerInch <= 0) return;
  const TMonitor monitor = HandleAllocated() ? Screen->MonitorFromWindow(Handle()) : Screen->MonitorFromRect(BoundsRect());
  const int ppi = monitor.PixelsPerInch();
  if (ppi == fPixelsPerInch) return;
  ChangeScale(ppi, fPixelsPerInch);
  fPixelsPerInch = ppi;
}

void TCustomForm::SetActiveControl(TWinControl* aControl) {
  if (aControl && aControl != this && (!aControl->CanFocus() || GetParentForm(aControl) != this))
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  fActiveControl = aControl == this ? nullptr : aControl;
  if (Visible() && HandleAllocated()) ::SetFocus(aControl ? aControl->Handle() : Handle());
}

bool TCustomForm::SetFocusedControl(TWinControl* aControl) {
  TWinControl* previous = fFocusedControl;
  fFocusedControl = aControl;
  if (aControl != this) fActiveControl = aControl;
  Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(aControl));
  if (Screen) {
    Screen->SetActiveForm(this);
    Screen->SetActiveControl(aControl);
  }
  if (previous != aControl) {
    if (previous) previous->DoExit();
    if (aControl) aControl->DoEnter();
  }
  return true;
}

void TCustomForm::ControlRemoved(const TControl* aControl) {
  if (fActiveControl == aControl) fActiveControl = nullptr;
  if (fFocusedControl == aControl) fFocusedControl = nullptr;
}

void TCustomForm::Show() {
  DoShow();
  HandleNeeded();
  ScaleToMonitor();
  SetVisible(true);
  const int show[] = {SW_SHOW, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
  ShowWindow(Handle(), show[fWindowState]);
  SetActiveWindow(Handle());
  if (!fActiveControl) fActiveControl = FindNextControl(nullptr, true, true);
  ::SetFocus(fActiveControl ? fActiveControl->Handle() : Handle());
}

TModalResult TCustomForm::ShowModal() {
  if (Visible() || fModal) throw EInvalidOperation("Cannot make a visible window modal");
  fModal = true;
  fModalResult = mrNone;
  const auto leave = [this] {
    fModal = false;
    SetVisible(false);
  };
  try {
    HandleNeeded();
    const TDisabledWindows disabled(Handle());
    Show();
    do {
      Application->HandleMessage();
      if (Application->Terminated()) fModalResult = mrCancel;
      if (fModalResult != mrNone) CloseModal();
    } while (fModalResult == mrNone);
  } catch (...) {
    leave();
    throw;
  }
  leave();
  return fModalResult;
}

void TCustomForm::CloseModal() {
  try {
    TCloseAction action = caNone;
    if (CloseQuery()) {
      action = caHide;
      DoClose(action);
    }
    if (action == caNone) fModalResult = mrNone;
  } catch (...) {
    fModalResult = mrNone;
    Application->HandleException(this);
  }
}

void TCustomForm::Close() {
  if (fModal) {
    fModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caHide) SetVisible(false);
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Dispatch(TMessage& aMessage) {
  static constexpr TMessageHandler<TCustomForm> kHandlers[] = {
      {WM_CLOSE, &TCustomForm::WMClose},
      {WM_ACTIVATE, &TCustomForm::WMActivate},
      {WM_SETFOCUS, &TCustomForm::WMSetFocus},
      {CM_DIALOGKEY, &TCustomForm::CMDialogKey},
  };
  DispatchWith<TWinControl>(*this, kHandlers, aMessage);
}

void TCustomForm::WMClose(TMessage&) { Close(); }

void TCustomForm::WMActivate(TMessage& aMessage) {
  TWinControl::Dispatch(aMessage);
  if (LOWORD(aMessage.WParam) == WA_INACTIVE) return;
  if (Screen) Screen->SetActiveForm(this);
  if (fActiveControl && fActiveControl->CanFocus()) ::SetFocus(fActiveControl->Handle());
}

void TCustomForm::WMSetFocus(TMessage& aMessage) {
  if (fActiveControl && fActiveControl->CanFocus()) {
    ::SetFocus(fActiveControl->Handle());
    return;
  }
  TWinControl::Dispatch(aMessage);
}

// Tab (Shift: backwards) moves the focus in tab order, an arrow among the active control's
// siblings; neither with Alt, Tab not with Ctrl. Other keys go to the controls.
void TCustomForm::CMDialogKey(TMessage& aMessage) {
  const TShiftState shift = KeyDataToShiftState(aMessage.LParam);
  if (!(shift & ssAlt)) {
    switch (aMessage.WParam) {
      case VK_TAB:
        if (shift & ssCtrl) break;
        SelectNext(fActiveControl, !(shift & ssShift), true);
        aMessage.Result = 1;
        return;
      case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
        if (fActiveControl && fActiveControl->Parent()) {
          fActiveControl->Parent()->SelectNext(fActiveControl,
                                               aMessage.WParam == VK_RIGHT || aMessage.WParam == VK_DOWN, false);
          aMessage.Result = 1;
        }
        return;
      default: break;
    }
  }
  TWinControl::Dispatch(aMessage);
}
