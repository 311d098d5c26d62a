#pragma once
// The headless display: windows are shown nowhere and input comes from a script. Tests queue
// what a user would do; the message queue takes it as it would take a real display's events.
// The pixels of a window are read through its device context (GetPixel) or written as a
// picture (WriteWindowPng of user/WindowPaint.h). It has no monitors of its own: the monitor list
// keeps its default.
#include "platform/winapi/display/Display.h"

std::unique_ptr<TDisplay> CreateHeadlessDisplay();

// Whether the process's display is the headless one.
bool IsHeadlessDisplay();
// Queues aEvent for the headless display; ignored under another display.
void HeadlessScript(const TDisplayEvent& aEvent);
// The mouse at (aX, aY) in the client area of the top-level window aWnd: moved there, a button
// pressed or released there.
void HeadlessMouse(TDisplayEventKind aKind, HWND aWnd, int aX, int aY, TMouseButton aButton = TMouseButton::Left);
// A key pressed or released (aDown false).
void HeadlessKey(WORD aKey, bool aDown);
