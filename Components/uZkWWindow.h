#pragma once
// The window component: a panel-like container, one per form, that links the form to a language
// manager, holds the form's editing state and tells the language-aware controls of its owner when
// it changes, turns the form's key strokes into their hot keys, and builds the form's hot-key
// line. The pack's messages reach the controls by direct dispatch.
#include "Components/uZkWTypes.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

class TZkWMain;

using TZkWKeyTextChangeEvent = TMethodEvent<TObject*, const String&>;

class TZkWCustomWindow : public TCustomControl {
 public:
  // At design time the first TZkWMain among aOwner's components is linked.
  explicit TZkWCustomWindow(TComponent* AOwner);
  // Gives the owner form its former key handler back while the form still holds this window's.
  ~TZkWCustomWindow() override;

  // Hooks the owner form's keys (outside design time, when the owner is a form), then updates
  // the texts; raises EZkWError when no manager is linked outside design time.
  void Loaded() override;
  void Dispatch(TMessage& aMessage) override;

  String About() const { return {}; }
  void SetAbout(const String&) {}
  TZkWMain* ZkWMain() const { return fZkWMain; }
  // Forgotten when the manager is destroyed; linking one re-assigns its user profile to itself.
  void SetZkWMain(TZkWMain* aValue);
  TZkWState State() const { return fState; }
  // Delivers WM_ZKW_STATECHANGED to the owner's language-aware controls, then rebuilds the
  // hot-key line and fires OnStateChange; raises EZkWError while a change is being delivered.
  void SetState(TZkWState aValue);

  // The frame's setters store the value (changed or not), re-align the children and repaint.
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut aValue) { SetFrame(FBevelInner, aValue); }
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut aValue) { SetFrame(FBevelOuter, aValue); }
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int aValue) { SetFrame(FBevelWidth, aValue); }
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int aValue) { SetFrame(FBorderWidth, aValue); }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle aValue);
  bool FullRepaint() const { return FFullRepaint; }
  void SetFullRepaint(bool aValue) { FFullRepaint = aValue; }
  bool Locked() const { return FLocked; }
  void SetLocked(bool aValue) { FLocked = aValue; }

  TNotifyEvent OnStateChange;
  TNotifyEvent OnControlChange;
  TNotifyEvent OnUpdateLanguage;
  TZkWKeyTextChangeEvent OnKeyTextChange;
  TNotifyEvent OnResize;

  // The key-down handler installed on the owner form: delivers WM_ZKW_KEYDOWN to every
  // language-aware control of the owner that is enabled and visible, then calls the form's former
  // handler; a failure of one of them is raised after all were called.
  virtual void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  virtual void DoStateChange();
  virtual void DoKeyTextChange(const String& Text);
  // Fires OnUpdateLanguage unless the window is being loaded.
  virtual void UpdateLanguage();
  // Collects the hot-key entries of the form's language-aware controls and hands the line on.
  virtual void RebuildKeyText();

 protected:
  void Notification(TComponent* aComponent, TOperation aOperation) override;
  void AlignControls(TControl* aControl, RECT& aRect) override;
  void CreateParams(TCreateParams& aParams) override;
  void CreateWnd() override;
  void Paint() override;

 private:
  TKeyEvent KeyHook() { return TKeyEvent(this, &TZkWCustomWindow::FormKeyDown); }
  // aEvent is the key hook of a window component, whichever.
  static bool IsKeyHook(const TKeyEvent& aEvent);
  // The owner as a form, or nil.
  TCustomForm* OwnerForm() const;
  template <class T>
  void SetFrame(T& aField, T aValue) {
    aField = aValue;
    Realign();
    Invalidate();
  }
  // BorderWidth and the bevels that are drawn.
  int FrameWidth() const;

  void WMZkWHotKeyChanged(TMessage& aMessage);
  void WMZkWActiveControlChanged(TMessage& aMessage);
  void WMZkWUpdateLanguage(TMessage& aMessage);
  void WMWindowPosChanged(TMessage& aMessage);
  void WMEraseBkgnd(TMessage& aMessage);
  void WMPrintClient(TMessage& aMessage);
  void CMCtl3DChanged(TMessage& aMessage);
  void CMIsToolControl(TMessage& aMessage);

  TZkWMain* fZkWMain = nullptr;
  TKeyEvent fOldKeyEvent;
  bool fStateChanging = false;
  TZkWState fState = sBrowse;
  TBevelCut FBevelInner = bvNone;
  TBevelCut FBevelOuter = bvNone;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
  TBorderStyle FBorderStyle = bsNone;
  bool FFullRepaint = true;
  bool FLocked = false;
  SIZE fPlacedSize{0, 0};  // the window's size: when it was made, then after each change
};

// The window component that forms use; it publishes the layout settings besides.
class TZkWWindow : public TZkWCustomWindow {
 public:
  using TZkWCustomWindow::TZkWCustomWindow;
};
