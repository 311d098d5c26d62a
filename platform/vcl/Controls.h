#pragma once
// Controls: components with a parent, texts and states that take messages; windowed controls
// that hold child controls and get a window handle when one is first asked for.
#include <vector>

#include "platform/rtl/Classes.h"
#include "platform/winapi/WinTypes.h"

class TWinControl;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* aOwner) : TComponent(aOwner) {}
  // Leaves its parent.
  ~TControl() override;

  TWinControl* Parent() const { return fParent; }
  // Raises EInvalidOperation for the control itself.
  virtual void SetParent(TWinControl* aParent);

  // Delivers a message to this control's handler at once, without a window; answers its Result.
  LRESULT Perform(UINT aMsg, WPARAM aWParam, LPARAM aLParam);

  const String& Caption() const { return fCaption; }
  void SetCaption(const String& aCaption) { fCaption = aCaption; }

 private:
  TWinControl* fParent = nullptr;
  String fCaption;
};

class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* aOwner) : TControl(aOwner) {}
  // Destroys its window, then frees its child controls.
  ~TWinControl() override;

  // The window, made on first use as a child of the parent's window. Messages sent to it go to
  // Dispatch; an exception there goes to the application's HandleException.
  HWND Handle();
  bool HandleAllocated() const { return fHandle != nullptr; }

  int ControlCount() const { return static_cast<int>(fControls.size()); }
  // Raises EListError for an index outside 0 .. ControlCount - 1.
  TControl* Controls(int aIndex) const;

  // A window that has one is destroyed and made again on the next use.
  void SetParent(TWinControl* aParent) override;

 private:
  friend class TControl;
  void DestroyHandle();
  void WindowMethod(TMessage& aMessage);

  HWND fHandle = nullptr;
  std::vector<TControl*> fControls;
};
