#pragma once
// Fonts and text. Faces are found by fontconfig and drawn by FreeType. The user-interface faces
// of the original system ("Segoe UI", "Tahoma", "MS Sans Serif", "MS Shell Dlg" ...) are drawn
// with DejaVu Sans, "Courier New" and "Consolas" with DejaVu Sans Mono (fontconfig's nearest
// face where those are missing); any other name is asked of fontconfig as it is.
#include "platform/winapi/gdi/Gdi.h"

constexpr int LF_FACESIZE = 32;

constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE NONANTIALIASED_QUALITY = 3;  // every pixel fully ink or not: exact pixel tests
constexpr BYTE ANTIALIASED_QUALITY = 4;

struct LOGFONTW {
  LONG lfHeight;  // below 0: the em height in pixels; above 0: ascent + descent; 0: default
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};

struct TEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};

// Fails (nil) only for a nil record; a face that fontconfig cannot find falls back to its default.
// Em heights above 4096 pixels draw as 4096.
HFONT CreateFontIndirectW(const LOGFONTW* aLogFont);
// GetObjectW (Gdi.h) of a font fills a LOGFONTW.

BOOL GetTextMetricsW(HDC aDc, TEXTMETRICW* aMetrics);
// Width of aCount units of aText with the selected font, and its cell height.
BOOL GetTextExtentPoint32W(HDC aDc, LPCWSTR aText, int aCount, SIZE* aSize);

// The text's cell from (aX, aY) at its upper-left corner; in OPAQUE mode the cell is first filled
// with the background colour.
BOOL TextOutW(HDC aDc, int aX, int aY, LPCWSTR aText, int aCount);

constexpr UINT ETO_OPAQUE = 0x2;
constexpr UINT ETO_CLIPPED = 0x4;
// As TextOutW; ETO_OPAQUE fills aRect with the background colour, ETO_CLIPPED clips to it.
BOOL ExtTextOutW(HDC aDc, int aX, int aY, UINT aOptions, const RECT* aRect, LPCWSTR aText, UINT aCount,
                 const int* aDx);

constexpr UINT DT_TOP = 0x0;
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_BOTTOM = 0x8;
constexpr UINT DT_WORDBREAK = 0x10;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr UINT DT_NOCLIP = 0x100;
constexpr UINT DT_CALCRECT = 0x400;
constexpr UINT DT_NOPREFIX = 0x800;
constexpr UINT DT_END_ELLIPSIS = 0x8000;
constexpr UINT DT_HIDEPREFIX = 0x100000;
constexpr UINT DT_PREFIXONLY = 0x200000;

// Lines break at CR LF, CR or LF (not with DT_SINGLELINE) and, with DT_WORDBREAK, between words
// where a line would pass the right edge. "&x" underlines x (not with DT_NOPREFIX; DT_HIDEPREFIX
// hides the underline, DT_PREFIXONLY draws only it); "&&" is one ampersand. DT_END_ELLIPSIS cuts
// a line too wide for the rectangle and ends it with "...". DT_VCENTER and DT_BOTTOM apply to
// single lines only. DT_CALCRECT draws nothing and sets the rectangle's right and bottom edges to
// the text's extent (an empty text has none). aCount -1: up to the NUL. Answers the text's height
// (0 on failure).
int DrawTextW(HDC aDc, LPCWSTR aText, int aCount, RECT* aRect, UINT aFormat);
