#pragma once
// A text that a plug-in handed out: taken over by the host as UTF-8 and freed.
#include <string>

#include "platform/winapi/core/WinTypes.h"

std::string TakeText(BSTR aText);
