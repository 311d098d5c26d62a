/*
 * Ties a control object to a system window and carries the window's messages to virtual methods. A
 * message goes from ControlWndProc through WindowMethod, WndProc and Dispatch to a handler, and on
 * to DefaultHandler where the system's own behaviour is wanted; mouse messages may turn off to a
 * windowless child first. Windows are made on demand, parents before children, and the handle is
 * cleared when WM_NCDESTROY arrives. The child list drives painting, alignment, scaling and
 * broadcasts, while a separate tab list drives focus moves. The aligning flag keeps layout from
 * re-entering itself.
 */
#include "platform/vcl/WinControl.h"

#include <absl/cleanup/cleanup.h>
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/rtl/Lists.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/CustomForm.h"
#include "platform/vcl/Screen.h"
#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/gdi/Regions.h"
#include "platform/winapi/user/DialogCodes.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/WindowPaint.h"

namespace {

// The range ends before the wheel messages, whose position is in screen coordinates; RoutedToChild
// reads the position as client coordinates.
bool IsMouseMessage(UINT aMsg) { return aMsg >= WM_MOUSEMOVE && aMsg <= WM_MBUTTONDBLCLK; }

}  // namespace

TWinControl::TWinControl(TComponent* aOwner) : TControl(aOwner) {}

TWinControl::~TWinControl() {
  // The window goes first, while the object can still answer its last messages. The loop after it
  // relies on each child's destructor taking the child out of fControls; without that it would not
  // end.
  DestroyHandle();
  while (!fControls.empty()) delete fControls.back();
}

LRESULT TWinControl::ControlWndProc(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
  auto* control = reinterpret_cast<TWinControl*>(GetWindowLongPtrW(aWnd, GWLP_USERDATA));
  // Null once WindowMethod has cut the link at WM_NCDESTROY; a late message then gets the system's
  // default treatment.
  if (!control) return DefWindowProcW(aWnd, aMsg, aWParam, aLParam);
  TMessage message{aMsg, aWParam, aLParam, 0};
  control->WindowMethod(message);
  return message.Result;
}

// No exception may unwind into the system code that called the window procedure, so all of them
// stop here. Without an Application they are dropped.
void TWinControl::WindowMethod(TMessage& aMessage) {
  try {
    WndProc(aMessage);
  } catch (...) {
    if (Application) Application->HandleException(this);
  }
  // The last message a window receives. Doing this outside the try block clears the handle even
  // when a handler has thrown, and it covers windows that the system destroys along with their
  // parent.
  if (aMessage.Msg == WM_NCDESTROY) {
    SetWindowLongPtrW(fHandle, GWLP_USERDATA, 0);
    fHandle = nullptr;
  }
}

HWND TWinControl::Handle() {
  // The parent's window, when it is made, makes this one too.
  if (!fHandle && Parent()) Parent()->HandleNeeded();
  // Tested again because the parent's CreateWnd makes the windows of its children: asking a child
  // for its handle can create the parent, which has then already created this child.
  if (!fHandle) {
    fControlState |= csCreating;
    // Runs on an exception from CreateWnd too, so a failed creation does not leave the control
    // marked as creating.
    const absl::Cleanup created = [this] { fControlState &= ~csCreating; };
    CreateWnd();
  }
  return fHandle;
}

void TWinControl::CreateParams(TCreateParams& aParams) {
  aParams.Caption = Text();
  // A real parent or a bare parent window makes this a child window; with neither it is a
  // top-level one with no style bits from here.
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
  // Asking for the parent's handle creates the parent's window if there is none yet.
  aParams.WndParent = Parent() ? Parent()->Handle() : fParentWindow;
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
  // Fails when the class name is already registered, as for the second control of the same class,
  // and that result can be ignored: a class that is really missing makes CreateWindowExW return
  // null. The first registration's style stays in force.
  RegisterClassW(&cls);
  // Created hidden even if the control is visible, so that nothing shows before the children exist
  // and are aligned.
  const HWND wnd = CreateWindowExW(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(),
                                   params.Style & ~WS_VISIBLE, params.X, params.Y, params.Width, params.Height,
                                   params.WndParent, nullptr, nullptr, nullptr);
  if (!wnd) throw EInvalidOperation("Error creating window handle");
  // The object is stored before the procedure is switched, so ControlWndProc finds it from its
  // first message on. Messages sent during CreateWindowExW itself went to DefWindowProcW.
  SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlWndProc));
  // Must be set before the children are created: each asks its parent for the handle in
  // CreateParams and would otherwise start this creation again.
  fHandle = wnd;
  for (TControl* control : fControls)
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) windowed->HandleNeeded();
  Realign();  // in the client area that the frame leaves
  // Child windows alone are shown here, without being activated; a top-level window stays hidden
  // at this point.
  if ((params.Style & WS_VISIBLE) && (params.Style & WS_CHILD)) ShowWindow(wnd, SW_SHOWNA);
}

