#include "Foundation/uDvGraphics.h"

namespace {

TRIVERTEX Vertex(LONG aX, LONG aY, COLORREF aColor) {
  const auto intensity = [](BYTE aComponent) { return static_cast<COLOR16>(aComponent * 256); };
  return TRIVERTEX{aX, aY, intensity(GetRValue(aColor)), intensity(GetGValue(aColor)), intensity(GetBValue(aColor)),
                   0xFFFF};
}

}  // namespace

bool TDvGraphics::AlphaBlend(HDC aDcDest, int32_t aXDest, int32_t aYDest, int32_t aWidthDest, int32_t aHeightDest,
                             HDC aDcSrc, int32_t aXSrc, int32_t aYSrc, int32_t aWidthSrc, int32_t aHeightSrc,
                             BLENDFUNCTION aBlendFunc) {
  return ::AlphaBlend(aDcDest, aXDest, aYDest, aWidthDest, aHeightDest, aDcSrc, aXSrc, aYSrc, aWidthSrc, aHeightSrc,
                      aBlendFunc) != FALSE;
}

bool TDvGraphics::GradientFill(HDC aDc, const TRIVERTEX* aVertex, uint32_t aNumVertex, const void* aMesh,
                               uint32_t aNumMesh, uint32_t aMode) {
  return ::GradientFill(aDc, aVertex, aNumVertex, aMesh, aNumMesh, aMode) != FALSE;
}

void TDvGraphics::DrawGradient(HDC aDC, const RECT& aRect, TColor aFromColor, TColor aToColor,
                               TDvGradientOrientation aOrientation) {
  const TRIVERTEX vertices[] = {Vertex(aRect.left, aRect.top, ColorToRGB(aFromColor)),
                                Vertex(aRect.right, aRect.bottom, ColorToRGB(aToColor))};
  const GRADIENT_RECT mesh{0, 1};
  GradientFill(aDC, vertices, 2, &mesh, 1, aOrientation == goHorizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}
