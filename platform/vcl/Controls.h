#pragma once
// Controls: components with a parent, a place, texts, a font, a colour and states that take
// messages; windowed controls that hold child controls and get a window handle when one is
// first asked for; controls that paint themselves on a canvas.
//
// Messages reach a control through WndProc, which dispatches them to the handler of its class
// (Dispatch); Perform calls WndProc directly. A windowless control gets its paint and mouse
// messages from its parent's window. Changes of a control's state are told to it as component
// notifications (CM_...), which derived classes may handle.
#include <memory>
#include <vector>

#include "platform/rtl/Classes.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/Graphics.h"
#include "platform/winapi/user/Cursors.h"
#include "platform/winapi/user/Windows.h"

// Component notifications.
constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_FOCUSCHANGED = CM_BASE + 7;  // LParam: the control that got the focus
constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr UINT CM_CTL3DCHANGED = CM_BASE + 15;
constexpr UINT CM_PARENTCTL3DCHANGED = CM_BASE + 16;
constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;
constexpr UINT CM_DIALOGKEY = CM_BASE + 21;  // WParam key, LParam key data; an answer ≠ 0 takes it
constexpr UINT CM_DIALOGCHAR = CM_BASE + 22;  // WParam character, LParam key data
constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 3;
constexpr UINT CM_COLORCHANGED = CM_BASE + 4;
constexpr UINT CM_FONTCHANGED = CM_BASE + 5;
constexpr UINT CM_VISIBLECHANGED = CM_BASE + 11;
constexpr UINT CM_SYSCOLORCHANGE = CM_BASE + 25;
constexpr UINT CM_ISTOOLCONTROL = CM_BASE + 42;
// Messages that a parent's window gets for a child's window, given back to the child.
constexpr UINT CN_BASE = 0xBC00;
constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;

// What a control is and does (ControlStyle).
using TControlStyle = uint32_t;
constexpr TControlStyle csAcceptsControls = 0x0001;
constexpr TControlStyle csCaptureMouse = 0x0002;
constexpr TControlStyle csClickEvents = 0x0008;
constexpr TControlStyle csSetCaption = 0x0020;
constexpr TControlStyle csOpaque = 0x0040;  // paints all of itself: nothing is erased below it
constexpr TControlStyle csDoubleClicks = 0x0080;
constexpr TControlStyle csReplicatable = 0x2000;

// What a control is going through (ControlState).
using TControlState = uint16_t;
constexpr TControlState csClicked = 0x02;
constexpr TControlState csCreating = 0x20;

// Keys and buttons held; the low three bits are the shortcut modifiers' layout.
using TShiftState = uint16_t;
constexpr TShiftState ssShift = 0x01;
constexpr TShiftState ssAlt = 0x02;
constexpr TShiftState ssCtrl = 0x04;
constexpr TShiftState ssLeft = 0x08;
constexpr TShiftState ssRight = 0x10;
constexpr TShiftState ssMiddle = 0x20;
constexpr TShiftState ssDouble = 0x40;

// Shift, Ctrl (held now) and Alt (bit 29 of a key message's key data).
TShiftState KeyDataToShiftState(LPARAM aKeyData);

enum TMouseButtonKind : uint8_t { mbLeft, mbRight, mbMiddle };
// The kinds of a bevel drawn by a control on its edge.
enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };

// Windows have the three-dimensional look of the newer system (client edges).
constexpr bool NewStyleControls = true;
enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };

// Mouse pointers: the system's shapes.
using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;

using TMouseEvent = TMethodEvent<TObject*, TMouseButtonKind, TShiftState, int, int>;
using TMouseMoveEvent = TMethodEvent<TObject*, TShiftState, int, int>;
using TKeyEvent = TMethodEvent<TObject*, WORD&, TShiftState>;
using TKeyPressEvent = TMethodEvent<TObject*, char16_t&>;

