#include "Components/uZkDrawnButtonLayout.h"

#include <algorithm>
#include <vector>

#include "platform/rtl/Round.h"
#include "platform/rtl/Trim.h"
#include "platform/winapi/gdi/Text.h"

namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";
constexpr char16_t kEllipsis = u'\u2026';

int Width(const RECT& aRect) { return aRect.right - aRect.left; }
int Height(const RECT& aRect) { return aRect.bottom - aRect.top; }

int RoundedScale(int aValue, int aNumerator, int aDenominator) {
  return static_cast<int>(Round(static_cast<long double>(aValue) * aNumerator / aDenominator).value_or(0));
}

int StrippedTextWidth(const TZkTextMeasure& aMeasure, std::u16string_view aText) {
  return aMeasure.TextWidth(StripAccelerator(aText));
}

// The caption broken into lines at blanks, each as wide as aWidth where that can be.
std::vector<String> WrappedLines(String aRest, int aWidth, const TZkTextMeasure& aMeasure) {
  std::vector<String> lines;
  while (!aRest.empty()) {
    if (StrippedTextWidth(aMeasure, aRest) <= aWidth) {
      lines.push_back(aRest);
      break;
    }
    String line = aRest;
    for (size_t blank; StrippedTextWidth(aMeasure, line) > aWidth && (blank = line.rfind(u' ')) != String::npos;)
      line.resize(blank);
    aRest.erase(0, line.size() + 1);
    lines.push_back(std::move(line));
  }
  return lines;
}

// aLine (with an ellipsis after it when aEllipsis) cut from the end until it fits aWidth.
String FittedLine(String aLine, bool aEllipsis, int aWidth, const TZkTextMeasure& aMeasure) {
  if (StrippedTextWidth(aMeasure, aEllipsis ? aLine + kEllipsis : aLine) <= aWidth)
    return aEllipsis ? aLine + kEllipsis : aLine;
  while (!aLine.empty()) {
    aLine.pop_back();
    if (StrippedTextWidth(aMeasure, aLine + kEllipsis) <= aWidth) break;
  }
  return aLine + kEllipsis;
}

}  // namespace

String StripAccelerator(std::u16string_view aText) {
  String stripped;
  for (size_t i = 0; i < aText.size(); ++i) {
    if (aText[i] != u'&') {
      stripped += aText[i];
    } else if (i + 1 == aText.size()) {
      stripped += u' ';
    } else if (aText[i + 1] == u'&') {
      stripped += u'&';
      ++i;
    }
  }
  return stripped;
}

TZkButtonLayout CalcButtonLayout(const TZkButtonLayoutSettings& aSettings, const RECT& aBounds,
                                 std::u16string_view aCaption, const TZkTextMeasure& aMeasure) {
  const String caption = Trim(aCaption);
  const int w = Width(aBounds);
  const int h = Height(aBounds);
  const int gw = aSettings.GlyphWidth;
  const int gh = aSettings.GlyphHeight;
  const bool hasGlyph = gw != 0 && gh != 0;
  const int s = !caption.empty() && hasGlyph ? aSettings.Spacing : 0;
  const bool sideways = aSettings.Layout == blGlyphLeft || aSettings.Layout == blGlyphRight;

  RECT g{0, 0, 0, 0};
  if (hasGlyph && aSettings.StretchGlyph)
    g = sideways ? RECT{0, 0, RoundedScale(gw, h, gh), h} : RECT{0, 0, w, RoundedScale(gh, w, gw)};
  else if (hasGlyph)
    g = RECT{0, 0, gw, gh};
  RECT t{0, 0, w, h};
  if (hasGlyph) t = sideways ? RECT{0, 0, w - Width(g) - s, h} : RECT{0, 0, w, h - Height(g) - s};

  const int available = t.right;
  std::vector<String> lines;
  if (!caption.empty()) lines = aSettings.WordWrap ? WrappedLines(caption, available, aMeasure) : std::vector{caption};
  const int lineHeight = aMeasure.TextHeight();
  bool cut = false;
  while (!lines.empty() && static_cast<long long>(lines.size()) * lineHeight > t.bottom) {
    lines.pop_back();
    cut = true;
  }
  int widest = 0;
  String text;
  for (size_t i = 0; i < lines.size(); ++i) {
    lines[i] = FittedLine(lines[i], cut && i + 1 == lines.size(), available, aMeasure);
    widest = std::max(widest, StrippedTextWidth(aMeasure, lines[i]));
    if (i) text += kLineBreak;
    text += lines[i];
  }
  const int textHeight = static_cast<int>(lines.size()) * lineHeight;
  t.right = t.left + widest;
  t.bottom = t.top + textHeight;

  int bw;
  int bh;
  if (sideways) {
    bw = Width(g) + s + widest;
    bh = std::max(textHeight, Height(g));
    const int glyphDx = aSettings.Layout == blGlyphLeft ? 0 : bw - Width(g);
    const int textDx = aSettings.Layout == blGlyphLeft ? Width(g) + s : 0;
    OffsetRect(&g, glyphDx, (bh - Height(g)) / 2);
    OffsetRect(&t, textDx, (bh - textHeight) / 2);
  } else {
    bw = std::max(widest, Width(g));
    bh = Height(g) + s + textHeight;
    const int glyphDy = aSettings.Layout == blGlyphTop ? 0 : bh - Height(g);
    const int textDy = aSettings.Layout == blGlyphTop ? Height(g) + s : 0;
    OffsetRect(&g, (bw - Width(g)) / 2, glyphDy);
    OffsetRect(&t, (bw - widest) / 2, textDy);
  }
  const int dy[] = {0, (h - bh) / 2, h - bh};
  const int dx[] = {0, (w - bw) / 2, w - bw};
  OffsetRect(&g, aBounds.left + dx[aSettings.HorizontalAlignment], aBounds.top + dy[aSettings.VerticalAlignment]);
  OffsetRect(&t, aBounds.left + dx[aSettings.HorizontalAlignment], aBounds.top + dy[aSettings.VerticalAlignment]);
  return {g, t, text};
}

String TrimmedLines(std::u16string_view aText) {
  String joined;
  for (size_t start = 0;;) {
    const size_t end = aText.find_first_of(u"\r\n", start);
    if (start) joined += kLineBreak;
    joined += Trim(aText.substr(start, end == std::u16string_view::npos ? end : end - start));
    if (end == std::u16string_view::npos) break;
    start = end + (aText.substr(end, 2) == kLineBreak ? 2 : 1);
  }
  return joined;
}

UINT ButtonTextFlags(TButtonLayout aLayout) {
  switch (aLayout) {
    case blGlyphLeft: return DT_LEFT | DT_VCENTER;
    case blGlyphRight: return DT_RIGHT | DT_VCENTER;
    case blGlyphTop: return DT_CENTER | DT_TOP;
    case blGlyphBottom: return DT_CENTER | DT_BOTTOM;
  }
  return DT_CENTER | DT_TOP;
}
