#pragma once
// One line of text in a DC's font, measured and drawn. Used under the drawing table's lock.
#include "platform/winapi/gdi/FontFaces.h"
#include "platform/winapi/gdi/Paint.h"

struct TTextFont {
  TSizedFace& face;
  const LOGFONTW& logFont;
};

// The DC's selected font (the system font when it has none).
TTextFont FontOf(const TDcState& aState);

// aRect cut to aClip (nil: none); empty where they do not meet.
RECT Clipped(const RECT& aRect, const RECT* aClip);

int TextWidth(TSizedFace& aFace, const char16_t* aText, int aCount);

// Draws the line with its cell's upper-left corner at the device point aAt, clipped by aTarget
// and by aClip (device coordinates, nil: none), in the text colour; the background is not filled.
void DrawTextRun(const TPaintTarget& aTarget, const TTextFont& aFont, POINT aAt, const char16_t* aText, int aCount,
                 const RECT* aClip);
// A line of the font's underline thickness under the cell from x aLeft to aRight (device).
void DrawUnderline(const TPaintTarget& aTarget, const TTextFont& aFont, POINT aAt, int aLeft, int aRight,
                   const RECT* aClip);