class TWinControl;
class TControl;
class TControlActionLink;
class TCustomForm;

// The kind of action link a control makes when an action is assigned to it.
using TControlActionLinkClass = std::unique_ptr<TControlActionLink> (*)();
template <class T>
std::unique_ptr<TControlActionLink> MakeActionLink() {
  return std::make_unique<T>();
}

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* aOwner);
  // Leaves its parent and its action.
  ~TControl() override;

  TWinControl* Parent() const { return fParent; }
  // Raises EInvalidOperation for the control itself.
  virtual void SetParent(TWinControl* aParent);

  // The message goes to WndProc at once, without a window; answers its Result.
  LRESULT Perform(UINT aMsg, WPARAM aWParam, LPARAM aLParam);
  // Every message of the control passes here: it dispatches to the class's handlers.
  virtual void WndProc(TMessage& aMessage);
  void Dispatch(TMessage& aMessage) override;

  // Place and size in the parent's client area; the bounds' edges held within the 32-bit range.
  int Left() const { return fLeft; }
  int Top() const { return fTop; }
  int Width() const { return fWidth; }
  int Height() const { return fHeight; }
  RECT BoundsRect() const { return SaturatedRect(fLeft, fTop, int64_t{fLeft} + fWidth, int64_t{fTop} + fHeight); }
  virtual void SetBounds(int aLeft, int aTop, int aWidth, int aHeight);
  void SetLeft(int aLeft) { SetBounds(aLeft, fTop, fWidth, fHeight); }
  void SetTop(int aTop) { SetBounds(fLeft, aTop, fWidth, fHeight); }
  void SetWidth(int aWidth) { SetBounds(fLeft, fTop, aWidth, fHeight); }
  void SetHeight(int aHeight) { SetBounds(fLeft, fTop, fWidth, aHeight); }
  // The client area in its own coordinates.
  virtual RECT ClientRect();
  int ClientWidth() { return ClientRect().right; }
  int ClientHeight() { return ClientRect().bottom; }
  // A client area of that size: the control grows by what its frame takes.
  void SetClientSize(int aWidth, int aHeight);
  POINT ClientToScreen(POINT aPoint);
  POINT ScreenToClient(POINT aPoint);

  TAlign Align() const { return fAlign; }
  void SetAlign(TAlign aAlign);
  bool AutoSize() const { return fAutoSize; }
  void SetAutoSize(bool aAutoSize);

  // CM_VISIBLECHANGED, CM_ENABLEDCHANGED, CM_TEXTCHANGED, CM_COLORCHANGED and CM_FONTCHANGED
  // follow a change.
  bool Visible() const { return fVisible; }
  void SetVisible(bool aVisible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  virtual bool Enabled() const { return fEnabled; }
  virtual void SetEnabled(bool aEnabled);
  const String& Caption() const { return fText; }
  void SetCaption(const String& aCaption) { SetText(aCaption); }
  const String& Text() const { return fText; }
  void SetText(const String& aText);
  TColor Color() const { return fColor; }
  void SetColor(TColor aColor);
  bool ParentColor() const { return fParentColor; }
  void SetParentColor(bool aParentColor);
  TFont& Font() { return fFont; }
  bool ParentFont() const { return fParentFont; }
  void SetParentFont(bool aParentFont);
  const String& Hint() const { return fHint; }
  void SetHint(const String& aHint) { fHint = aHint; }
  bool ShowHint() const { return fShowHint; }
  void SetShowHint(bool aShowHint) {
    fShowHint = aShowHint;
    fParentShowHint = false;
  }
  bool ParentShowHint() const { return fParentShowHint; }
  void SetParentShowHint(bool aParentShowHint) { fParentShowHint = aParentShowHint; }
  TCursor Cursor() const { return fCursor; }
  void SetCursor(TCursor aCursor) { fCursor = aCursor; }

  TControlStyle ControlStyle() const { return fControlStyle; }
  void SetControlStyle(TControlStyle aStyle) { fControlStyle = aStyle; }
  TControlState ControlState() const { return fControlState; }
  void SetControlState(TControlState aState) { fControlState = aState; }

  // Asks for the control to be painted again (erasing below it unless it is opaque).
  virtual void Invalidate();
  // Paints what is waiting now.
  virtual void Update();
  void Repaint() {
    Invalidate();
    Update();
  }

  // OnClick, or the action's execution when OnClick is the action's own handler or unset.
  virtual void Click();
  virtual void DblClick() { OnDblClick(this); }

  TBasicAction* Action() const;
  // Makes a link of GetActionLinkClass's kind and applies the action (nil: drops the link).
  void SetAction(TBasicAction* aAction);
  TControlActionLink* ActionLink() const { return fActionLink.get(); }

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;

 protected:
  // Sets aField to aValue and asks for painting again when they differ.
  template <class T>
  void ChangeAndInvalidate(T& aField, const T& aValue) {
    if (aField == aValue) return;
    aField = aValue;
    Invalidate();
  }
  // The control's part of a mouse message in its client coordinates.
  virtual void MouseDown(TMouseButtonKind aButton, TShiftState aShift, int aX, int aY);
  virtual void MouseMove(TShiftState aShift, int aX, int aY);
  virtual void MouseUp(TMouseButtonKind aButton, TShiftState aShift, int aX, int aY);

  // Scales the control by aM / aD: its place and size (its edges are scaled), and its font
  // unless it takes its parent's; each held within the 32-bit range.
  virtual void ChangeScale(int aM, int aD);
  void ScaleFont(int aM, int aD);

  // The auto-size hook: AdjustSize runs when AutoSize is on and the content may have changed;
  // the default takes the size that CanAutoSize answers.
  virtual void AdjustSize();
  virtual bool CanAutoSize(int& aNewWidth, int& aNewHeight) { return false; }

  virtual TControlActionLinkClass GetActionLinkClass() const { return MakeActionLink<TControlActionLink>; }
  // Takes the settings of aSender (the action); with aCheckDefaults only those still at their
  // initial value.
  virtual void ActionChange(TObject* aSender, bool aCheckDefaults);

  void Loaded() override;
  void Notification(TComponent* aComponent, TOperation aOperation) override;

 private:
  friend class TWinControl;
  void FontChanged(TObject* aSender);
  // aMsg to the control, then aChildMsg to each of its child controls.
  void PerformAndNotifyControls(UINT aMsg, UINT aChildMsg);
  void MouseMessage(TMessage& aMessage);
  void CMParentFontChanged(TMessage& aMessage);
  void CMParentColorChanged(TMessage& aMessage);
  void CMRepaint(TMessage& aMessage);
  void CMVisibleChanged(TMessage& aMessage);

  TWinControl* fParent = nullptr;
  int fLeft = 0;
  int fTop = 0;
  int fWidth = 0;
  int fHeight = 0;
  TAlign fAlign = alNone;
  bool fAutoSize = false;
  bool fVisible = true;
  bool fEnabled = true;
  String fText;
  TColor fColor = clWindow;
  bool fParentColor = true;
  TFont fFont;
  bool fParentFont = true;
  bool fTakingParentFont = false;
  String fHint;
  bool fShowHint = false;
  bool fParentShowHint = true;
  TCursor fCursor = crDefault;
  TControlStyle fControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
  TControlState fControlState = 0;
  std::unique_ptr<TControlActionLink> fActionLink;
};

