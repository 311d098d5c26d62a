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

  // The bounds in the parent's client coordinates (a form's: on the screen, or in its parent
  // window's client area).
  int Left() const { return fLeft; }
  int Top() const { return fTop; }
  int Width() const { return fWidth; }
  int Height() const { return fHeight; }
  void SetLeft(int aLeft) { SetBounds(aLeft, fTop, fWidth, fHeight); }
  void SetTop(int aTop) { SetBounds(fLeft, aTop, fWidth, fHeight); }
  void SetWidth(int aWidth) { SetBounds(fLeft, fTop, aWidth, fHeight); }
  void SetHeight(int aHeight) { SetBounds(fLeft, fTop, fWidth, aHeight); }
  virtual void SetBounds(int aLeft, int aTop, int aWidth, int aHeight);

 private:
  TWinControl* fParent = nullptr;
  String fCaption;
  int fLeft = 0;
  int fTop = 0;
  int fWidth = 0;
  int fHeight = 0;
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

  // The window, made on first use at the control's bounds as a child window (WS_CHILD) of the
  // parent's window, or of ParentWindow. Messages sent to it go to Dispatch, and those that no
  // handler takes to the system's default; an exception there goes to the application's
  // HandleException.
  HWND Handle();
  bool HandleAllocated() const { return fHandle != nullptr; }
  void DefaultHandler(TMessage& aMessage) override;

  // A window of another binary to be the parent of this control's window when it has no parent
  // control; nil when none. A window that has been made is made again on the next use.
  HWND ParentWindow() const { return fParentWindow; }
  void SetParentWindow(HWND aParentWindow);

  // Moves and sizes the window too, once it is made.
  void SetBounds(int aLeft, int aTop, int aWidth, int aHeight) override;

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
  HWND fParentWindow = nullptr;
  std::vector<TControl*> fControls;
};
