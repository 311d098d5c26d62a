#pragma once
// The look of the themed parts: how each class's part and state is drawn and what it covers.
#include "platform/winapi/gdi/Gdi.h"

enum class TThemeClass { tcButton, tcToolbar };

// Whether the class draws aPartId in aStateId.
bool KnownPart(TThemeClass aClass, int aPartId, int aStateId);
void DrawPart(TThemeClass aClass, HDC aDc, int aStateId, const RECT& aRect);
RECT PartContentRect(TThemeClass aClass, const RECT& aRect);
// Whether some pixels of the rectangle are left as they were.
bool PartPartiallyTransparent(TThemeClass aClass, int aStateId);
// A new region of the pixels that the part covers in aRect.
HRGN PartRegion(TThemeClass aClass, int aStateId, const RECT& aRect);
// Grey when disabled or aGrayed.
COLORREF PartTextColor(TThemeClass aClass, int aStateId, bool aGrayed);
