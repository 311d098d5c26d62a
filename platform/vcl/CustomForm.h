#pragma once
// Forms and their modal loop.
#include "platform/vcl/WinControl.h"

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;

enum TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };
enum TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
// A control's border: bsNone or bsSingle.
using TBorderStyle = TFormBorderStyle;

enum TCloseAction : uint8_t { caNone, caHide };
using TCloseEvent = TMethodEvent<TObject*, TCloseAction&>;
using TCloseQueryEvent = TMethodEvent<TObject*, bool&>;

// A top-level form scales itself to the monitor it is on, from the pixels per inch it was made
// at to the monitor's, once it is loaded from its description and when it is shown: its client
// size, its font and its controls (their places, sizes and fonts); its place stays.
class TCustomForm : public TWinControl {
 public:
  // Joins the screen's forms; hidden until shown; scaled at the screen's pixels per inch.
  explicit TCustomForm(TComponent* aOwner);
  // Leaves the screen's forms.
  ~TCustomForm() override;

  // Once the window is made, the state it shows in (a maximised or minimised window acts so).
  TWindowState WindowState();
  void SetWindowState(TWindowState aWindowState);
  // The frame of a top-level form's window, taken when the window is made.
  TFormBorderStyle BorderStyle() const { return fBorderStyle; }
  void SetBorderStyle(TFormBorderStyle aBorderStyle);
  // The pixels per inch at which the form is scaled; setting it scales nothing (a description
  // sets the pixels per inch it was made at).
  int PixelsPerInch() const { return fPixelsPerInch; }
  void SetPixelsPerInch(int aPixelsPerInch) { fPixelsPerInch = aPixelsPerInch; }

  // The form's KeyDown, KeyUp and KeyPress see the keys of its controls first.
  bool KeyPreview() const { return fKeyPreview; }
  void SetKeyPreview(bool aKeyPreview) { fKeyPreview = aKeyPreview; }

  // The control that has the focus while the form is active (nil: the form itself).
  TWinControl* ActiveControl() const { return fActiveControl; }
  // Focuses it now when the form is shown; raises EInvalidOperation when it cannot take the focus.
  void SetActiveControl(TWinControl* aControl);
  void FocusControl(TWinControl* aControl) { SetActiveControl(aControl); }
  // A control of the form got the focus: it becomes the active control, the form's controls get
  // CM_FOCUSCHANGED with it in LParam, the screen's active form and control follow (with their
  // events), and the control left gets its exit, the new one its enter event.
  virtual bool SetFocusedControl(TWinControl* aControl);

  TModalResult ModalResult() const { return fModalResult; }
  // Inside ShowModal a value ≠ mrNone ends the modal loop at its close step.
  void SetModalResult(TModalResult aResult) { fModalResult = aResult; }
  bool Modal() const { return fModal; }

  // OnShow, then the form scales to its monitor and the window is shown, activated, and its
  // active control (or its first control in tab order) focused.
  void Show();
  // Shows the form with the other windows of the thread disabled and runs the message loop until
  // ModalResult is set and the close step agrees; answers ModalResult. The close step asks
  // CloseQuery and OnClose; a refusal sets ModalResult back to mrNone, and an exception there
  // does too and goes to the application's HandleException. Raises EInvalidOperation for a
  // visible form.
  TModalResult ShowModal();
  // Modal: ModalResult := mrCancel. Otherwise the form hides when CloseQuery and OnClose agree.
  void Close();
  // OnCloseQuery's answer (true when unset).
  virtual bool CloseQuery();

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  void Dispatch(TMessage& aMessage) override;

 protected:
  void CreateParams(TCreateParams& aParams) override;
  void Loaded() override;
  // Its controls and font, then its client size.
  void ChangeScale(int aM, int aD) override;
  virtual void DoShow() { OnShow(this); }
  virtual void DoClose(TCloseAction& aAction) { OnClose(this, aAction); }

 private:
  friend class TControl;
  // A control that leaves the form stops being its active or focused control.
  void ControlRemoved(const TControl* aControl);
  void CloseModal();
  // Scales a top-level form from its pixels per inch to its monitor's, which it then takes.
  void ScaleToMonitor();
  void WMClose(TMessage& aMessage);
  void WMActivate(TMessage& aMessage);
  void WMSetFocus(TMessage& aMessage);
  void CMDialogKey(TMessage& aMessage);

  TWindowState fWindowState = wsNormal;
  TFormBorderStyle fBorderStyle = bsSizeable;
  int fPixelsPerInch = 96;
  bool fKeyPreview = false;
  TWinControl* fActiveControl = nullptr;
  TWinControl* fFocusedControl = nullptr;
  TModalResult fModalResult = mrNone;
  bool fModal = false;
};
