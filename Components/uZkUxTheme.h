#pragma once
// The visual-styles library bound at run time by name, so that the module loads without it: one
// table of its entry points, a reference count for the library, and whether the pack draws with
// visual styles now. A caller reads an entry point only after ThemesEnabled answered true.
#include "platform/uxtheme/UxThemeTypes.h"
#include "platform/winapi/gdi/Text.h"

// The entry points, in the table's order: name, result, parameters.
#define ZK_UXTHEME_ENTRY_POINTS(X)                                                                          \
  X(OpenThemeData, HTHEME, (HWND, LPCWSTR))                                                                 \
  X(CloseThemeData, HRESULT, (HTHEME))                                                                      \
  X(DrawThemeBackground, HRESULT, (HTHEME, HDC, int, int, const RECT*, const RECT*))                        \
  X(DrawThemeText, HRESULT, (HTHEME, HDC, int, int, LPCWSTR, int, DWORD, DWORD, const RECT*))               \
  X(GetThemeBackgroundContentRect, HRESULT, (HTHEME, HDC, int, int, const RECT*, RECT*))                    \
  X(GetThemeBackgroundExtent, HRESULT, (HTHEME, HDC, int, int, const RECT*, RECT*))                         \
  X(GetThemePartSize, HRESULT, (HTHEME, HDC, int, int, RECT*, int, SIZE*))                                  \
  X(GetThemeTextExtent, HRESULT, (HTHEME, HDC, int, int, LPCWSTR, int, DWORD, const RECT*, RECT*))          \
  X(GetThemeTextMetrics, HRESULT, (HTHEME, HDC, int, int, TEXTMETRICW*))                                    \
  X(GetThemeBackgroundRegion, HRESULT, (HTHEME, HDC, int, int, const RECT*, HRGN*))                         \
  X(HitTestThemeBackground, HRESULT, (HTHEME, HDC, int, int, DWORD, const RECT*, HRGN, POINT, WORD*))       \
  X(DrawThemeEdge, HRESULT, (HTHEME, HDC, int, int, const RECT*, UINT, UINT, RECT*))                        \
  X(DrawThemeIcon, HRESULT, (HTHEME, HDC, int, int, const RECT*, HIMAGELIST, int))                          \
  X(IsThemePartDefined, BOOL, (HTHEME, int, int))                                                           \
  X(IsThemeBackgroundPartiallyTransparent, BOOL, (HTHEME, int, int))                                        \
  X(GetThemeColor, HRESULT, (HTHEME, int, int, int, COLORREF*))                                             \
  X(GetThemeMetric, HRESULT, (HTHEME, HDC, int, int, int, int*))                                            \
  X(GetThemeString, HRESULT, (HTHEME, int, int, int, LPWSTR, int))                                          \
  X(GetThemeBool, HRESULT, (HTHEME, int, int, int, BOOL*))                                                  \
  X(GetThemeInt, HRESULT, (HTHEME, int, int, int, int*))                                                    \
  X(GetThemeEnumValue, HRESULT, (HTHEME, int, int, int, int*))                                              \
  X(GetThemePosition, HRESULT, (HTHEME, int, int, int, POINT*))                                             \
  X(GetThemeFont, HRESULT, (HTHEME, HDC, int, int, int, LOGFONTW*))                                         \
  X(GetThemeRect, HRESULT, (HTHEME, int, int, int, RECT*))                                                  \
  X(GetThemeMargins, HRESULT, (HTHEME, HDC, int, int, int, RECT*, MARGINS*))                                \
  X(GetThemeIntList, HRESULT, (HTHEME, int, int, int, INTLIST*))                                            \
  X(GetThemePropertyOrigin, HRESULT, (HTHEME, int, int, int, int*))                                         \
  X(SetWindowTheme, HRESULT, (HWND, LPCWSTR, LPCWSTR))                                                      \
  X(GetThemeFilename, HRESULT, (HTHEME, int, int, int, LPWSTR, int))                                        \
  X(GetThemeSysColor, COLORREF, (HTHEME, int))                                                              \
  X(GetThemeSysColorBrush, HBRUSH, (HTHEME, int))                                                           \
  X(GetThemeSysBool, BOOL, (HTHEME, int))                                                                   \
  X(GetThemeSysSize, int, (HTHEME, int))                                                                    \
  X(GetThemeSysFont, HRESULT, (HTHEME, int, LOGFONTW*))                                                     \
  X(GetThemeSysString, HRESULT, (HTHEME, int, LPWSTR, int))                                                 \
  X(GetThemeSysInt, HRESULT, (HTHEME, int, int*))                                                           \
  X(IsThemeActive, BOOL, ())                                                                                \
  X(IsAppThemed, BOOL, ())                                                                                  \
  X(GetWindowTheme, HTHEME, (HWND))                                                                         \
  X(EnableThemeDialogTexture, HRESULT, (HWND, DWORD))                                                       \
  X(IsThemeDialogTextureEnabled, BOOL, (HWND))                                                              \
  X(GetThemeAppProperties, DWORD, ())                                                                       \
  X(SetThemeAppProperties, void, (DWORD))                                                                   \
  X(GetCurrentThemeName, HRESULT, (LPWSTR, int, LPWSTR, int, LPWSTR, int))                                  \
  X(GetThemeDocumentationProperty, HRESULT, (LPCWSTR, LPCWSTR, LPWSTR, int))                                \
  X(DrawThemeParentBackground, HRESULT, (HWND, HDC, const RECT*))                                           \
  X(EnableTheming, HRESULT, (BOOL))

namespace uZkUxTheme {

#define ZK_UXTHEME_DECLARE(aName, aResult, aParameters) \
  using T##aName = aResult(*) aParameters;              \
  extern T##aName aName;
ZK_UXTHEME_ENTRY_POINTS(ZK_UXTHEME_DECLARE)
#undef ZK_UXTHEME_DECLARE

// The library's file name, constant from the module's load on (the unit's start-up may run
// before any dynamic initialisation); tests point it elsewhere before the first load.
extern LPCWSTR ThemeLibraryName;

// Set once at the unit's start-up to the answer of its LoadThemeLibrary.
extern bool ThemesAvailable;

// Takes one reference and loads the library when it is not loaded; answers whether it is.
bool LoadThemeLibrary();
// Gives back one reference; the last one frees the library and clears the table.
void ReleaseThemeLibrary();
// The library is loaded, the application is themed and visual styles are on (asked each time).
bool ThemesInUse();
// ThemesAvailable and ThemesInUse, and the library has every entry point that the controls call
// (a library without one would be called through a zero entry point): the test the controls use.
bool ThemesEnabled();
// The number of references held (for tests).
int ThemeLibraryReferences();

// Unit start-up (ThemesAvailable := LoadThemeLibrary) and shut-down (every reference given back).
void Initialization();
void Finalization();

}  // namespace uZkUxTheme
