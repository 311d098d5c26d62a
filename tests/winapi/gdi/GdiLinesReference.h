#pragma once
// Lines and the focus rectangle as the drawing code drew them pixel by pixel: each pixel of a
// line (or each square of a wide pen's) filled through the clip on its own. The reference that
// the span-drawing code is compared with.
#include "tests/winapi/gdi/GdiReferenceCanvas.h"

struct TReferencePen {
  int style;
  int width;  // 1 to 0x7FFF, as CreatePen holds it
  COLORREF color;
};

// MoveToEx(aFrom) and LineTo(aTo), in logical coordinates.
void ReferenceLine(const TReferenceCanvas& aCanvas, const TReferencePen& aPen, POINT aFrom, POINT aTo);
void ReferenceFocusRect(const TReferenceCanvas& aCanvas, const RECT& aRect);
