#pragma once
// The X11 display: a real window for each top-level window, its pixels put on the screen with
// XPutImage, X events turned into display events (keys as virtual keys, the window manager's
// close button as Close). Its monitor is the X server's default screen. A request that the server
// refuses goes to the debugger's output.
#include "platform/winapi/display/Display.h"

// Nil when the display aName cannot be opened.
std::unique_ptr<TDisplay> CreateX11Display(const char* aName);
