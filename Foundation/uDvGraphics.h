#pragma once
// Alpha-blended copies and gradient fills through the drawing layer's image-blending calls.
#include <cstdint>

#include "platform/vcl/Colors.h"
#include "platform/winapi/gdi/Blend.h"

enum TDvGradientOrientation : uint8_t {
  goVertical = 0,  // top to bottom
  goHorizontal = 1,  // left to right
};

class TDvGraphics {
 public:
  TDvGraphics() = delete;

  static bool AlphaBlend(HDC aDcDest, int32_t aXDest, int32_t aYDest, int32_t aWidthDest, int32_t aHeightDest,
                         HDC aDcSrc, int32_t aXSrc, int32_t aYSrc, int32_t aWidthSrc, int32_t aHeightSrc,
                         BLENDFUNCTION aBlendFunc);
  static bool GradientFill(HDC aDc, const TRIVERTEX* aVertex, uint32_t aNumVertex, const void* aMesh,
                           uint32_t aNumMesh, uint32_t aMode);
  // Fills aRect with a linear gradient from aFromColor (left or top edge) to aToColor.
  static void DrawGradient(HDC aDC, const RECT& aRect, TColor aFromColor, TColor aToColor,
                           TDvGradientOrientation aOrientation);
};
