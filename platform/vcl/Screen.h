#pragma once
// The screen: the forms of the binary, the active one and the pointer.
#include <vector>

#include "platform/vcl/ControlTypes.h"
#include "platform/vcl/Monitors.h"

class TScreen : public TComponent {
 public:
  explicit TScreen(TComponent* aOwner) : TComponent(aOwner) {}

  int FormCount() const { return static_cast<int>(fForms.size()); }
  // Raises EListError for an index outside 0 .. FormCount - 1.
  TCustomForm* Forms(int aIndex) const;

  int MonitorCount() const;
  TMonitor MonitorFromWindow(HWND aWnd, TMonitorDefaultTo aDefault = TMonitorDefaultTo::mdNearest) const;
  TMonitor MonitorFromPoint(POINT aPoint, TMonitorDefaultTo aDefault = TMonitorDefaultTo::mdNearest) const;
  TMonitor MonitorFromRect(const RECT& aRect, TMonitorDefaultTo aDefault = TMonitorDefaultTo::mdNearest) const;
  // The primary monitor's.
  int PixelsPerInch() const;

  TCustomForm* ActiveForm() const { return fActiveForm; }
  TWinControl* ActiveControl() const { return fActiveControl; }
  // Each fires its event, with the screen as Sender, when the value changes.
  void SetActiveForm(TCustomForm* aForm);
  void SetActiveControl(TWinControl* aControl);

  // The pointer over every window of the binary (crDefault: each control's own).
  TCursor Cursor() const { return fCursor; }
  void SetCursor(TCursor aCursor);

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
  TCursor fCursor = crDefault;
};

extern TScreen* Screen;
