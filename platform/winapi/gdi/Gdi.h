#pragma once
// Device contexts and drawing objects over 32-bit rasters, with the system's integer-pixel rules:
// a rectangle fills its left and top edges, not its right and bottom ones; a line leaves out
// its last point. Coordinates are logical: device = logical + viewport origin. Everything is
// clipped to the DC's clip region (device coordinates) and to its raster.
//
// Handles are numbers in one table for the process, never reused. Stock objects cannot be
// deleted (DeleteObject answers TRUE and keeps them); an object selected into a DC is deleted
// only after it is selected out again (DeleteObject answers FALSE meanwhile).
#include "platform/winapi/core/WinTypes.h"
#include "platform/winapi/gdi/Raster.h"
#include "platform/winapi/gdi/Rects.h"

using COLORREF = DWORD;  // 0x00BBGGRR

constexpr COLORREF RGB(BYTE aRed, BYTE aGreen, BYTE aBlue) {
  return static_cast<COLORREF>(aRed) | (static_cast<COLORREF>(aGreen) << 8) | (static_cast<COLORREF>(aBlue) << 16);
}
constexpr BYTE GetRValue(COLORREF aColor) { return static_cast<BYTE>(aColor); }
constexpr BYTE GetGValue(COLORREF aColor) { return static_cast<BYTE>(aColor >> 8); }
constexpr BYTE GetBValue(COLORREF aColor) { return static_cast<BYTE>(aColor >> 16); }
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// A drawing object; the kinds convert to it.
struct HGDIOBJ__ {};
using HGDIOBJ = HGDIOBJ__*;
struct HBITMAP__ : HGDIOBJ__ {};
using HBITMAP = HBITMAP__*;
struct HBRUSH__ : HGDIOBJ__ {};
using HBRUSH = HBRUSH__*;
struct HPEN__ : HGDIOBJ__ {};
using HPEN = HPEN__*;
struct HFONT__ : HGDIOBJ__ {};
using HFONT = HFONT__*;
struct HRGN__ : HGDIOBJ__ {};
using HRGN = HRGN__*;
struct HDC__;
using HDC = HDC__*;

// ---- device contexts -------------------------------------------------------------------------

// A memory DC holding the stock 1 x 1 bitmap until a bitmap is selected; aDc is not needed.
HDC CreateCompatibleDC(HDC aDc);
// A DC that draws on aRaster, which its owner keeps alive while the DC lives (a window's raster).
HDC CreateRasterDC(TRaster* aRaster);
// The raster that aDc draws on now; nil for an unknown DC.
TRaster* GetDCRaster(HDC aDc);
BOOL DeleteDC(HDC aDc);
// Saves the selected objects, colours, modes, origin and clip region; answers the level.
int SaveDC(HDC aDc);
// A negative aSavedDc counts back from the newest save.
BOOL RestoreDC(HDC aDc, int aSavedDc);

BOOL SetViewportOrgEx(HDC aDc, int aX, int aY, POINT* aOld);
BOOL GetViewportOrgEx(HDC aDc, POINT* aOrigin);
BOOL OffsetViewportOrgEx(HDC aDc, int aDx, int aDy, POINT* aOld);

// Region kinds, the answers of the clipping and region calls.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// aRegion is in device coordinates and copied; nil clears the clip region.
int SelectClipRgn(HDC aDc, HRGN aRegion);
// Rectangles in logical coordinates.
int IntersectClipRect(HDC aDc, int aLeft, int aTop, int aRight, int aBottom);
int ExcludeClipRect(HDC aDc, int aLeft, int aTop, int aRight, int aBottom);
// The bounds of what can be drawn, in logical coordinates.
int GetClipBox(HDC aDc, RECT* aRect);

COLORREF SetTextColor(HDC aDc, COLORREF aColor);
COLORREF GetTextColor(HDC aDc);
COLORREF SetBkColor(HDC aDc, COLORREF aColor);
COLORREF GetBkColor(HDC aDc);
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
int SetBkMode(HDC aDc, int aMode);
int GetBkMode(HDC aDc);

