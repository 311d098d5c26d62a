#pragma once
// Windowed controls: they hold child controls and get a window handle when one is first
// asked for.
#include <vector>

#include "platform/vcl/Control.h"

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
