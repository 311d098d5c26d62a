#pragma once
// Text as the drawing code drew it: each glyph rendered by FreeType the first time its code
// point was asked for, and its coverage blended pixel by pixel through the clip. The reference
// that the glyph cache and the one-pass compositing are compared with.
#include "platform/winapi/gdi/Text.h"
#include "tests/winapi/gdi/GdiReferenceCanvas.h"

// ExtTextOutW in aFont, whose face name is a family fontconfig knows (it is looked up as it is).
void ReferenceExtTextOut(const TReferenceCanvas& aCanvas, const LOGFONTW& aFont, int aX, int aY, UINT aOptions,
                         const RECT* aRect, const char16_t* aText, int aCount, const int* aDx);