// ---- objects ---------------------------------------------------------------------------------

constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;
HGDIOBJ GetStockObject(int aObject);

// Answers the object of the same kind selected before, or nil; a region is copied into the
// clip region and the answer is its kind.
HGDIOBJ SelectObject(HDC aDc, HGDIOBJ aObject);
BOOL DeleteObject(HGDIOBJ aObject);

constexpr UINT OBJ_PEN = 1;
constexpr UINT OBJ_BRUSH = 2;
constexpr UINT OBJ_FONT = 6;
constexpr UINT OBJ_BITMAP = 7;
constexpr UINT OBJ_REGION = 8;
// 0 for an unknown handle.
DWORD GetObjectType(HGDIOBJ aObject);
HGDIOBJ GetCurrentObject(HDC aDc, UINT aType);

HBRUSH CreateSolidBrush(COLORREF aColor);

constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;
// Dashes are drawn only by pens 1 pixel wide; wider ones draw solid, as the system does. Widths
// are held within 1 to 32767.
HPEN CreatePen(int aStyle, int aWidth, COLORREF aColor);

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void* bmBits;  // a DIB section's bits, else nil
};

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // below 0: rows top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;

// Every bitmap is 32 bits per pixel, all pixels 0 at first.
HBITMAP CreateCompatibleBitmap(HDC aDc, int aWidth, int aHeight);
// Only 32 bits per pixel, BI_RGB; *aBits receives the pixels (see TRaster::Bits).
HBITMAP CreateDIBSection(HDC aDc, const BITMAPINFO* aInfo, UINT aUsage, void** aBits, HANDLE aSection, DWORD aOffset);
// The bitmap's raster; nil for an unknown handle.
TRaster* GetBitmapRaster(HBITMAP aBitmap);
// A BITMAP for a bitmap; for a font see Text.h. Answers the bytes written, 0 on failure.
int GetObjectW(HGDIOBJ aObject, int aSize, void* aBuffer);

// ---- drawing ---------------------------------------------------------------------------------

COLORREF SetPixel(HDC aDc, int aX, int aY, COLORREF aColor);
COLORREF GetPixel(HDC aDc, int aX, int aY);

int FillRect(HDC aDc, const RECT* aRect, HBRUSH aBrush);
// A frame one pixel wide just inside the rectangle.
int FrameRect(HDC aDc, const RECT* aRect, HBRUSH aBrush);
// Outline with the pen, inside with the brush.
BOOL Rectangle(HDC aDc, int aLeft, int aTop, int aRight, int aBottom);
BOOL MoveToEx(HDC aDc, int aX, int aY, POINT* aOld);
// From the current position to (aX, aY), leaving out the end point, which becomes current.
BOOL LineTo(HDC aDc, int aX, int aY);
// The dotted frame of the focus, XORed: drawing it twice gives the pixels back.
BOOL DrawFocusRect(HDC aDc, const RECT* aRect);

// Raster operations of BitBlt and PatBlt (the pattern is the selected brush).
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

BOOL PatBlt(HDC aDc, int aX, int aY, int aWidth, int aHeight, DWORD aRop);
// Destination pixels whose source lies outside the source raster are left as they are.
BOOL BitBlt(HDC aDest, int aX, int aY, int aWidth, int aHeight, HDC aSource, int aSourceX, int aSourceY, DWORD aRop);
constexpr int BLACKONWHITE = 1;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;
// Every mode picks the nearest source pixel. A negative width or height mirrors.
int SetStretchBltMode(HDC aDc, int aMode);
BOOL StretchBlt(HDC aDest, int aX, int aY, int aWidth, int aHeight, HDC aSource, int aSourceX, int aSourceY,
                int aSourceWidth, int aSourceHeight, DWORD aRop);
