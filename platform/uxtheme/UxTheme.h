#pragma once
// The visual-styles library, libuxtheme.so: themed parts of controls drawn on device contexts.
// Its functions are C symbols, looked up by name at run time; this header gives their types.
// Whether visual styles are on is the session's setting in libwinapi (SetVisualStylesActive).
#include "platform/uxtheme/UxThemeTypes.h"

#pragma GCC visibility push(default)
extern "C" {
// The theme of the first class of aClassList (";"-separated) that is drawn here; 0 when none is
// or visual styles are off.
HTHEME OpenThemeData(HWND aWnd, LPCWSTR aClassList);
HRESULT CloseThemeData(HTHEME aTheme);
HRESULT DrawThemeBackground(HTHEME aTheme, HDC aDc, int aPartId, int aStateId, const RECT* aRect,
                            const RECT* aClipRect);
HRESULT DrawThemeText(HTHEME aTheme, HDC aDc, int aPartId, int aStateId, LPCWSTR aText, int aCharCount,
                      DWORD aTextFlags, DWORD aTextFlags2, const RECT* aRect);
HRESULT GetThemeBackgroundContentRect(HTHEME aTheme, HDC aDc, int aPartId, int aStateId, const RECT* aBoundingRect,
                                      RECT* aContentRect);
BOOL IsThemeBackgroundPartiallyTransparent(HTHEME aTheme, int aPartId, int aStateId);
// A new region (the caller deletes it) of the pixels the part covers.
HRESULT GetThemeBackgroundRegion(HTHEME aTheme, HDC aDc, int aPartId, int aStateId, const RECT* aRect, HRGN* aRegion);
// Paints aWnd's parent's background into aDc (in aWnd's client coordinates), limited to aRect
// when given: the parent gets WM_ERASEBKGND and WM_PRINTCLIENT with the DC's origin moved to its
// own client area.
HRESULT DrawThemeParentBackground(HWND aWnd, HDC aDc, const RECT* aRect);
// Visual styles on and the application's controls themed.
BOOL IsAppThemed();
BOOL IsThemeActive();
DWORD GetThemeAppProperties();
void SetThemeAppProperties(DWORD aFlags);
}
#pragma GCC visibility pop
