// A visual-styles library that answers "themed" but lacks the drawing functions.
#include "platform/winapi/core/WinTypes.h"

extern "C" __attribute__((visibility("default"))) BOOL IsAppThemed() { return TRUE; }
extern "C" __attribute__((visibility("default"))) BOOL IsThemeActive() { return TRUE; }
