#pragma once
// Windows whose messages go to a method of an object instead of a window procedure.
#include <functional>

#include "platform/rtl/Messages.h"
#include "platform/winapi/core/WinTypes.h"

using TWndMethod = std::function<void(TMessage& aMessage)>;

// A new window (a child of aParent, when given) whose every message goes to aMethod with a
// Result of 0 to start with; the method lives as long as the window. Raises Exception when the
// window cannot be made.
HWND AllocateHWnd(TWndMethod aMethod, HWND aParent = nullptr);
void DeallocateHWnd(HWND aWnd);
