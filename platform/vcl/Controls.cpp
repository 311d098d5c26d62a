/*
 * Runs the controls: windowless ones, which live on their parent's window, and windowed ones,
 * which have a handle of their own. A window's messages enter at ControlWndProc and pass through
 * WindowMethod and WndProc to the handler tables of Dispatch; on the way a mouse message may be
 * turned over to a windowless child, and PaintControls paints such children. Many setters store a
 * value, bring an existing window in line and then perform a CM_ message that repaints or tells
 * the children. Windows are made on demand by Handle, so much of the code works with and without
 * one.
 */
#include "platform/vcl/Controls.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <absl/cleanup/cleanup.h>

#include "platform/rtl/Lists.h"
#include "platform/vcl/Forms.h"
#include "platform/winapi/core/MulDiv.h"
#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/gdi/Regions.h"
#include "platform/winapi/user/DialogCodes.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/Input.h"
#include "platform/winapi/user/WindowPaint.h"

namespace {

// The windowless control that holds the mouse (its parent's window has the capture).
TControl* gCaptureControl = nullptr;

// The range ends before the wheel message, which is therefore handled by the window itself and not
// routed to a windowless child.
bool IsMouseMessage(UINT aMsg) { return aMsg >= WM_MOUSEMOVE && aMsg <= WM_MBUTTONDBLCLK; }

TShiftState MouseShiftState(WPARAM aKeys) {
  TShiftState shift = 0;
  if (aKeys & MK_SHIFT) shift |= ssShift;
  if (aKeys & MK_CONTROL) shift |= ssCtrl;
  if (aKeys & MK_LBUTTON) shift |= ssLeft;
  if (aKeys & MK_RBUTTON) shift |= ssRight;
  if (aKeys & MK_MBUTTON) shift |= ssMiddle;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

void InvalidateOnParent(TWinControl* aParent, const RECT& aRect, bool aErase) {
  if (aParent && aParent->HandleAllocated()) InvalidateRect(aParent->Handle(), &aRect, aErase);
}

// Runs aPaint with aCanvas drawing on aDc, and lets the DC go again whatever happens.
template <class F>
void PaintOn(TCanvas& aCanvas, HDC aDc, F aPaint) {
  // The canvas only borrows the DC. The cleanup takes it off again even if aPaint throws, so no
  // handle stays behind that its owner releases.
  aCanvas.SetHandle(aDc);
  const absl::Cleanup release = [&aCanvas] { aCanvas.SetHandle(nullptr); };
  aPaint();
}

}  // namespace

TShiftState KeyDataToShiftState(LPARAM aKeyData) {
  TShiftState shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
  if (aKeyData & KF_ALTDOWN_BIT) shift |= ssAlt;
  return shift;
}

HCURSOR CursorHandle(TCursor aCursor) {
  struct TShape {
    TCursor cursor;
    LPCWSTR name;
  };
  static const TShape kShapes[] = {{crCross, IDC_CROSS},     {crIBeam, IDC_IBEAM},        {crHourGlass, IDC_WAIT},
                                   {crNo, IDC_NO},           {crAppStart, IDC_APPSTARTING}, {crHelp, IDC_HELP},
                                   {crHandPoint, IDC_HAND}};
  for (const TShape& shape : kShapes)
    if (shape.cursor == aCursor) return LoadCursorW(nullptr, shape.name);
  return LoadCursorW(nullptr, IDC_ARROW);
}

// Starts at the control itself, so a form is its own parent form. Without aTopForm the nearest
// form wins; with it only the control that has no parent counts, and the result is null if that
// isn't a form.
TCustomForm* GetParentForm(TControl* aControl, bool aTopForm) {
  for (TControl* control = aControl; control; control = control->Parent()) {
    if (!aTopForm)
      if (auto* form = dynamic_cast<TCustomForm*>(control)) return form;
    if (aTopForm && !control->Parent()) return dynamic_cast<TCustomForm*>(control);
  }
  return nullptr;
}

// TControl

TControl::TControl(TComponent* aOwner) : TComponent(aOwner) {
  // FontChanged must hear of edits made directly on the font object, as these pass no setter of
  // the control.
  fFont.OnChange = TNotifyEvent(this, &TControl::FontChanged);
}

// Cuts the ties to this object one by one: mouse capture, action link, parent and screen. In a
// destructor SetParent resolves to TControl's own version, so the window has to be gone earlier,
// in ~TWinControl.
TControl::~TControl() {
  if (gCaptureControl == this) gCaptureControl = nullptr;
  fActionLink.reset();
  if (fParent) SetParent(nullptr);
  if (Screen) Screen->ControlDestroyed(this);
}

void TControl::SetParent(TWinControl* aParent) {
  if (aParent == fParent) return;
  if (aParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (fParent) {
    InvalidateOnParent(fParent, BoundsRect(), true);
    std::erase(fParent->fControls, this);
    std::erase(fParent->fTabList, this);
    // Every form above is told, not only the nearest, while fParent still leads up from here.
    for (TControl* above = fParent; above; above = above->fParent)
      if (auto* form = dynamic_cast<TCustomForm*>(above)) form->ControlRemoved(this);
    if (fAlign != alNone) fParent->Realign();
  }
  fParent = aParent;
  if (!fParent) return;
  fParent->fControls.push_back(this);
  if (auto* windowed = dynamic_cast<TWinControl*>(this)) fParent->fTabList.push_back(windowed);
  // The parent is in place by now, which the two handlers need to read its font and colour.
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
  // The old place is invalidated before the fields change and the new one after, so both get
  // painted.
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
  if (auto* windowed = dynamic_cast<TWinControl*>(this)) windowed->HandleNeeded();  // its frame
  // The frame is the outer size less the client area, and it is kept: with width 120, client width
  // 110 and 200 asked for, the new width is 120 + (200 - 110) = 210. Without a frame the result is
  // the size asked for.
  const RECT client = ClientRect();
  SetBounds(fLeft, fTop, SaturatedSum(fWidth, int64_t{aWidth} - client.right),
            SaturatedSum(fHeight, int64_t{aHeight} - client.bottom));
}

// A windowless control shifts the point by its own place and lets the parent go on: (2, 3) in a
// control at (10, 5) is (12, 8) in the parent. The climb has to end at a window, or it throws.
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
  return POINT{SaturatedSum(aPoint.x, -int64_t{origin.x}), SaturatedSum(aPoint.y, -int64_t{origin.y})};
}

void TControl::SetAlign(TAlign aAlign) {
  if (aAlign == fAlign) return;
  fAlign = aAlign;
  if (fParent) fParent->Realign();
}

void TControl::SetAutoSize(bool aAutoSize) {
  if (aAutoSize == fAutoSize) return;
  fAutoSize = aAutoSize;
  if (fAutoSize) AdjustSize();
}

void TControl::AdjustSize() {
  if (!fAutoSize || (ComponentState() & csLoading)) return;
  int width = fWidth;
  int height = fHeight;
  if (CanAutoSize(width, height)) SetBounds(fLeft, fTop, width, height);
}

void TControl::SetVisible(bool aVisible) {
  if (aVisible == fVisible) return;
  // Set before any window work, since CreateParams reads it to decide on WS_VISIBLE.
  fVisible = aVisible;
  if (auto* windowed = dynamic_cast<TWinControl*>(this)) {
    if (windowed->HandleAllocated()) {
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
  // An equal colour still goes on while fParentColor is set, because setting a colour also ends
  // following the parent's.
  if (aColor == fColor && !fParentColor) return;
  fColor = aColor;
  fParentColor = false;
  PerformAndNotifyControls(CM_COLORCHANGED, CM_PARENTCOLORCHANGED);
}

void TControl::SetParentColor(bool aParentColor) {
  if (aParentColor == fParentColor) return;
  fParentColor = aParentColor;
  if (fParentColor) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::SetParentFont(bool aParentFont) {
  if (aParentFont == fParentFont) return;
  fParentFont = aParentFont;
  if (fParentFont) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::FontChanged(TObject*) {
  // A change made while CMParentFontChanged copies the parent's font is not the control's own, so
  // it goes on following; any other change ends that.
  if (!fTakingParentFont) fParentFont = false;
  PerformAndNotifyControls(CM_FONTCHANGED, CM_PARENTFONTCHANGED);
}

void TControl::CMParentFontChanged(TMessage&) {
  if (!fParentFont || !fParent) return;
  fTakingParentFont = true;
  const absl::Cleanup taken = [this] { fTakingParentFont = false; };
  fFont.Assign(&fParent->Font());
}

void TControl::CMParentColorChanged(TMessage&) {
  // An equal colour stops the spread down the tree here. fColor is written directly, since
  // SetColor would clear fParentColor.
  if (!fParentColor || !fParent || fColor == fParent->fColor) return;
  fColor = fParent->fColor;
  PerformAndNotifyControls(CM_COLORCHANGED, CM_PARENTCOLORCHANGED);
}

// The control comes first, then its children with the other message. A child that follows the
// parent comes back here for its own children, so a change runs down until a control has its own
// setting.
void TControl::PerformAndNotifyControls(UINT aMsg, UINT aChildMsg) {
  Perform(aMsg, 0, 0);
  if (auto* windowed = dynamic_cast<TWinControl*>(this)) windowed->NotifyControls(aChildMsg);
}

void TControl::CMRepaint(TMessage&) { Invalidate(); }

// Invalidate does nothing for a hidden control, so the parent's area is invalidated directly; that
// clears away a control just hidden.
void TControl::CMVisibleChanged(TMessage&) { InvalidateOnParent(fParent, BoundsRect(), true); }

void TControl::Invalidate() {
  if (fVisible) InvalidateOnParent(fParent, BoundsRect(), !(fControlStyle & csOpaque));
}

void TControl::Update() {
  if (fParent) fParent->Update();
}

void TControl::Click() {
  // A handler of the control's own takes the click. If it equals the action's OnExecute, or there
  // is none, the click goes through the action link instead.
  TBasicAction* action = Action();
  if (OnClick && (!action || !(OnClick == action->OnExecute))) OnClick(this);
  else if (fActionLink) fActionLink->Execute();
}

// A left press may take the capture (csCaptureMouse) and set csClicked (csClickEvents). The
// release gives the capture back and makes a click only if it lands in the client area: pressing
// inside, dragging out and letting go ends in MouseUp without Click.
void TControl::MouseMessage(TMessage& aMessage) {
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
      if (gCaptureControl == this || (windowed && GetCapture() == windowed->fHandle)) {
        gCaptureControl = nullptr;
        ReleaseCapture();
      }
      if (fControlState & csClicked) {
        fControlState &= ~csClicked;
        const RECT client = ClientRect();
        if (PtInRect(&client, POINT{x, y})) Click();
      }
    }
    MouseUp(button, shift, x, y);
    return;
  }
  if (button == mbLeft) {
    if (fControlStyle & csCaptureMouse) {
      if (windowed) {
        SetCapture(windowed->Handle());
      } else if (fParent) {
        // The system gives the capture to windows only, so the parent's window takes it and
        // RoutedToChild finds the control again through gCaptureControl.
        gCaptureControl = this;
        SetCapture(fParent->Handle());
      }
    }
    if (fControlStyle & csClickEvents) fControlState |= csClicked;
  }
  // The second press of a double click arrives as a DBLCLK message in place of a down message, so
  // it counts as a press too: MouseDown with ssDouble, then DblClick.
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

TBasicAction* TControl::Action() const { return fActionLink ? fActionLink->Action() : nullptr; }

void TControl::SetAction(TBasicAction* aAction) {
  if (!aAction) {
    if (TBasicAction* old = Action()) RemoveFreeNotification(old);
    fActionLink.reset();
    return;
  }
  if (!fActionLink) {
    fActionLink = GetActionLinkClass()();
    fActionLink->AssignClient(this);
  }
  fActionLink->SetAction(aAction);
  ActionChange(aAction, (ComponentState() & csLoading) != 0);
  // Makes the action report its own end to Notification, which then lets go of it by calling
  // SetAction with null.
  aAction->FreeNotification(this);
}

// With aCheckDefaults, as during loading, the action fills in only what still has its default: a
// control loaded with the caption "Open" keeps it, one without a caption takes the action's, and
// one loaded as disabled stays disabled.
void TControl::ActionChange(TObject* aSender, bool aCheckDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(aSender);
  if (!action) return;
  if (!aCheckDefaults || fText.empty()) SetText(action->Caption());
  if (!aCheckDefaults || fEnabled) SetEnabled(action->Enabled());
  if (!aCheckDefaults || fHint.empty()) SetHint(action->Hint());
  if (!aCheckDefaults || fVisible) SetVisible(action->Visible());
  if (!aCheckDefaults || !OnClick) OnClick = action->OnExecute;
}

void TControl::Loaded() {
  TComponent::Loaded();
  // Follows the base call, since AdjustSize does nothing while csLoading is set.
  AdjustSize();
}

// Scales the edges and takes the size from them, so that two controls that touch still share an
// edge after rounding. At 3/2, left 10 and right 30 become 15 and 45, and the width goes from 20
// to 30.
void TControl::ChangeScale(int aM, int aD) {
  const RECT bounds = BoundsRect();
  const int left = SaturatedMulDiv(bounds.left, aM, aD);
  const int top = SaturatedMulDiv(bounds.top, aM, aD);
  SetBounds(left, top, SaturatedSum(SaturatedMulDiv(bounds.right, aM, aD), -int64_t{left}),
            SaturatedSum(SaturatedMulDiv(bounds.bottom, aM, aD), -int64_t{top}));
  ScaleFont(aM, aD);
}

void TControl::ScaleFont(int aM, int aD) {
  // A font that follows the parent's is left to the parent: scaling it here would count as the
  // control's own change and end the following.
  if (!fParentFont) fFont.SetHeight(SaturatedMulDiv(fFont.Height(), aM, aD));
}

void TControl::Notification(TComponent* aComponent, TOperation aOperation) {
  TComponent::Notification(aComponent, aOperation);
  if (aOperation == TOperation::opRemove && aComponent == Action()) SetAction(nullptr);
}

// TWinControl

TWinControl::TWinControl(TComponent* aOwner) : TControl(aOwner) {}

// The window goes first, while the object is still a TWinControl and can handle the last messages.
// Deleting a child makes its destructor take it out of fControls, which is what ends the loop.
TWinControl::~TWinControl() {
  DestroyHandle();
  while (!fControls.empty()) delete fControls.back();
}

// Finds the control through the window's user data. WindowMethod sets that to null at
// WM_NCDESTROY, and a message after that gets the default procedure.
LRESULT TWinControl::ControlWndProc(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
  auto* control = reinterpret_cast<TWinControl*>(GetWindowLongPtrW(aWnd, GWLP_USERDATA));
  if (!control) return DefWindowProcW(aWnd, aMsg, aWParam, aLParam);
  TMessage message{aMsg, aWParam, aLParam, 0};
  control->WindowMethod(message);
  return message.Result;
}

// Exceptions end here, as they must not pass through the system's code that called the window
// procedure.
void TWinControl::WindowMethod(TMessage& aMessage) {
  try {
    WndProc(aMessage);
  } catch (...) {
    if (Application) Application->HandleException(this);
  }
  // The last message of a window. Clearing the handle here covers every way it can go, be it
  // DestroyHandle or the end of its parent window.
  if (aMessage.Msg == WM_NCDESTROY) {
    SetWindowLongPtrW(fHandle, GWLP_USERDATA, 0);
    fHandle = nullptr;
  }
}

HWND TWinControl::Handle() {
  // The parent's window, when it is made, makes this one too.
  if (!fHandle && Parent()) Parent()->HandleNeeded();
  if (!fHandle) {
    fControlState |= csCreating;
    const absl::Cleanup created = [this] { fControlState &= ~csCreating; };
    CreateWnd();
  }
  return fHandle;
}

void TWinControl::CreateParams(TCreateParams& aParams) {
  aParams.Caption = Text();
  aParams.Style = Parent() || fParentWindow ? WS_CHILD | WS_CLIPSIBLINGS : 0;
  if (fControlStyle & csAcceptsControls) aParams.Style |= WS_CLIPCHILDREN;
  if (Visible()) aParams.Style |= WS_VISIBLE;
  if (!TControl::Enabled()) aParams.Style |= WS_DISABLED;
  if (fTabStop) aParams.Style |= WS_TABSTOP;
  aParams.ExStyle = 0;
  aParams.X = Left();
  aParams.Y = Top();
  aParams.Width = Width();
  aParams.Height = Height();
  aParams.WndParent = Parent() ? Parent()->Handle() : fParentWindow;
  // Without CS_DBLCLKS the system sends plain presses and no DBLCLK message.
  aParams.ClassStyle = CS_HREDRAW | CS_VREDRAW | ((fControlStyle & csDoubleClicks) ? CS_DBLCLKS : 0);
  aParams.WinClassName = ClassName();
}

void TWinControl::CreateWnd() {
  TCreateParams params{};
  CreateParams(params);
  // Every binary registers its classes with the API's default procedure and then gives each
  // window its own, so that a class never points into another binary.
  WNDCLASSW cls{};
  cls.style = params.ClassStyle;
  cls.lpfnWndProc = DefWindowProcW;
  cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  cls.lpszClassName = params.WinClassName.c_str();
  // For a second window of the same class this call fails and changes nothing, and the window is
  // made from the class already there.
  RegisterClassW(&cls);
  // WS_VISIBLE is held back until the children are made and aligned. A child window is then shown
  // at the end; a top-level one stays hidden here.
  const HWND wnd = CreateWindowExW(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(),
                                   params.Style & ~WS_VISIBLE, params.X, params.Y, params.Width, params.Height,
                                   params.WndParent, nullptr, nullptr, nullptr);
  if (!wnd) throw EInvalidOperation("Error creating window handle");
  SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlWndProc));
  // Stored before the children are made: each child's CreateParams asks for its parent's Handle,
  // which would otherwise start making this window again.
  fHandle = wnd;
  for (TControl* control : fControls)
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) windowed->HandleNeeded();
  Realign();  // in the client area that the frame leaves
  if ((params.Style & WS_VISIBLE) && (params.Style & WS_CHILD)) ShowWindow(wnd, SW_SHOWNA);
}

// DestroyWindow sends WM_NCDESTROY before it returns, so fHandle is null afterwards. The windows
// of child controls go with it and lose their handles the same way.
void TWinControl::DestroyHandle() {
  if (fHandle) DestroyWindow(fHandle);
}

void TWinControl::SetParentWindow(HWND aParentWindow) {
  if (aParentWindow == fParentWindow) return;
  DestroyHandle();
  fParentWindow = aParentWindow;
}

void TWinControl::RecreateWnd() {
  if (!fHandle) return;
  DestroyHandle();
  HandleNeeded();
}

TControl* TWinControl::Controls(int aIndex) const {
  if (aIndex < 0 || aIndex >= ControlCount()) throw EListError::IndexOutOfBounds(aIndex);
  return fControls[aIndex];
}

// Searches from the back, as PaintControls paints from the front and the last one painted lies on
// top. Windowed children get their mouse messages from the system directly, and disabled ones let
// the point through to what is below.
TControl* TWinControl::ControlAtPos(POINT aPoint) const {
  for (auto it = fControls.rbegin(); it != fControls.rend(); ++it) {
    TControl* control = *it;
    if (dynamic_cast<TWinControl*>(control) || !control->Visible() || !control->Enabled()) continue;
    const RECT bounds = control->BoundsRect();
    if (PtInRect(&bounds, aPoint)) return control;
  }
  return nullptr;
}

void TWinControl::SetParent(TWinControl* aParent) {
  // The window sits in the old parent's window, so it is destroyed before the move. It is left
  // alone when aParent is this control, because TControl::SetParent then throws.
  if (aParent != Parent() && aParent != this) DestroyHandle();
  TControl::SetParent(aParent);
  if (aParent && aParent->HandleAllocated() && Visible()) HandleNeeded();
  if (aParent && fParentCtl3D) Perform(CM_PARENTCTL3DCHANGED, 0, 0);
}

void TWinControl::SetBounds(int aLeft, int aTop, int aWidth, int aHeight) {
  const bool resized = aWidth != Width() || aHeight != Height();
  TControl::SetBounds(aLeft, aTop, aWidth, aHeight);
  if (fHandle) SetWindowPos(fHandle, nullptr, aLeft, aTop, aWidth, aHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  if (resized) Realign();
}

RECT TWinControl::ClientRect() {
  // Before there is a window its frame is unknown, so the whole size counts; CreateWnd realigns
  // once the real area exists.
  if (!fHandle) return TControl::ClientRect();
  RECT client{0, 0, 0, 0};
  GetClientRect(fHandle, &client);
  return client;
}

void TWinControl::SetCtl3D(bool aCtl3D) {
  // Cleared before the comparison, so even setting the present value ends following the parent.
  fParentCtl3D = false;
  if (aCtl3D == fCtl3D) return;
  fCtl3D = aCtl3D;
  Perform(CM_CTL3DCHANGED, 0, 0);
}

void TWinControl::SetParentCtl3D(bool aParentCtl3D) {
  if (aParentCtl3D == fParentCtl3D) return;
  fParentCtl3D = aParentCtl3D;
  if (fParentCtl3D) Perform(CM_PARENTCTL3DCHANGED, 0, 0);
}

int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->fTabList;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int aTabOrder) {
  if (!Parent()) return;
  auto& list = Parent()->fTabList;
  // Taken out first, so the place is clamped to the number of the other controls: with A, B, C and
  // A set to 9, the list is B, C, the place becomes 2 and A goes to the end.
  std::erase(list, this);
  const auto place = static_cast<size_t>(std::clamp(aTabOrder, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<ptrdiff_t>(place), this);
}

// Depth first: a control is followed at once by what it contains, so tabbing goes through a
// container before its next sibling.
std::vector<TWinControl*> TWinControl::TabOrderList() const {
  std::vector<TWinControl*> list;
  for (TWinControl* control : fTabList) {
    list.push_back(control);
    const std::vector<TWinControl*> inner = control->TabOrderList();
    list.insert(list.end(), inner.begin(), inner.end());
  }
  return list;
}

// Goes round the list at most once and tries aCurrent itself last. If aCurrent isn't in the list,
// the search starts at the first or the last control, by direction.
TWinControl* TWinControl::FindNextControl(TWinControl* aCurrent, bool aGoForward, bool aCheckTabStop) const {
  const std::vector<TWinControl*> list = TabOrderList();
  const auto count = static_cast<ptrdiff_t>(list.size());
  if (count == 0) return nullptr;
  const auto found = std::find(list.begin(), list.end(), aCurrent);
  ptrdiff_t index = found != list.end() ? found - list.begin() : aGoForward ? -1 : count;
  for (ptrdiff_t step = 0; step < count; ++step) {
    // A remainder of a negative number is negative or 0, hence the added count: going back from 0
    // in a list of 3 gives (-1 % 3 + 3) % 3 = 2.
    index = ((aGoForward ? index + 1 : index - 1) % count + count) % count;
    TWinControl* control = list[static_cast<size_t>(index)];
    if ((!aCheckTabStop || control->fTabStop) && control->CanFocus()) return control;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* aCurrent, bool aGoForward, bool aCheckTabStop) {
  if (TWinControl* next = FindNextControl(aCurrent, aGoForward, aCheckTabStop)) next->SetFocus();
}

// Each control from this one up to its form must be visible and enabled; the form's own state
// isn't tested.
bool TWinControl::CanFocus() {
  TCustomForm* form = GetParentForm(this);
  if (!form) return false;
  for (TControl* control = this; control != form; control = control->Parent())
    if (!control->Visible() || !control->Enabled()) return false;
  return true;
}

bool TWinControl::Focused() const { return fHandle && GetFocus() == fHandle; }

void TWinControl::SetFocus() {
  if (TCustomForm* form = GetParentForm(this)) {
    form->FocusControl(this);
  } else {
    if (!Visible() || !Enabled()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    ::SetFocus(Handle());
  }
}

// Hands the same message from child to child until one leaves a Result other than 0. An index is
// used, as a handler may change the list and make iterators invalid.
void TWinControl::Broadcast(TMessage& aMessage) {
  for (size_t i = 0; i < fControls.size(); ++i) {
    fControls[i]->WndProc(aMessage);
    if (aMessage.Result != 0) return;
  }
}

// Unlike in Broadcast, each child gets a fresh message and no answer ends the round.
void TWinControl::NotifyControls(UINT aMsg) {
  for (size_t i = 0; i < fControls.size(); ++i) fControls[i]->Perform(aMsg, 0, 0);
}

// SetBounds of an aligned child calls this again, and fAligning turns such calls away. During
// loading the work is put off to Loaded.
void TWinControl::Realign() {
  if (fAligning || (ComponentState() & (csLoading | csDestroying))) return;
  fAligning = true;
  const absl::Cleanup aligned = [this] { fAligning = false; };
  RECT rect = ClientRect();
  AlignControls(nullptr, rect);
}

// Goes by top, bottom, left, right and client, cutting strips off aRect. In 100 x 80, a top
// control 20 high leaves 100 x 60; a left one 30 wide then gets 30 x 60, and a client one the
// remaining 70 x 60 at (30, 20). Client controls cut nothing, so several of them lie over one
// another.
void TWinControl::AlignControls(TControl*, RECT& aRect) {
  for (const TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* control : fControls) {
      if (control->Align() != align || !control->Visible()) continue;
      const int width = control->Width();
      const int height = control->Height();
      const SIZE room = SaturatedExtent(aRect);
      switch (align) {
        case alTop:
          control->SetBounds(aRect.left, aRect.top, room.cx, height);
          aRect.top = SaturatedSum(aRect.top, height);
          break;
        case alBottom:
          aRect.bottom = SaturatedSum(aRect.bottom, -int64_t{height});
          control->SetBounds(aRect.left, aRect.bottom, room.cx, height);
          break;
        case alLeft:
          control->SetBounds(aRect.left, aRect.top, width, room.cy);
          aRect.left = SaturatedSum(aRect.left, width);
          break;
        case alRight:
          aRect.right = SaturatedSum(aRect.right, -int64_t{width});
          control->SetBounds(aRect.right, aRect.top, width, room.cy);
          break;
        default: control->SetBounds(aRect.left, aRect.top, room.cx, room.cy); break;
      }
    }
  }
}

void TWinControl::Loaded() {
  TControl::Loaded();
  Realign();
}

void TWinControl::ChangeScale(int aM, int aD) {
  ScaleControls(aM, aD);
  TControl::ChangeScale(aM, aD);
}

void TWinControl::ScaleControls(int aM, int aD) {
  {
    // Kept true while the children scale, so that their SetBounds calls don't realign half-scaled
    // siblings. The former value comes back, in case an alignment is already under way.
    const bool aligning = std::exchange(fAligning, true);
    const absl::Cleanup scaled = [this, aligning] { fAligning = aligning; };
    for (size_t i = 0; i < fControls.size(); ++i) fControls[i]->ChangeScale(aM, aD);
  }
  Realign();
}

void TWinControl::Invalidate() {
  if (fHandle) InvalidateRect(fHandle, nullptr, !(ControlStyle() & csOpaque));
}

void TWinControl::Update() {
  if (fHandle) UpdateWindow(fHandle);
}

void TWinControl::WndProc(TMessage& aMessage) {
  if (IsMouseMessage(aMessage.Msg) && RoutedToChild(aMessage)) return;
  TControl::WndProc(aMessage);
}

bool TWinControl::RoutedToChild(TMessage& aMessage) {
  const POINT point{GET_X_LPARAM(aMessage.LParam), GET_Y_LPARAM(aMessage.LParam)};
  // A child of this window that holds the capture gets the message wherever the pointer is. If a
  // control elsewhere holds it, no child is looked up and the window handles the message itself.
  TControl* child = gCaptureControl && gCaptureControl->Parent() == this ? gCaptureControl : nullptr;
  if (!child && !gCaptureControl) child = ControlAtPos(point);
  if (!child) return false;
  // The point is made relative to the child: (50, 30) in the window is (10, 5) for a child at (40,
  // 25).
  aMessage.Result = child->Perform(aMessage.Msg, aMessage.WParam,
                                   PointToLParam(SaturatedSum(point.x, -int64_t{child->Left()}),
                                                 SaturatedSum(point.y, -int64_t{child->Top()})));
  return true;
}

void TWinControl::Dispatch(TMessage& aMessage) {
  static constexpr TMessageHandler<TWinControl> kHandlers[] = {
      {WM_PAINT, &TWinControl::WMPaint},
      {WM_PRINTCLIENT, &TWinControl::WMPrintClient},
      {WM_ERASEBKGND, &TWinControl::WMEraseBkgnd},
      {WM_WINDOWPOSCHANGED, &TWinControl::WMWindowPosChanged},
      {WM_SETFOCUS, &TWinControl::WMSetFocus},
      {WM_SETCURSOR, &TWinControl::WMSetCursor},
      {WM_CTLCOLORSTATIC, &TWinControl::WMCtlColorStatic},
      {WM_SYSCOLORCHANGE, &TWinControl::WMSysColorChange},
      {WM_KEYDOWN, &TWinControl::WMKeyDown},
      {WM_SYSKEYDOWN, &TWinControl::WMKeyDown},
      {WM_KEYUP, &TWinControl::WMKeyUp},
      {WM_SYSKEYUP, &TWinControl::WMKeyUp},
      {WM_CHAR, &TWinControl::WMChar},
      {WM_SYSCHAR, &TWinControl::WMChar},
      {CM_DIALOGKEY, &TWinControl::CMBroadcast},
      {CM_DIALOGCHAR, &TWinControl::CMBroadcast},
      {CM_FOCUSCHANGED, &TWinControl::CMBroadcast},
      {CM_SYSCOLORCHANGE, &TWinControl::CMBroadcast},
      {CM_CTL3DCHANGED, &TWinControl::CMCtl3DChanged},
      {CM_PARENTCTL3DCHANGED, &TWinControl::CMParentCtl3DChanged},
  };
  DispatchWith<TControl>(*this, kHandlers, aMessage);
}

void TWinControl::DefaultHandler(TMessage& aMessage) {
  if (fHandle) aMessage.Result = DefWindowProcW(fHandle, aMessage.Msg, aMessage.WParam, aMessage.LParam);
}

// Painting

void TWinControl::WMPaint(TMessage& aMessage) {
  // A caller that passes a DC has prepared it, so BeginPaint is skipped. Otherwise BeginPaint also
  // validates the update region, without which the system would go on sending WM_PAINT.
  if (aMessage.WParam) return PaintHandler(reinterpret_cast<HDC>(aMessage.WParam));
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(fHandle, &paint);
  const absl::Cleanup painted = [&] { EndPaint(fHandle, &paint); };
  PaintHandler(dc);
}

void TWinControl::WMPrintClient(TMessage& aMessage) { PaintHandler(reinterpret_cast<HDC>(aMessage.WParam)); }

void TWinControl::PaintHandler(HDC aDc) {
  if (!fDoubleBuffered) {
    PaintWindow(aDc);
    PaintControls(aDc);
    return;
  }
  const RECT client = ClientRect();
  const HDC memory = CreateCompatibleDC(aDc);
  // Made from aDc and not from the memory DC, whose initial bitmap is monochrome and would give
  // another monochrome one.
  const HBITMAP bitmap = CreateCompatibleBitmap(aDc, client.right, client.bottom);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  const absl::Cleanup done = [&] {
    SelectObject(memory, old);
    DeleteDrawingObject(bitmap);
    DeleteDC(memory);
  };
  // The same DC in both parameters is the mark by which WMEraseBkgnd knows the fill meant for the
  // buffer.
  Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), reinterpret_cast<LPARAM>(memory));
  PaintWindow(memory);
  PaintControls(memory);
  BitBlt(aDc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
}

void TWinControl::PaintControls(HDC aDc) {
  // Read once there is a windowless control to paint; each paint leaves the DC as it was.
  std::optional<RECT> clip;
  bool clipIsRect = false;
  POINT origin{};
  for (size_t i = 0; i < fControls.size(); ++i) {
    TControl* control = fControls[i];
    if (dynamic_cast<TWinControl*>(control) || !control->Visible()) continue;
    if (!clip) {
      // Only a clip of one rectangle is fully described by its box; any other shape has to be
      // intersected below.
      clipIsRect = GetClipBox(aDc, &clip.emplace()) == SIMPLEREGION;
      GetViewportOrgEx(aDc, &origin);
    }
    const RECT bounds = control->BoundsRect();
    RECT visible;
    if (!IntersectRect(&visible, &bounds, &*clip)) continue;
    const int saved = SaveDC(aDc);
    const absl::Cleanup restore = [aDc, saved] { RestoreDC(aDc, saved); };
    if (clipIsRect) {
      // The clip becomes the part of its one rectangle that the control takes, without
      // combining regions.
      const RECT device = Moved(visible, origin.x, origin.y);
      // Clip regions are in device units, so the viewport origin is added: with the origin at (10,
      // 20), the rectangle (5, 5, 25, 15) becomes (15, 25, 35, 35).
      const HRGN region = CreateRectRgnIndirect(&device);
      SelectClipRgn(aDc, region);
      DeleteObject(region);
    } else {
      IntersectClipRect(aDc, visible.left, visible.top, visible.right, visible.bottom);
    }
    OffsetViewportOrgEx(aDc, bounds.left, bounds.top, nullptr);
    control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(aDc), 0);
  }
}

void TWinControl::WMEraseBkgnd(TMessage& aMessage) {
  // Tells the system that the background is done. With double buffering this is answered without
  // drawing, because the fill happens later, in PaintHandler's bitmap.
  aMessage.Result = 1;
  if (fDoubleBuffered && aMessage.WParam != static_cast<WPARAM>(aMessage.LParam)) return;
  const HDC dc = reinterpret_cast<HDC>(aMessage.WParam);
  const RECT client = ClientRect();
  // A system colour's brush is the system's own; any other is made for the fill.
  const TColor color = Color();
  if (const HBRUSH system = color < 0 ? GetSysColorBrush(color & 0xFF) : nullptr) {
    FillRect(dc, &client, system);
    return;
  }
  const HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
  FillRect(dc, &client, brush);
  DeleteDrawingObject(brush);
}

// Place, focus, cursor and colours

void TWinControl::WMWindowPosChanged(TMessage& aMessage) {
  // Keeps the fields true to the window when something other than SetBounds moves it. The size is
  // compared before it is overwritten; where SetBounds has already stored it, the two agree and
  // the children aren't aligned again from here.
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(aMessage.LParam);
  if (pos) {
    const bool moved = !(pos->flags & SWP_NOMOVE);
    const bool sized = !(pos->flags & SWP_NOSIZE);
    const bool resized = sized && (pos->cx != Width() || pos->cy != Height());
    if (moved || sized) {
      fLeft = moved ? pos->x : fLeft;
      fTop = moved ? pos->y : fTop;
      fWidth = sized ? pos->cx : fWidth;
      fHeight = sized ? pos->cy : fHeight;
    }
    if (resized) Realign();
  }
  DefaultHandler(aMessage);
}

void TWinControl::WMSetFocus(TMessage& aMessage) {
  DefaultHandler(aMessage);
  if (TCustomForm* form = GetParentForm(this)) form->SetFocusedControl(this);
}

void TWinControl::WMSetCursor(TMessage& aMessage) {
  // A pointer set on Screen wins. Otherwise, in this window's client area, the windowless child
  // under the pointer decides, or this control if there is none or it has crDefault. If crDefault
  // is still left, the system chooses.
  TCursor cursor = Screen ? Screen->Cursor() : crDefault;
  if (cursor == crDefault && LOWORD(static_cast<uintptr_t>(aMessage.LParam)) == HTCLIENT &&
      reinterpret_cast<HWND>(aMessage.WParam) == fHandle) {
    POINT point{0, 0};
    GetCursorPos(&point);
    ::ScreenToClient(fHandle, &point);
    const TControl* child = ControlAtPos(point);
    cursor = child && child->Cursor() != crDefault ? child->Cursor() : TControl::Cursor();
  }
  if (cursor == crDefault) return DefaultHandler(aMessage);
  ::SetCursor(CursorHandle(cursor));
  aMessage.Result = 1;
}

void TWinControl::WMCtlColorStatic(TMessage& aMessage) {
  // The system asks the parent window for a static control's colours. The child with that handle
  // answers in its place; a window that isn't a child control gets the default.
  for (TControl* control : fControls) {
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (windowed && windowed->fHandle == reinterpret_cast<HWND>(aMessage.LParam)) {
      aMessage.Result = windowed->Perform(CN_CTLCOLORSTATIC, aMessage.WParam, aMessage.LParam);
      return;
    }
  }
  DefaultHandler(aMessage);
}

void TWinControl::WMSysColorChange(TMessage& aMessage) {
  Perform(CM_SYSCOLORCHANGE, 0, 0);
  DefaultHandler(aMessage);
}

void TWinControl::CMBroadcast(TMessage& aMessage) {
  // Every child has to hear of new system colours, so no answer may end the round as it does in
  // Broadcast.
  if (aMessage.Msg == CM_SYSCOLORCHANGE) NotifyControls(CM_SYSCOLORCHANGE);
  else Broadcast(aMessage);
}

void TWinControl::CMCtl3DChanged(TMessage&) { NotifyControls(CM_PARENTCTL3DCHANGED); }

void TWinControl::CMParentCtl3DChanged(TMessage&) {
  if (!fParentCtl3D || !Parent() || Parent()->fCtl3D == fCtl3D) return;
  fCtl3D = Parent()->fCtl3D;
  Perform(CM_CTL3DCHANGED, 0, 0);
}

// Keys. The order in which a key that reaches the focused control's window is handled:
// 1. WM_KEYDOWN / WM_SYSKEYDOWN of Tab, an arrow, Enter or Esc goes first to the top-level form
//    as CM_DIALOGKEY (WParam the key, LParam the key data), unless the control asks for that key
//    itself (WM_GETDLGCODE: DLGC_WANTTAB, DLGC_WANTARROWS, DLGC_WANTALLKEYS); the form moves the
//    focus for Tab and the arrows, and otherwise hands it to its controls (CM_DIALOGKEY to each,
//    so that a default or cancel button takes Enter or Esc). An answer ≠ 0 uses the key up, and
//    the message loop makes no character of it.
// 2. With KeyPreview, the form's KeyDown (OnKeyDown of the form), which may set the key to 0.
// 3. The control's KeyDown (OnKeyDown); a key still set goes to the window's default handling.
// WM_CHAR goes to the form as CM_DIALOGCHAR (to its controls, for accelerators) unless the
// control wants characters (DLGC_WANTCHARS), then to the form's KeyPress with KeyPreview, then
// to the control's KeyPress; WM_SYSCHAR (a key with Alt) goes to CM_DIALOGCHAR only.
// WM_KEYUP / WM_SYSKEYUP: the form's KeyUp with KeyPreview, then the control's KeyUp.

void TWinControl::WMKeyDown(TMessage& aMessage) {
  if (DialogKey(aMessage)) {
    aMessage.Result = 1;
    return;
  }
  if (DoKey(aMessage, &TWinControl::KeyDown)) DefaultHandler(aMessage);
}

bool TWinControl::DialogKey(TMessage& aMessage) {
  LRESULT wanted = 0;
  switch (aMessage.WParam) {
    case VK_TAB: wanted = DLGC_WANTTAB; break;
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: wanted = DLGC_WANTARROWS; break;
    case VK_RETURN: case VK_ESCAPE: wanted = DLGC_WANTALLKEYS; break;
    default: return false;
  }
  // DLGC_WANTALLKEYS counts beside the key's own flag: for Tab, a control that answers with either
  // it or DLGC_WANTTAB keeps the key.
  if (Perform(WM_GETDLGCODE, aMessage.WParam, 0) & (wanted | DLGC_WANTALLKEYS)) return false;
  TCustomForm* form = GetParentForm(this);
  return form && form->Perform(CM_DIALOGKEY, aMessage.WParam, aMessage.LParam) != 0;
}

// Serves KeyDown and KeyUp through the method pointer. The key goes by reference, so a handler can
// change it or use it up with 0; true means that the default handling should still run.
bool TWinControl::DoKey(TMessage& aMessage, void (TWinControl::*aKeyMethod)(WORD&, TShiftState)) {
  auto key = static_cast<WORD>(aMessage.WParam);
  const TShiftState shift = KeyDataToShiftState(aMessage.LParam);
  TWinControl* form = GetParentForm(this);
  if (form && form != this && static_cast<TCustomForm*>(form)->KeyPreview()) {
    (form->*aKeyMethod)(key, shift);
    if (key == 0) return false;
  }
  (this->*aKeyMethod)(key, shift);
  // DefaultHandler reads the message, so a key changed by a handler has to be written back.
  aMessage.WParam = key;
  return key != 0;
}

void TWinControl::WMKeyUp(TMessage& aMessage) {
  if (DoKey(aMessage, &TWinControl::KeyUp)) DefaultHandler(aMessage);
}

void TWinControl::WMChar(TMessage& aMessage) {
  const bool system = aMessage.Msg == WM_SYSCHAR;
  if (system || !(Perform(WM_GETDLGCODE, aMessage.WParam, 0) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS))) {
    TCustomForm* form = GetParentForm(this);
    if (form && form->Perform(CM_DIALOGCHAR, aMessage.WParam, aMessage.LParam) != 0) return;
  }
  // A character typed with Alt skips KeyPress and goes to the default handling, which looks for a
  // menu.
  if (system || DoKeyPress(aMessage)) DefaultHandler(aMessage);
}

