#include "platform/winapi/gdi/Paint.h"

#include <pixman.h>

void TPaintTarget::FillRect(const RECT& aRect, TPixel aPixel) const {
  ForEachPart(aRect, [&](const RECT& aPart) {
    // pixman counts the rows of a bottom-up raster from its top one, going back in memory.
    pixman_fill(raster->ScanLine(0), raster->RowStep(), 32, aPart.left, aPart.top, aPart.right - aPart.left,
                aPart.bottom - aPart.top, aPixel);
  });
}