// What a windowed control's window is made with (CreateParams).
struct TCreateParams {
  String Caption;
  DWORD Style;
  DWORD ExStyle;
  int X, Y, Width, Height;
  HWND WndParent;
  UINT ClassStyle;
  String WinClassName;
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* aOwner);
  // Destroys its window, then frees its child controls.
  ~TWinControl() override;

  // The window, made on first use (with the parent's) as a child of the parent's window and
  // with the windows of its windowed children. Messages sent to it go to WndProc; an exception
  // there goes to the application's HandleException.
  HWND Handle();
  bool HandleAllocated() const { return fHandle != nullptr; }
  void HandleNeeded() { Handle(); }
  // Destroys the window (made again on the next use, with the same settings).
  void DestroyHandle();
  // A window of another binary to be the parent of this control's window when it has no parent
  // control; nil when none. A window that has been made is made again on the next use.
  HWND ParentWindow() const { return fParentWindow; }
  void SetParentWindow(HWND aParentWindow);
  // Destroys the window and makes it again now when it exists.
  void RecreateWnd();

  int ControlCount() const { return static_cast<int>(fControls.size()); }
  // Raises EListError for an index outside 0 .. ControlCount - 1.
  TControl* Controls(int aIndex) const;
  // The topmost visible windowless child at a point of the client area, or nil.
  TControl* ControlAtPos(POINT aPoint) const;

  // A window that has one is destroyed and made again on the next use.
  void SetParent(TWinControl* aParent) override;
  void SetBounds(int aLeft, int aTop, int aWidth, int aHeight) override;
  // The window's client area; all of the bounds until the window is made.
  RECT ClientRect() override;

  bool Ctl3D() const { return fCtl3D; }
  void SetCtl3D(bool aCtl3D);
  bool ParentCtl3D() const { return fParentCtl3D; }
  void SetParentCtl3D(bool aParentCtl3D);
  // Paints into a memory bitmap first; the window's own erasing is then left out.
  bool DoubleBuffered() const { return fDoubleBuffered; }
  void SetDoubleBuffered(bool aDoubleBuffered) { fDoubleBuffered = aDoubleBuffered; }

  // Tab order among the parent's windowed children, 0 first; a value beyond the end is the end.
  int TabOrder() const;
  void SetTabOrder(int aTabOrder);
  bool TabStop() const { return fTabStop; }
  void SetTabStop(bool aTabStop) { fTabStop = aTabStop; }
  // The windowed controls below this one in tab order, depth first.
  std::vector<TWinControl*> TabOrderList() const;
  // The control after (before) aCurrent in TabOrderList that can take the focus (with a tab stop
  // when aCheckTabStop), wrapping around; nil for none.
  TWinControl* FindNextControl(TWinControl* aCurrent, bool aGoForward, bool aCheckTabStop) const;
  void SelectNext(TWinControl* aCurrent, bool aGoForward, bool aCheckTabStop);

  // On a form, with it and every parent below the form visible and enabled.
  virtual bool CanFocus();
  // Its window has the keyboard focus.
  bool Focused() const;
  // Raises EInvalidOperation when it cannot take the focus.
  virtual void SetFocus();

  // aMessage to every child control, in child order, until one answers it (Result ≠ 0).
  void Broadcast(TMessage& aMessage);
  void Realign();
  void Invalidate() override;
  void Update() override;

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  void WndProc(TMessage& aMessage) override;
  void Dispatch(TMessage& aMessage) override;
  void DefaultHandler(TMessage& aMessage) override;

 protected:
  virtual void CreateParams(TCreateParams& aParams);
  // Makes the window from the parameters, then the windows of the windowed children.
  virtual void CreateWnd();
  void Loaded() override;

  // The child-alignment step: places the aligned children within aRect (the client rectangle
  // at first), top ones first, then bottom, left, right and client.
  virtual void AlignControls(TControl* aControl, RECT& aRect);

  // The child controls first, then the control itself.
  void ChangeScale(int aM, int aD) override;
  // Scales the child controls, then aligns them once.
  void ScaleControls(int aM, int aD);

  // Keys as the control itself sees them (the default fires the events).
  virtual void KeyDown(WORD& aKey, TShiftState aShift);
  virtual void KeyUp(WORD& aKey, TShiftState aShift);
  virtual void KeyPress(char16_t& aKey);
  // The form's key preview and the control's own key method (KeyDown or KeyUp; KeyPress);
  // false when the key was used up.
  bool DoKey(TMessage& aMessage, void (TWinControl::*aKeyMethod)(WORD&, TShiftState));
  bool DoKeyPress(TMessage& aMessage);
  virtual void DoEnter() { OnEnter(this); }
  virtual void DoExit() { OnExit(this); }

  // The window's own painting into aDc (nothing here), then the windowless children's.
  virtual void PaintWindow(HDC aDc) {}
  void PaintHandler(HDC aDc);
  void PaintControls(HDC aDc);

 private:
  friend class TControl;
  friend class TCustomForm;
  static LRESULT ControlWndProc(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam);
  void WindowMethod(TMessage& aMessage);
  bool RoutedToChild(TMessage& aMessage);
  bool DialogKey(TMessage& aMessage);
  void NotifyControls(UINT aMsg);
  void WMKeyDown(TMessage& aMessage);
  void WMKeyUp(TMessage& aMessage);
  void WMChar(TMessage& aMessage);
  void WMPaint(TMessage& aMessage);
  void WMPrintClient(TMessage& aMessage);
  void WMEraseBkgnd(TMessage& aMessage);
  void WMWindowPosChanged(TMessage& aMessage);
  void WMSetFocus(TMessage& aMessage);
  void WMSetCursor(TMessage& aMessage);
  void WMCtlColorStatic(TMessage& aMessage);
  void WMSysColorChange(TMessage& aMessage);
  void CMBroadcast(TMessage& aMessage);
  void CMParentCtl3DChanged(TMessage& aMessage);
  void CMCtl3DChanged(TMessage& aMessage);

  HWND fHandle = nullptr;
  HWND fParentWindow = nullptr;
  std::vector<TControl*> fControls;
  std::vector<TWinControl*> fTabList;
  bool fCtl3D = true;
  bool fParentCtl3D = true;
  bool fDoubleBuffered = false;
  bool fTabStop = false;
  bool fAligning = false;
};

