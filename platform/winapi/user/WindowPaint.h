#pragma once
// Painting. Every top-level window has a raster of its client area (of at most 8192 × 8192 of its
// pixels, what lies beyond is drawn nowhere); its children draw on it too,
// each through a DC whose origin is its client area's and whose clip is that area within its
// ancestors' (and its window region). A window's update area collects what InvalidateRect asked
// for; invalidating a window invalidates what its children cover as well, and they are painted
// after it. The queue answers WM_PAINT for a window with an update area; BeginPaint sends
// WM_NCPAINT when the frame is to be drawn, then WM_ERASEBKGND when erasing was asked for, and
// empties the update area. Its DC is clipped to the update area as well, and to nothing for a
// window with WS_CLIPCHILDREN when one of its visible children without a window region covers
// all of that (the child paints it). What was drawn is shown on the display when the queue is next asked
// for a message, or at the end of UpdateWindow.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/winapi/user/Windows.h"

constexpr UINT WM_PRINT = 0x0317;

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;  // TRUE when WM_ERASEBKGND left the background to the painter
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};

// A nil rectangle is the whole client area.
BOOL InvalidateRect(HWND aWnd, const RECT* aRect, BOOL aErase);
BOOL ValidateRect(HWND aWnd, const RECT* aRect);
// The bounds of the update area (client coordinates); answers whether it is not empty.
BOOL GetUpdateRect(HWND aWnd, RECT* aRect, BOOL aErase);

constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_FRAME = 0x0400;
// Invalidates (with the frame and erasing as asked) or validates a rectangle of aWnd (nil: all;
// regions are not taken), painting at once with RDW_UPDATENOW.
BOOL RedrawWindow(HWND aWnd, const RECT* aUpdate, HRGN aRegion, UINT aFlags);
// Paints aWnd and its children now when they have anything to paint, then shows the result.
BOOL UpdateWindow(HWND aWnd);

HDC BeginPaint(HWND aWnd, PAINTSTRUCT* aPaint);
BOOL EndPaint(HWND aWnd, const PAINTSTRUCT* aPaint);

// The client area's DC; GetWindowDC's covers the whole window, frame included (a top-level
// window's frame belongs to the display, so there its DC draws the client area only). Each is
// given back with ReleaseDC.
HDC GetDC(HWND aWnd);
HDC GetWindowDC(HWND aWnd);
int ReleaseDC(HWND aWnd, HDC aDc);

// aRegion (window coordinates, nil: none) becomes the window's and is deleted with it; mouse
// input and drawing outside it do not reach the window. Answers nonzero on success.
int SetWindowRgn(HWND aWnd, HRGN aRegion, BOOL aRedraw);
// Copies the window's region into aRegion; ERROR when it has none.
int GetWindowRgn(HWND aWnd, HRGN aRegion);

// Paints what is pending and encodes the client area of aWnd as a PNG picture (red, green and
// blue) into aBytes; on failure aError holds the reason.
bool EncodeWindowPng(HWND aWnd, std::vector<uint8_t>& aBytes, std::string& aError);
