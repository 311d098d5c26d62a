#pragma once
// The self-drawn button's caption and glyph layout: accelerator markers, lines with word wrap and
// ellipsis, the glyph-and-caption block and its alignment, the text flags of each glyph place.
#include <string_view>

#include "platform/rtl/RtlString.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/winapi/gdi/Rects.h"
#include "platform/winapi/core/WinTypes.h"

enum TZkVertJustify : uint8_t { vjTop, vjCenter, vjBottom };
enum TZkHorzJustify : uint8_t { hjLeft, hjCenter, hjRight };

// Text measured as drawn: widths of text without accelerator markers, the height of a line.
class TZkTextMeasure {
 public:
  virtual ~TZkTextMeasure() = default;
  virtual int TextWidth(std::u16string_view aText) const = 0;
  virtual int TextHeight() const = 0;
};

struct TZkButtonLayoutSettings {
  TButtonLayout Layout = blGlyphTop;
  int Spacing = 2;
  int GlyphWidth = 0;  // one glyph frame; 0 without a glyph
  int GlyphHeight = 0;
  bool StretchGlyph = false;
  bool WordWrap = false;
  TZkVertJustify VerticalAlignment = vjCenter;
  TZkHorzJustify HorizontalAlignment = hjCenter;
};

struct TZkButtonLayout {
  RECT Glyph;
  RECT Text;
  String Caption;  // the lines that fit, joined by line breaks
};

// The caption without its markers: "&x" is "x", "&&" one ampersand, a last "&" a blank.
String StripAccelerator(std::u16string_view aText);

TZkButtonLayout CalcButtonLayout(const TZkButtonLayoutSettings& aSettings, const RECT& aBounds,
                                 std::u16string_view aCaption, const TZkTextMeasure& aMeasure);

// Every line of aText trimmed, joined again by line breaks.
String TrimmedLines(std::u16string_view aText);

// The DrawTextW alignment of the caption for a glyph place.
UINT ButtonTextFlags(TButtonLayout aLayout);