void TWinControl::DestroyHandle() {
  // fHandle is not cleared here: DestroyWindow sends WM_NCDESTROY before it returns, and
  // WindowMethod clears it then. Child windows are destroyed in the same call and lose their
  // handles the same way.
  if (fHandle) DestroyWindow(fHandle);
}

void TWinControl::SetParentWindow(HWND aParentWindow) {
  if (aParentWindow == fParentWindow) return;
  // A new window is not made at once; the next request for the handle creates it under the new
  // parent window.
  DestroyHandle();
  fParentWindow = aParentWindow;
}

// Does nothing for a control without a window, so it never creates one early. The children's
// windows go with the old one and are made again by CreateWnd.
void TWinControl::RecreateWnd() {
  if (!fHandle) return;
  DestroyHandle();
  HandleNeeded();
}

TControl* TWinControl::Controls(int aIndex) const {
  if (aIndex < 0 || aIndex >= ControlCount()) throw EListError::IndexOutOfBounds(aIndex);
  return fControls[aIndex];
}

// Searches from the end because PaintControls paints in list order, so the last control lies on
// top. Windowed children are skipped: the system sends mouse messages to their own windows. The
// right and bottom edges are outside, as PtInRect has it.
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
  // The window belongs to the old parent's window, so it goes before the parent changes.
  if (aParent != Parent() && aParent != this) DestroyHandle();
  TControl::SetParent(aParent);
  // Under a parent that has no window yet, creation waits until the parent makes its own.
  if (aParent && aParent->HandleAllocated() && Visible()) HandleNeeded();
  if (aParent && fParentCtl3D) Perform(CM_PARENTCTL3DCHANGED, 0, 0);
}

