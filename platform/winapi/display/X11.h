#pragma once
// The X11 display: a real window for each top-level window, its pixels put on the screen with
// XPutImage, X events turned into display events (keys as virtual keys, the window manager's
// close button as Close). Its monitor is the X server's default screen, at the pixels per inch
// of the Xft.dpi resource as desktop toolkits take it (96 without it). A request that the server
// refuses goes to the debugger's output. When the server goes away the display reports Lost
// once and does nothing from then on.
#include "platform/winapi/display/Display.h"

// Nil, with the reason in aProblem, when the display aName cannot be opened or does not answer
// within 5 seconds. The server is asked first (X11Server.h), so that no open waits for one that
// never answers.
std::unique_ptr<TDisplay> CreateX11Display(const char* aName, TDisplayProblem& aProblem);
