/*
 * Builds the expected cutting-table text for a test solution by plain recursion. ReferencePlot
 * visits the sheets in order, and for each one Cuts finds the cuts that cross a region from edge
 * to edge, splits the region there and calls itself for every part with the direction turned.
 * Piece adds one letter and size per part and throws when the tree is too deep; ReferencePlot
 * turns that exception into an error box and goes on with the next sheet.
 */
#include "tests/Plugins/CutTreeReference.h"

#include <algorithm>
#include <cstdio>

#include "Plugins/Zodadid/uPluginMain.h"
#include "platform/rtl/Exception.h"

namespace {

constexpr char16_t kLetters[] = u"XYZWQR";
const char16_t* const kTooDeep = u"The cut tree is too deep.";

// The sums go through unsigned so that extreme coordinates wrap round instead of overflowing a
// signed integer, which is undefined: Add(2147483647, 1) gives -2147483648.
int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

// OleCheck looks only at the returned code; this also turns a null interface handed back with
// success into an exception.
template <class I>
I* Required(I* aInterface) {
  if (!aInterface) throw EOleSysError(E_POINTER);
  return aInterface;
}

// Levels 0 to 5 have a letter each, so the check has to come before the table is read.
void Piece(String& aTree, int32_t aLevel, int32_t aExtent) {
  if (aLevel > 5) throw Exception(kTooDeep);
  aTree += kLetters[aLevel];
  aTree += TPluginMain::ToHex(aExtent);
}

// aDirection is 1 when a split by vertical cuts is preferred and 0 for horizontal ones. It starts
// at 1 on level 0 and both alternate together, so X, Z and Q carry widths and Y, W and R heights.
String Cuts(ISolutionSheet* aSheet, int32_t aLevel, uint8_t aDirection, int32_t aX, int32_t aY, int32_t aW,
            int32_t aH) {
  String result;
  // Two cuts at the same position leave a part of size 0; it gets its piece from the caller but is
  // not divided further.
  if (aW == 0 || aH == 0) return result;
  TComPtr<ISolutionCuts> cuts;
  OleCheck(aSheet->GetSolutionCuts(cuts.Out()));
  int32_t count = 0;
  OleCheck(Required(cuts.get())->GetCount(&count));
  std::vector<int32_t> vertical, horizontal;
  for (int32_t i = 0; i < count; ++i) {
    TComPtr<ISolutionCut> cut;
    OleCheck(cuts->GetItem(i, cut.Out()));
    int32_t x1, y1, x2, y2;
    OleCheck(Required(cut.get())->GetX1(&x1));
    OleCheck(cut->GetY1(&y1));
    OleCheck(cut->GetX2(&x2));
    OleCheck(cut->GetY2(&y2));
    const int32_t minX = std::min(x1, x2), maxX = std::max(x1, x2);
    const int32_t minY = std::min(y1, y2), maxY = std::max(y1, y2);
    if (x1 == x2) {
      // Only a cut that spans the whole region and lies strictly inside it counts. In a region
      // 1000 x 500 at (0, 0), a cut from (400, 0) to (400, 500) gives position 400; one ending at
      // y 300 is passed over here.
      if (minY == aY && maxY == Add(aY, aH) && aX < x1 && x1 < Add(aX, aW)) vertical.push_back(x1);
    } else if (minX == aX && maxX == Add(aX, aW) && aY < minY && minY < Add(aY, aH)) {
      horizontal.push_back(y1);
    }
  }
  bool splitsVertically;
  if ((!vertical.empty() && aDirection == 1) || (aDirection == 0 && horizontal.empty() && !vertical.empty()))
    splitsVertically = true;
  else if ((!horizontal.empty() && aDirection == 0) || (aDirection == 1 && vertical.empty() && !horizontal.empty()))
    splitsVertically = false;
  else
    return result;
  int32_t level = aLevel;
  // When only the other direction has cuts, a piece with the region's full extent fills the
  // skipped level, which keeps letters and directions in step.
  if (splitsVertically && aDirection == 0) Piece(result, level++, aH);
  if (!splitsVertically && aDirection == 1) Piece(result, level++, aW);
  std::vector<int32_t>& list = splitsVertically ? vertical : horizontal;
  std::sort(list.begin(), list.end());
  int32_t prev = splitsVertically ? aX : aY;
  for (const int32_t position : list) {
    Piece(result, level, Sub(position, prev));
    result += splitsVertically ? Cuts(aSheet, level + 1, 0, prev, aY, Sub(position, prev), aH)
                               : Cuts(aSheet, level + 1, 1, aX, prev, aW, Sub(position, prev));
    prev = position;
  }
  // The cuts leave one part more than their number: a cut at 400 in a width of 1000 gives X with
  // 400, then X with the remaining 600.
  const int32_t last = splitsVertically ? Sub(Add(aX, aW), prev) : Sub(Add(aY, aH), prev);
  Piece(result, level, last);
  result += splitsVertically ? Cuts(aSheet, level + 1, 0, prev, aY, last, aH)
                             : Cuts(aSheet, level + 1, 1, aX, prev, aW, last);
  return result;
}

std::string Narrow(const String& aText) { return std::string(aText.begin(), aText.end()); }

}  // namespace

TReferencePlot ReferencePlot(TTestSolution& aSolution) {
  TReferencePlot plot;
  int32_t n = 1;
  for (size_t i = 0; i < aSolution.Sheets.size(); ++i) {
    TTestSheet& sheet = aSolution.Sheets[i];
    const auto [sizeX, sizeY, originX, originY] = sheet.Dimensions;
    try {
      // The tree is finished before anything is added to the program, so a sheet that throws
      // leaves no partial text. It also uses up no number: if the second of three sheets fails,
      // the third is written as number 2, while the error box counts sheets by position.
      const String tree = Cuts(&sheet, 0, 1, originX, originY, Sub(sizeX, originX), Sub(sizeY, originY));
      plot.Program += Narrow(u"[P1H" + TPluginMain::ToHex(n) + u"R" + TPluginMain::ToHex(sizeX) + u"R" +
                             TPluginMain::ToHex(sizeY) + u"x" + TPluginMain::ToHex(Add(originX, originX)) + u"y" +
                             TPluginMain::ToHex(Add(originY, originY)) + tree + u"]") +
                      "\r\n";
      plot.Plotted.push_back(true);
      ++n;
    } catch (const Exception& e) {
      char sizes[96];
      std::snprintf(sizes, sizeof sizes, "Error in sheet %zu (%.1f x %.1f): ", i + 1,
                    static_cast<uint32_t>(sizeX) / 10.0, static_cast<uint32_t>(sizeY) / 10.0);
      plot.Boxes.push_back(String(sizes, sizes + std::char_traits<char>::length(sizes)) + e.Message());
      plot.Plotted.push_back(false);
    }
  }
  plot.Program += "[P0H0]\r\n";
  return plot;
}
