#pragma once
// Alpha blending and gradients, as the system's image-blending library offers them. Both check
// their rectangles and indices and answer FALSE (last error ERROR_INVALID_PARAMETER) instead of
// reading outside what they were given.
#include "platform/winapi/gdi/Gdi.h"

constexpr BYTE AC_SRC_OVER = 0x00;
constexpr BYTE AC_SRC_ALPHA = 0x01;

struct BLENDFUNCTION {
  BYTE BlendOp;  // AC_SRC_OVER
  BYTE BlendFlags;  // 0
  BYTE SourceConstantAlpha;  // 0..255, applied to every source pixel
  BYTE AlphaFormat;  // AC_SRC_ALPHA: the source pixels carry premultiplied alpha; 0: none
};

// Blends the source rectangle (stretched to the destination one) over the destination. With
// AC_SRC_ALPHA: dest := src' + dest × (255 − alpha') / 255 per channel, src' the source scaled by
// the constant alpha, alpha' its alpha, each product rounded. Without it every byte, alpha
// included, is mixed by the constant alpha c: dest := (src × c + dest × (255 − c) + 127) / 255.
// FALSE for a negative size, a source rectangle not wholly inside the source raster, or a bad
// function.
BOOL AlphaBlend(HDC aDest, int aX, int aY, int aWidth, int aHeight, HDC aSource, int aSourceX, int aSourceY,
                int aSourceWidth, int aSourceHeight, BLENDFUNCTION aBlend);

using COLOR16 = WORD;

struct TRIVERTEX {
  LONG x;
  LONG y;
  COLOR16 Red;  // 0xFF00 is full strength
  COLOR16 Green;
  COLOR16 Blue;
  COLOR16 Alpha;
};

struct GRADIENT_RECT {
  ULONG UpperLeft;
  ULONG LowerRight;
};

struct GRADIENT_TRIANGLE {
  ULONG Vertex1;
  ULONG Vertex2;
  ULONG Vertex3;
};

constexpr ULONG GRADIENT_FILL_RECT_H = 0;
constexpr ULONG GRADIENT_FILL_RECT_V = 1;
constexpr ULONG GRADIENT_FILL_TRIANGLE = 2;

// Rectangle modes: each GRADIENT_RECT of aMesh fills the rectangle between its two vertices,
// the colour running from the left (top) vertex's to the right (bottom) one's: column i of w
// gets c0 + (c1 − c0) × i / w, each channel's high byte, alpha included. Triangles are not
// drawn (FALSE). FALSE for an index not below aNumVertex or a nil array with a count.
BOOL GradientFill(HDC aDc, const TRIVERTEX* aVertex, ULONG aNumVertex, const void* aMesh, ULONG aNumMesh,
                  ULONG aMode);

// What a 32-bit bitmap's alpha channel means when the bitmap is drawn, in one place for every
// picture drawn on a canvas.
enum TAlphaFormat : uint8_t {
  afIgnored = 0,  // alpha is ignored: the pixels are drawn opaque
  afDefined = 1,  // straight alpha: the colour is premultiplied by it on the way
  afPremultiplied = 2,  // premultiplied alpha: blended as it is
};

// Draws the source rectangle of aSource, holding pixels of alpha format aFormat, stretched into
// the destination rectangle of aDest.
BOOL DrawWithAlphaFormat(HDC aDest, const RECT& aDestRect, HDC aSource, const RECT& aSourceRect,
                         TAlphaFormat aFormat);