// A windowless control that paints itself on a canvas (Paint), on its parent's window.
class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* aOwner) : TControl(aOwner) {}
  TCanvas& Canvas() { return fCanvas; }
  void Dispatch(TMessage& aMessage) override;

 protected:
  virtual void Paint() {}

 private:
  void WMPaint(TMessage& aMessage);
  TCanvas fCanvas;
};

// A windowed control that paints itself on a canvas (Paint).
class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* aOwner) : TWinControl(aOwner) {}
  TCanvas& Canvas() { return fCanvas; }

 protected:
  virtual void Paint() {}
  void PaintWindow(HDC aDc) override;

 private:
  TCanvas fCanvas;
};

// The link of a control to an action: the control's caption, enabled and visible state, hint
// and click handler follow the action's where they still equal its values.
class TControlActionLink : public TActionLink {
 public:
  void AssignClient(TObject* aClient) override { fClient = dynamic_cast<TControl*>(aClient); }
  TControl* Client() const { return fClient; }

  bool IsCaptionLinked() const override;
  bool IsEnabledLinked() const override;
  bool IsHintLinked() const override;
  bool IsVisibleLinked() const override;
  bool IsOnExecuteLinked() const override;
  void SetCaption(String aValue) override;
  void SetEnabled(bool aValue) override;
  void SetHint(String aValue) override;
  void SetVisible(bool aValue) override;

 private:
  TControl* fClient = nullptr;
};

// The system's pointer shape of a cursor (crDefault: the arrow).
HCURSOR CursorHandle(TCursor aCursor);

// The form that a control stands on: the topmost one, or the nearest with aTopForm false; nil
// when there is none.
TCustomForm* GetParentForm(TControl* aControl, bool aTopForm = true);