void TWinControl::SetBounds(int aLeft, int aTop, int aWidth, int aHeight) {
  // Compared before the inherited call stores the new size.
  const bool resized = aWidth != Width() || aHeight != Height();
  TControl::SetBounds(aLeft, aTop, aWidth, aHeight);
  // Sends WM_WINDOWPOSCHANGED at once. Width and height are already stored by then, so a window
  // that takes the size asked for does not realign there; the Realign below does it, measuring the
  // new client area.
  if (fHandle) SetWindowPos(fHandle, nullptr, aLeft, aTop, aWidth, aHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  if (resized) Realign();
}

RECT TWinControl::ClientRect() {
  if (!fHandle) return TControl::ClientRect();
  RECT client{0, 0, 0, 0};
  GetClientRect(fHandle, &client);
  return client;
}

void TWinControl::SetCtl3D(bool aCtl3D) {
  // An explicit setting ends following the parent, even when the value stays the same, hence the
  // assignment before the comparison.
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

// Without a parent the answer is -1.
int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->fTabList;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int aTabOrder) {
  if (!Parent()) return;
  auto& list = Parent()->fTabList;
  std::erase(list, this);
  // Clamped to the list without this control. In A, B, C, moving A to 2 first leaves B, C and then
  // gives B, C, A; 99 ends in the same place, and -5 puts A first.
  const auto place = static_cast<size_t>(std::clamp(aTabOrder, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<ptrdiff_t>(place), this);
}

// Depth first: each control comes before the controls inside it, so focus enters a container and
// goes through its contents before its next sibling.
std::vector<TWinControl*> TWinControl::TabOrderList() const {
  std::vector<TWinControl*> list;
  for (TWinControl* control : fTabList) {
    list.push_back(control);
    const std::vector<TWinControl*> inner = control->TabOrderList();
    list.insert(list.end(), inner.begin(), inner.end());
  }
  return list;
}

TWinControl* TWinControl::FindNextControl(TWinControl* aCurrent, bool aGoForward, bool aCheckTabStop) const {
  const std::vector<TWinControl*> list = TabOrderList();
  const auto count = static_cast<ptrdiff_t>(list.size());
  if (count == 0) return nullptr;
  const auto found = std::find(list.begin(), list.end(), aCurrent);
  // A control not in the list starts just outside it, so that the first step lands on the first
  // entry going forward or the last one going back.
  ptrdiff_t index = found != list.end() ? found - list.begin() : aGoForward ? -1 : count;
  for (ptrdiff_t step = 0; step < count; ++step) {
    // The remainder of a negative number is negative in C++, hence the added count: going back
    // from 0 in a list of 3 gives -1, then 2. After count steps each entry has been tried once, a
    // listed aCurrent last, so it can be returned itself.
    index = ((aGoForward ? index + 1 : index - 1) % count + count) % count;
    TWinControl* control = list[static_cast<size_t>(index)];
    if ((!aCheckTabStop || control->fTabStop) && control->CanFocus()) return control;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* aCurrent, bool aGoForward, bool aCheckTabStop) {
  if (TWinControl* next = FindNextControl(aCurrent, aGoForward, aCheckTabStop)) next->SetFocus();
}

bool TWinControl::CanFocus() {
  TCustomForm* form = GetParentForm(this);
  if (!form) return false;
  // Each control from this one up to the form must be visible and enabled. The form's own state is
  // not tested, so a form asked about itself answers true.
  for (TControl* control = this; control != form; control = control->Parent())
    if (!control->Visible() || !control->Enabled()) return false;
  return true;
}

bool TWinControl::Focused() const { return fHandle && GetFocus() == fHandle; }

void TWinControl::SetFocus() {
  // The parent form decides how to move the focus. A control without a form, such as one placed in
  // a bare parent window, has to check its own state.
  if (TCustomForm* form = GetParentForm(this)) {
    form->FocusControl(this);
  } else {
    if (!Visible() || !Enabled()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    ::SetFocus(Handle());
  }
}

// The same message object visits the children in turn, and the first answer that is not 0 ends the
// round. The size is read again on each turn, as a handler may change the list.
void TWinControl::Broadcast(TMessage& aMessage) {
  for (size_t i = 0; i < fControls.size(); ++i) {
    fControls[i]->WndProc(aMessage);
    if (aMessage.Result != 0) return;
  }
}

// Unlike Broadcast, each child gets a message of its own and the answers are ignored, so none can
// stop the round.
void TWinControl::NotifyControls(UINT aMsg) {
  for (size_t i = 0; i < fControls.size(); ++i) fControls[i]->Perform(aMsg, 0, 0);
}

void TWinControl::Realign() {
  // Moving children can lead back here, and the flag ends that recursion. Requests during loading
  // are dropped; Loaded aligns once at the end.
  if (fAligning || (ComponentState() & (csLoading | csDestroying))) return;
  fAligning = true;
  const absl::Cleanup aligned = [this] { fAligning = false; };
  RECT rect = ClientRect();
  AlignControls(nullptr, rect);
}

// Each aligned control cuts its strip off the remaining rectangle. In a client of 200 by 100, an
// alTop control 20 high gets 0, 0, 200, 20; an alLeft one 50 wide then gets 0, 20, 50, 80, and
// alClient is left with 50, 20, 150, 80. Top and bottom come first and so span the full width.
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
          // For the bottom and right the edge moves first, as the moved edge is where the control
          // starts. Widening before the negation avoids overflow at the smallest int.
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
        // alClient leaves the rectangle as it is, so several such controls lie on top of each
        // other.
        default: control->SetBounds(aRect.left, aRect.top, room.cx, room.cy); break;
      }
    }
  }
}

void TWinControl::Loaded() {
  TControl::Loaded();
  // After the inherited call, because Realign returns early while csLoading is set.
  Realign();
}

void TWinControl::ChangeScale(int aM, int aD) {
  ScaleControls(aM, aD);
  TControl::ChangeScale(aM, aD);
}

void TWinControl::ScaleControls(int aM, int aD) {
  {
    // Holds off this control's alignment while the children are scaled, which could otherwise
    // resize one still waiting its turn and have it scaled from the wrong size. The earlier value
    // is put back, not false, in case an alignment is already running.
    const bool aligning = std::exchange(fAligning, true);
    const absl::Cleanup scaled = [this, aligning] { fAligning = aligning; };
    for (size_t i = 0; i < fControls.size(); ++i) fControls[i]->ChangeScale(aM, aD);
  }
  // Outside the block, since the flag must be restored first or this call would return at once.
  Realign();
}

