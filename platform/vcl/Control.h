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

#include "platform/vcl/ActnList.h"
#include "platform/vcl/ControlTypes.h"
#include "platform/vcl/Graphics.h"
#include "platform/winapi/user/Cursors.h"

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

  virtual TControlActionLinkClass GetActionLinkClass() const;
  // Takes the settings of aSender (the action); with aCheckDefaults only those still at their
  // initial value.
  virtual void ActionChange(TObject* aSender, bool aCheckDefaults);

  void Loaded() override;
  void Notification(TComponent* aComponent, TOperation aOperation) override;

 private:
  friend class TWinControl;
  // The windowless control that holds the mouse (its parent's window has the capture), or nil.
  static TControl* CaptureControl();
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

// The form that a control stands on: the topmost one, or the nearest with aTopForm false; nil
// when there is none.
TCustomForm* GetParentForm(TControl* aControl, bool aTopForm = true);