bool TWinControl::DoKeyPress(TMessage& aMessage) {
  auto key = static_cast<char16_t>(aMessage.WParam);
  TWinControl* form = GetParentForm(this);
  if (form && form != this && static_cast<TCustomForm*>(form)->KeyPreview()) {
    form->KeyPress(key);
    if (key == 0) return false;
  }
  KeyPress(key);
  aMessage.WParam = key;
  return key != 0;
}

void TWinControl::KeyDown(WORD& aKey, TShiftState aShift) { OnKeyDown(this, aKey, aShift); }

void TWinControl::KeyUp(WORD& aKey, TShiftState aShift) { OnKeyUp(this, aKey, aShift); }

void TWinControl::KeyPress(char16_t& aKey) { OnKeyPress(this, aKey); }

// TGraphicControl

void TGraphicControl::Dispatch(TMessage& aMessage) {
  static constexpr TMessageHandler<TGraphicControl> kHandlers[] = {{WM_PAINT, &TGraphicControl::WMPaint}};
  DispatchWith<TControl>(*this, kHandlers, aMessage);
}

void TGraphicControl::WMPaint(TMessage& aMessage) {
  // Needs a DC from its caller, such as PaintControls, for it has no window to get one from.
  if (aMessage.WParam) PaintOn(fCanvas, reinterpret_cast<HDC>(aMessage.WParam), [this] { Paint(); });
}