void TWinControl::Invalidate() {
  // The last argument asks for the background to be erased, which an opaque control does without.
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
  // A windowless child has no window to hold the mouse, so the capture is followed here: the child
  // holding it gets messages even from outside its bounds. If another control holds it, no child
  // is looked up and the message stays with this window.
  TControl* child = CaptureControl() && CaptureControl()->Parent() == this ? CaptureControl() : nullptr;
  if (!child && !CaptureControl()) child = ControlAtPos(point);
  if (!child) return false;
  // The position becomes relative to the child: a click at 30, 12 on a child placed at 20, 10
  // arrives as 10, 2.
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
  // Without a window there is no default handling, and Result stays as it was.
  if (fHandle) aMessage.Result = DefWindowProcW(fHandle, aMessage.Msg, aMessage.WParam, aMessage.LParam);
}

// Painting

void TWinControl::WMPaint(TMessage& aMessage) {
  // A DC in WParam comes from the caller, who also owns it, so BeginPaint and EndPaint are left
  // out.
  if (aMessage.WParam) return PaintHandler(reinterpret_cast<HDC>(aMessage.WParam));
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(fHandle, &paint);
  // EndPaint has to follow BeginPaint even when painting throws.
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
  // Made from the target DC: a new memory DC holds a monochrome bitmap, and one compatible with it
  // would lose the colours.
  const HBITMAP bitmap = CreateCompatibleBitmap(aDc, client.right, client.bottom);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  const absl::Cleanup done = [&] {
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(memory, old);
    DeleteDrawingObject(bitmap);
    DeleteDC(memory);
  };
  // Passing the DC in both parameters tells WMEraseBkgnd that this is the buffer's own erase.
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
      clipIsRect = GetClipBox(aDc, &clip.emplace()) == SIMPLEREGION;
      GetViewportOrgEx(aDc, &origin);
    }
    const RECT bounds = control->BoundsRect();
    RECT visible;
    // A control wholly outside the area to repaint is skipped.
    if (!IntersectRect(&visible, &bounds, &*clip)) continue;
    const int saved = SaveDC(aDc);
    // Restored at the end of each turn, so the clip and origin read once above hold for the next
    // control too.
    const absl::Cleanup restore = [aDc, saved] { RestoreDC(aDc, saved); };
    if (clipIsRect) {
      // The clip becomes the part of its one rectangle that the control takes, without
      // combining regions.
      const RECT device = Moved(visible, origin.x, origin.y);
      // SelectClipRgn takes device coordinates, hence the shift by the viewport origin: with the
      // origin at 5, 5 a visible part from 10, 10 to 50, 30 becomes 15, 15 to 55, 35. It copies
      // the region, so ours can be deleted straight away.
      const HRGN region = CreateRectRgnIndirect(&device);
      SelectClipRgn(aDc, region);
      DeleteObject(region);
    } else {
      IntersectClipRect(aDc, visible.left, visible.top, visible.right, visible.bottom);
    }
    // Lets the control paint from 0, 0. It follows the clipping because IntersectClipRect reads
    // its rectangle in this control's coordinates, before the shift.
    OffsetViewportOrgEx(aDc, bounds.left, bounds.top, nullptr);
    control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(aDc), 0);
  }
}

void TWinControl::WMEraseBkgnd(TMessage& aMessage) {
  aMessage.Result = 1;
  // With double buffering, the system's own erase is answered but not carried out, which avoids
  // flicker; PaintHandler's erase, with equal parameters, goes on to fill.
  if (fDoubleBuffered && aMessage.WParam != static_cast<WPARAM>(aMessage.LParam)) return;
  const HDC dc = reinterpret_cast<HDC>(aMessage.WParam);
  const RECT client = ClientRect();
  // A system colour's brush is the system's own; any other is made for the fill.
  const TColor color = Color();
  // A negative colour names a system colour by its low byte: 0x8000000F stands for index 15. If
  // the system has no brush for the index, the solid brush below is used.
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
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(aMessage.LParam);
  if (pos) {
    const bool moved = !(pos->flags & SWP_NOMOVE);
    const bool sized = !(pos->flags & SWP_NOSIZE);
    // Compared before the fields change. A size that SetBounds has already stored counts as no
    // change here.
    const bool resized = sized && (pos->cx != Width() || pos->cy != Height());
    if (moved || sized) {
      // Written straight to the fields: SetBounds would call SetWindowPos again for a move that
      // has already happened.
      fLeft = moved ? pos->x : fLeft;
      fTop = moved ? pos->y : fTop;
      fWidth = sized ? pos->cx : fWidth;
      fHeight = sized ? pos->cy : fHeight;
    }
    if (resized) Realign();
  }
  // The default handling of this message is what sends WM_SIZE and WM_MOVE.
  DefaultHandler(aMessage);
}

