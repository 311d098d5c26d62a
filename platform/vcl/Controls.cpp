#include "platform/vcl/Controls.h"

#include <algorithm>

#include "platform/rtl/AllocateHWnd.h"
#include "platform/rtl/Lists.h"
#include "platform/vcl/Forms.h"
#include "platform/winapi/user/Windows.h"

// TControl

TControl::~TControl() {
  if (fParent) SetParent(nullptr);
  if (Screen) Screen->ControlDestroyed(this);
}

void TControl::SetParent(TWinControl* aParent) {
  if (aParent == fParent) return;
  if (aParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (fParent) std::erase(fParent->fControls, this);
  fParent = aParent;
  if (fParent) fParent->fControls.push_back(this);
}

void TControl::SetBounds(int aLeft, int aTop, int aWidth, int aHeight) {
  fLeft = aLeft;
  fTop = aTop;
  fWidth = aWidth;
  fHeight = aHeight;
}

LRESULT TControl::Perform(UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
  TMessage message{aMsg, aWParam, aLParam, 0};
  Dispatch(message);
  return message.Result;
}

// TWinControl

TWinControl::~TWinControl() {
  DestroyHandle();
  while (!fControls.empty()) delete fControls.back();
}

HWND TWinControl::Handle() {
  if (!fHandle) {
    HWND parent = Parent() ? Parent()->Handle() : fParentWindow;
    fHandle = AllocateHWnd([this](TMessage& aMessage) { WindowMethod(aMessage); }, parent);
    if (parent) SetWindowLongPtrW(fHandle, GWL_STYLE, WS_CHILD);
    SetWindowPos(fHandle, nullptr, Left(), Top(), Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return fHandle;
}

void TWinControl::DefaultHandler(TMessage& aMessage) {
  if (fHandle) aMessage.Result = DefWindowProcW(fHandle, aMessage.Msg, aMessage.WParam, aMessage.LParam);
}

void TWinControl::SetParentWindow(HWND aParentWindow) {
  if (aParentWindow == fParentWindow) return;
  DestroyHandle();
  fParentWindow = aParentWindow;
}

void TWinControl::SetBounds(int aLeft, int aTop, int aWidth, int aHeight) {
  TControl::SetBounds(aLeft, aTop, aWidth, aHeight);
  if (fHandle) SetWindowPos(fHandle, nullptr, aLeft, aTop, aWidth, aHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::WindowMethod(TMessage& aMessage) {
  try {
    Dispatch(aMessage);
  } catch (...) {
    if (Application) Application->HandleException(this);
  }
  if (aMessage.Msg == WM_NCDESTROY) fHandle = nullptr;
}

void TWinControl::DestroyHandle() {
  if (fHandle) DeallocateHWnd(fHandle);
}

TControl* TWinControl::Controls(int aIndex) const {
  if (aIndex < 0 || aIndex >= ControlCount()) throw EListError::IndexOutOfBounds(aIndex);
  return fControls[aIndex];
}

void TWinControl::SetParent(TWinControl* aParent) {
  if (aParent != Parent() && aParent != this) DestroyHandle();
  TControl::SetParent(aParent);
}