// TCustomControl

void TCustomControl::PaintWindow(HDC aDc) {
  PaintOn(fCanvas, aDc, [this] { Paint(); });
}

// TControlActionLink

bool TControlActionLink::IsCaptionLinked() const {
  return TActionLink::IsCaptionLinked() && fClient && fClient->Caption() == CustomAction()->Caption();
}

bool TControlActionLink::IsEnabledLinked() const {
  return TActionLink::IsEnabledLinked() && fClient && fClient->Enabled() == CustomAction()->Enabled();
}

bool TControlActionLink::IsHintLinked() const {
  return TActionLink::IsHintLinked() && fClient && fClient->Hint() == CustomAction()->Hint();
}

bool TControlActionLink::IsVisibleLinked() const {
  return TActionLink::IsVisibleLinked() && fClient && fClient->Visible() == CustomAction()->Visible();
}

bool TControlActionLink::IsOnExecuteLinked() const {
  return TActionLink::IsOnExecuteLinked() && fClient && fClient->OnClick == CustomAction()->OnExecute;
}

void TControlActionLink::SetCaption(String aValue) {
  if (IsCaptionLinked()) fClient->SetCaption(aValue);
}

void TControlActionLink::SetEnabled(bool aValue) {
  // If the control is disabled on its own while the action is enabled, disabling the action is
  // ignored here. After that both are disabled, so the link holds again and enabling the action
  // enables the control.
  if (IsEnabledLinked()) fClient->SetEnabled(aValue);
}

void TControlActionLink::SetHint(String aValue) {
  if (IsHintLinked()) fClient->SetHint(aValue);
}

void TControlActionLink::SetVisible(bool aValue) {
  if (IsVisibleLinked()) fClient->SetVisible(aValue);
}
