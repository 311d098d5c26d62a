#pragma once
// Whether visual styles are switched on for the session: what the visual-styles library answers
// to IsThemeActive. Switching calls the installed notifier, through which the window table sends
// WM_THEMECHANGED to every window.
#include "platform/winapi/user/Messages.h"

using TThemeChangeNotifier = void (*)();

BOOL GetVisualStylesActive();
// On by default. A change calls the notifier (after the setting has changed).
void SetVisualStylesActive(BOOL aActive);
// Answers the notifier it replaces.
TThemeChangeNotifier SetThemeChangeNotifier(TThemeChangeNotifier aNotifier);
