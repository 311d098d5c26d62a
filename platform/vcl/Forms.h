#pragma once
// Forms, the screen that knows them and the active one, and the application object that owns
// them; one Screen and one Application per binary.
#include <vector>

#include "platform/rtl/Classes.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Monitors.h"

enum TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };
enum TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

class TCustomForm : public TWinControl {
 public:
  // Joins the screen's forms; scaled at the screen's pixels per inch.
  explicit TCustomForm(TComponent* aOwner);
  // Leaves the screen's forms.
  ~TCustomForm() override;

  // Once the window is made, the state it shows in (a maximised or minimised window acts so).
  TWindowState WindowState();
  void SetWindowState(TWindowState aWindowState);
  TFormBorderStyle BorderStyle() const { return fBorderStyle; }
  void SetBorderStyle(TFormBorderStyle aBorderStyle) { fBorderStyle = aBorderStyle; }
  // The pixels per inch at which the form is scaled.
  int PixelsPerInch() const { return fPixelsPerInch; }
  void SetPixelsPerInch(int aPixelsPerInch) { fPixelsPerInch = aPixelsPerInch; }

 private:
  TWindowState fWindowState = wsNormal;
  TFormBorderStyle fBorderStyle = bsSizeable;
  int fPixelsPerInch = 96;
};

class TForm : public TCustomForm {
 public:
  using TCustomForm::TCustomForm;
};

class TScreen : public TComponent {
 public:
  explicit TScreen(TComponent* aOwner) : TComponent(aOwner) {}

  int FormCount() const { return static_cast<int>(fForms.size()); }
  // Raises EListError for an index outside 0 .. FormCount - 1.
  TCustomForm* Forms(int aIndex) const;

  int MonitorCount() const;
  TMonitor MonitorFromWindow(HWND aWnd, TMonitorDefaultTo aDefault = TMonitorDefaultTo::mdNearest) const;
  TMonitor MonitorFromPoint(POINT aPoint, TMonitorDefaultTo aDefault = TMonitorDefaultTo::mdNearest) const;
  // The primary monitor's.
  int PixelsPerInch() const;

  TCustomForm* ActiveForm() const { return fActiveForm; }
  TWinControl* ActiveControl() const { return fActiveControl; }
  // Each fires its event, with the screen as Sender, when the value changes.
  void SetActiveForm(TCustomForm* aForm);
  void SetActiveControl(TWinControl* aControl);

  TNotifyEvent OnActiveFormChange;
  TNotifyEvent OnActiveControlChange;

 private:
  friend class TCustomForm;
  friend class TControl;
  // A control or form that goes stops being active, without an event.
  void ControlDestroyed(const TControl* aControl);

  std::vector<TCustomForm*> fForms;
  TCustomForm* fActiveForm = nullptr;
  TWinControl* fActiveControl = nullptr;
};

using TExceptionEvent = TMethodEvent<TObject*, const Exception&>;

class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* aOwner) : TComponent(aOwner) {}
  // Frees the forms and data modules it owns while it is still whole.
  ~TApplication() override;

  // The window that owns the application's message boxes; nil until it is set.
  HWND Handle() const { return fHandle; }
  void SetHandle(HWND aHandle) { fHandle = aHandle; }
  // The full path of the process's executable.
  String ExeName() const;
  const String& Title() const { return fTitle; }
  void SetTitle(const String& aTitle) { fTitle = aTitle; }

  // Called inside a catch block: the exception goes to OnException when that is set, else it
  // is shown. An exception of another kind than Exception counts as one with its text.
  void HandleException(TObject* aSender);
  // A box with the message (a full stop added when it ends without one), the title as caption.
  void ShowException(const Exception& aException);
  // A message box owned by Handle; answers the button pressed.
  int MessageBox(const String& aText, const String& aCaption, UINT aFlags);

  TExceptionEvent OnException;

 private:
  HWND fHandle = nullptr;
  String fTitle;
};

extern TApplication* Application;
extern TScreen* Screen;

// Unit start-up and shut-down: create Screen and Application; free Application (and with it
// every form and data module it owns), then Screen.
namespace uForms {
void Initialization();
void Finalization();
}  // namespace uForms
