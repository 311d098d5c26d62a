#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/gdi/TextRun.h"

namespace {

// A line as it is shown: prefix markers taken out, the characters they mark listed.
struct TShownLine {
  std::u16string text;
  std::vector<size_t> underlined;
};

TShownLine Shown(std::u16string_view aText, bool aPrefixes) {
  TShownLine line;
  for (size_t i = 0; i < aText.size(); ++i) {
    if (aPrefixes && aText[i] == u'&') {
      if (++i == aText.size()) break;  // a marker at the end marks nothing
      if (aText[i] != u'&') line.underlined.push_back(line.text.size());
    }
    line.text += aText[i];
  }
  return line;
}

std::vector<std::u16string_view> Paragraphs(std::u16string_view aText, bool aSingleLine) {
  std::vector<std::u16string_view> paragraphs;
  if (aSingleLine) return {aText};
  size_t start = 0;
  for (size_t i = 0; i < aText.size(); ++i) {
    if (aText[i] != u'\r' && aText[i] != u'\n') continue;
    paragraphs.push_back(aText.substr(start, i - start));
    if (aText[i] == u'\r' && i + 1 < aText.size() && aText[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  paragraphs.push_back(aText.substr(start));
  return paragraphs;
}

class TLayout {
 public:
  TLayout(TSizedFace& aFace, int aWidth, UINT aFormat) : fFace(aFace), fWidth(aWidth), fFormat(aFormat) {}

  int Width(std::u16string_view aText) const { return TextWidth(fFace, aText.data(), static_cast<int>(aText.size())); }

  // The lines of one paragraph: broken between words where the width asks for it.
  void AddParagraph(TShownLine aLine, std::vector<TShownLine>& aLines) const {
    if (!(fFormat & DT_WORDBREAK)) return aLines.push_back(Ellipsised(std::move(aLine)));
    const std::u16string& text = aLine.text;
    const auto wordEnd = [&](size_t aFrom) { return std::min(text.find(u' ', aFrom), text.size()); };
    for (size_t start = 0;;) {
      // Words while they fit; a first word that does not fit stands alone. Widths add up, so
      // each word (with the spaces before it) is measured once.
      size_t end = wordEnd(start);
      int64_t width = Width(std::u16string_view(text).substr(start, end - start));
      for (size_t next = text.find_first_not_of(u' ', end); next != std::u16string::npos;
           next = text.find_first_not_of(u' ', end)) {
        const size_t nextEnd = wordEnd(next);
        const int more = Width(std::u16string_view(text).substr(end, nextEnd - end));
        if (width + more > fWidth) break;
        width += more;
        end = nextEnd;
      }
      aLines.push_back(Ellipsised(Slice(aLine, start, end)));
      start = text.find_first_not_of(u' ', end);
      if (start == std::u16string::npos) return;
    }
  }

 private:
  static TShownLine Slice(const TShownLine& aLine, size_t aStart, size_t aEnd) {
    TShownLine part{aLine.text.substr(aStart, aEnd - aStart), {}};
    for (size_t index : aLine.underlined)
      if (index >= aStart && index < aEnd) part.underlined.push_back(index - aStart);
    return part;
  }

  // A line too wide, cut and ended with "..." where the format asks for it.
  TShownLine Ellipsised(TShownLine aLine) const {
    if (!(fFormat & DT_END_ELLIPSIS) || Width(aLine.text) <= fWidth) return aLine;
    static constexpr std::u16string_view kEllipsis = u"...";
    // As many characters as fit before the ellipsis.
    const int64_t room = int64_t{fWidth} - Width(kEllipsis);
    size_t keep = 0;
    int64_t width = 0;
    ForEachCodePoint(aLine.text.data(), static_cast<int>(aLine.text.size()), [&](char32_t aCodePoint, int aIndex) {
      width += fFace.Advance(aCodePoint);
      if (width <= room && keep == static_cast<size_t>(aIndex)) keep = aIndex + (aCodePoint > 0xFFFF ? 2 : 1);
    });
    TShownLine cut = Slice(aLine, 0, keep);
    cut.text += kEllipsis;
    return cut;
  }

  TSizedFace& fFace;
  int fWidth;
  UINT fFormat;
};

}  // namespace

int DrawTextW(HDC aDc, LPCWSTR aText, int aCount, RECT* aRect, UINT aFormat) {
  if (!aRect || (!aText && aCount != 0)) return FailWith<int>(ERROR_INVALID_PARAMETER, 0);
  std::lock_guard guard(GdiLock());
  TDcObject* dc = FindDc(aDc);
  if (!dc) return FailWith<int>(ERROR_INVALID_HANDLE, 0);
  const std::u16string_view text =
      !aText ? std::u16string_view() : aCount < 0 ? std::u16string_view(aText) : std::u16string_view(aText, aCount);
  const TTextFont font = FontOf(dc->state);
  // Coordinates far apart or near the ends of their range are held within it.
  const TLayout layout(font.face, SaturatedSum(aRect->right, -int64_t{aRect->left}), aFormat);
  std::vector<TShownLine> lines;
  if (!text.empty())
    for (std::u16string_view paragraph : Paragraphs(text, aFormat & DT_SINGLELINE))
      layout.AddParagraph(Shown(paragraph, !(aFormat & DT_NOPREFIX)), lines);
  const int lineHeight = font.face.Height();
  const int height = SaturatedSum(int64_t{lineHeight} * static_cast<int64_t>(lines.size()), 0);
  if (aFormat & DT_CALCRECT) {
    int width = 0;
    for (const TShownLine& line : lines) width = std::max(width, layout.Width(line.text));
    aRect->right = SaturatedSum(aRect->left, width);
    aRect->bottom = SaturatedSum(aRect->top, height);
    return height;
  }
  const std::optional<TPaintTarget> target = PaintTargetOf(aDc);
  if (!target) return FailWith<int>(ERROR_INVALID_HANDLE, 0);
  const RECT box = target->Device(*aRect);
  const RECT* clip = aFormat & DT_NOCLIP ? nullptr : &box;
  int y = box.top;
  if (aFormat & DT_SINGLELINE) {
    if (aFormat & DT_BOTTOM)
      y = SaturatedSum(box.bottom, -lineHeight);
    else if (aFormat & DT_VCENTER)
      y = SaturatedSum(box.top, (int64_t{box.bottom} - box.top - lineHeight) / 2);
  }
  for (const TShownLine& line : lines) {
    const int width = layout.Width(line.text);
    const int x = aFormat & DT_RIGHT    ? SaturatedSum(box.right, -width)
                  : aFormat & DT_CENTER ? SaturatedSum(box.left, (int64_t{box.right} - box.left - width) / 2)
                                        : box.left;
    const POINT at{x, y};
    const int count = static_cast<int>(line.text.size());
    if (!(aFormat & DT_PREFIXONLY)) {
      if (target->state->bkMode == OPAQUE)
        target->FillRect(Clipped(RectOf(x, y, width, lineHeight), clip), ColorPixel(target->state->bkColor));
      DrawTextRun(*target, font, at, line.text.data(), count, clip);
    }
    if (!(aFormat & DT_HIDEPREFIX))
      for (size_t index : line.underlined)
        DrawUnderline(*target, font, at, SaturatedSum(x, layout.Width(std::u16string_view(line.text).substr(0, index))),
                      SaturatedSum(x, layout.Width(std::u16string_view(line.text).substr(0, index + 1))), clip);
    y = SaturatedSum(y, lineHeight);
  }
  return height;
}