void TWinControl::WMSetFocus(TMessage& aMessage) {
  DefaultHandler(aMessage);
  if (TCustomForm* form = GetParentForm(this)) form->SetFocusedControl(this);
}

void TWinControl::WMSetCursor(TMessage& aMessage) {
  TCursor cursor = Screen ? Screen->Cursor() : crDefault;
  // The message also comes up from child windows, with the window under the pointer in WParam; the
  // handle test keeps this control from imposing its cursor on them. The screen's cursor, when
  // set, overrides all of this.
  if (cursor == crDefault && LOWORD(static_cast<uintptr_t>(aMessage.LParam)) == HTCLIENT &&
      reinterpret_cast<HWND>(aMessage.WParam) == fHandle) {
    POINT point{0, 0};
    GetCursorPos(&point);
    ::ScreenToClient(fHandle, &point);
    const TControl* child = ControlAtPos(point);
    // A windowless child without a cursor of its own shows this control's.
    cursor = child && child->Cursor() != crDefault ? child->Cursor() : TControl::Cursor();
  }
  if (cursor == crDefault) return DefaultHandler(aMessage);
  ::SetCursor(CursorHandle(cursor));
  aMessage.Result = 1;
}

// The system asks the parent window for a static control's colours. The question is handed back to
// the child whose window LParam names, and its answer becomes the result.
void TWinControl::WMCtlColorStatic(TMessage& aMessage) {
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
  // Passes the news down the control tree, windowless controls included.
  Perform(CM_SYSCOLORCHANGE, 0, 0);
  DefaultHandler(aMessage);
}

void TWinControl::CMBroadcast(TMessage& aMessage) {
  // All controls must hear of new system colours, so no answer may end the round; the other
  // messages stop at the first control that takes them.
  if (aMessage.Msg == CM_SYSCOLORCHANGE) NotifyControls(CM_SYSCOLORCHANGE);
  else Broadcast(aMessage);
}

void TWinControl::CMCtl3DChanged(TMessage&) { NotifyControls(CM_PARENTCTL3DCHANGED); }

void TWinControl::CMParentCtl3DChanged(TMessage&) {
  // Stopping when the value already matches also ends the spread down this branch. The field is
  // set directly because SetCtl3D would end following the parent.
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
  // For Tab the mask is DLGC_WANTTAB with DLGC_WANTALLKEYS; either bit keeps the key with the
  // control.
  if (Perform(WM_GETDLGCODE, aMessage.WParam, 0) & (wanted | DLGC_WANTALLKEYS)) return false;
  TCustomForm* form = GetParentForm(this);
  return form && form->Perform(CM_DIALOGKEY, aMessage.WParam, aMessage.LParam) != 0;
}

bool TWinControl::DoKey(TMessage& aMessage, void (TWinControl::*aKeyMethod)(WORD&, TShiftState)) {
  auto key = static_cast<WORD>(aMessage.WParam);
  const TShiftState shift = KeyDataToShiftState(aMessage.LParam);
  TWinControl* form = GetParentForm(this);
  // The form test keeps a form that has the focus itself from handling the key twice.
  if (form && form != this && static_cast<TCustomForm*>(form)->KeyPreview()) {
    (form->*aKeyMethod)(key, shift);
    // The form has used the key up: the control does not see it, and false keeps it from the
    // default handling.
    if (key == 0) return false;
  }
  (this->*aKeyMethod)(key, shift);
  // A key replaced by a handler is what the default handling then sees.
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
  // An Alt character skips KeyPress and goes to the default handling, where the system looks for
  // menu accelerators.
  if (system || DoKeyPress(aMessage)) DefaultHandler(aMessage);
}

// Follows the same steps as DoKey, with a character that a handler may replace or set to 0.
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
