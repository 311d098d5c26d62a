#pragma once
// Pens' lines and the focus rectangle's dotted frame, drawn a run of pixels at a time. A line's
// pixels are those of the Bresenham walk from its start to its end; the walk yields them a row
// (or, for a steep line, a column) at a time, and each run is filled through the clip at once.
// Used under the drawing table's lock.
#include <span>

#include "platform/winapi/gdi/Paint.h"

// The dash pattern of a 1-pixel pen of style aStyle: lengths of ink and gap, alternating, ink
// first; empty for a solid pen.
std::span<const int> DashPattern(int aStyle);

// A pen's line in device coordinates, without its end point. Only the part near the clip is
// walked: a line that starts far away starts where it comes near, its dash pattern's phase kept,
// and ends where it has gone.
void DrawPenLine(const TPaintTarget& aTarget, const TPenObject& aPen, POINT aFrom, POINT aTo);

// Inverts the colour of every other pixel of the device rectangle aRect, on a checkerboard fixed
// to the raster (the pixels whose x + y is even).
void InvertCheckered(const TPaintTarget& aTarget, const RECT& aRect);
