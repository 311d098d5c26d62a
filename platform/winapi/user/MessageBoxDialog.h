#pragma once
// The message box as a modal dialog on a real display (see user/MessageBox.h for its keys): the
// owner's top-level window is disabled while it runs. Answers the button pressed, 0 when the
// queue's WM_QUIT ended it (the quit is posted again) or the dialog could not be made.
#include <string_view>

#include "platform/winapi/core/WinTypes.h"

int RunMessageBoxDialog(HWND aOwner, std::u16string_view aText, std::u16string_view aCaption, UINT aType);
