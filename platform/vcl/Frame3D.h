#pragma once
// A three-dimensional frame drawn with two colours.
#include "platform/vcl/Graphics.h"

// Draws aWidth rings inside aRect, the top and left edges in aTopColor and the bottom and right
// ones in aBottomColor, and shrinks aRect by aWidth on every side.
void Frame3D(TCanvas& aCanvas, RECT& aRect, TColor aTopColor, TColor aBottomColor, int aWidth);
