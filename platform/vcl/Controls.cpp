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
    HWND parent = Parent() ? Parent()->Handle() : nullptr;
    fHandle = AllocateHWnd([this](TMessage& aMessage) { WindowMethod(aMessage); }, parent);
  }
  return fHandle;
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
