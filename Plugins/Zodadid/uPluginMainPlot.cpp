// The cutting-table program: one line per sheet that this table cuts, each with the sheet's sizes
// and its guillotine cut tree in hexadecimal numbers behind level letters, then a closing line.
#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "Plugins/Zodadid/uPluginMain.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StringLists.h"
#include "platform/rtl/SystemErrors.h"
#include "platform/vcl/Forms.h"
#include "platform/winapi/user/MessageBox.h"

namespace {

// The letter of a piece by its level in the cut tree.
constexpr std::array<char16_t, 6> CutLevelLetters = {u'X', u'Y', u'Z', u'W', u'Q', u'R'};
constexpr int32_t MaxCutLevel = static_cast<int32_t>(CutLevelLetters.size()) - 1;

// Signed 32-bit sums and differences that wrap around.
constexpr int32_t Add32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t Sub32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// An interface that the host promised to hand out; nil from it is a failing call.
template <class I>
I* Required(I* aInterface) {
  if (!aInterface) throw EOleSysError(E_POINTER);
  return aInterface;
}

// The positions of the cuts that divide a region from one edge to the opposite one.
struct TRegionCuts {
  std::vector<int32_t> Vertical;    // x of each vertical cut
  std::vector<int32_t> Horizontal;  // y of each horizontal cut
};

TRegionCuts ReadRegionCuts(ISolutionSheet* aSheet, int32_t aX, int32_t aY, int32_t aWidth, int32_t aHeight) {
  TComPtr<ISolutionCuts> cuts;
  OleCheck(aSheet->GetSolutionCuts(cuts.Out()));
  Required(cuts.get());
  int32_t count = 0;
  OleCheck(cuts->GetCount(&count));
  const int32_t right = Add32(aX, aWidth);
  const int32_t top = Add32(aY, aHeight);
  TRegionCuts result;
  for (int32_t i = 0; i < count; ++i) {
    TComPtr<ISolutionCut> cut;
    OleCheck(cuts->GetItem(i, cut.Out()));
    Required(cut.get());
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    OleCheck(cut->GetX1(&x1));
    OleCheck(cut->GetY1(&y1));
    OleCheck(cut->GetX2(&x2));
    OleCheck(cut->GetY2(&y2));
    const auto [minX, maxX] = std::minmax(x1, x2);
    const auto [minY, maxY] = std::minmax(y1, y2);
    if (x1 == x2) {
      if (minY == aY && maxY == top && aX < x1 && x1 < right) result.Vertical.push_back(x1);
    } else if (minX == aX && maxX == right && aY < minY && minY < top) {
      result.Horizontal.push_back(y1);
    }
  }
  return result;
}

}  // namespace

String TPluginMain::ToHex(int32_t aValue) {
  static constexpr char16_t Digits[] = u"0123456789ABCDEF";
  char16_t digits[8];
  size_t count = 0;
  auto value = static_cast<uint32_t>(aValue);
  do {
    digits[std::size(digits) - ++count] = Digits[value & 0xF];
    value >>= 4;
  } while (value != 0);
  return String(std::end(digits) - count, std::end(digits));
}

void TPluginMain::AppendPiece(String& aTree, int32_t aLevel, int32_t aExtent) {
  if (aLevel > MaxCutLevel) throw Exception(Caption(23));
  aTree += CutLevelLetters[aLevel];
  aTree += ToHex(aExtent);
}

String TPluginMain::GetCuts(ISolutionSheet* aSheet, int32_t aLevel, uint8_t aDirection, int32_t aX, int32_t aY,
                            int32_t aWidth, int32_t aHeight) {
  String tree;
  if (aWidth == 0 || aHeight == 0) return tree;
  TRegionCuts cuts = ReadRegionCuts(aSheet, aX, aY, aWidth, aHeight);
  const bool vertical = !cuts.Vertical.empty() && (aDirection == 1 || cuts.Horizontal.empty());
  const bool horizontal = !vertical && !cuts.Horizontal.empty();
  if (!vertical && !horizontal) return tree;

  int32_t level = aLevel;
  if (vertical != (aDirection == 1)) {
    AppendPiece(tree, level, vertical ? aHeight : aWidth);
    ++level;
  }
  std::vector<int32_t>& positions = vertical ? cuts.Vertical : cuts.Horizontal;
  std::sort(positions.begin(), positions.end());

  // The pieces between the cuts, each followed by its own tree split the other way.
  const int32_t start = vertical ? aX : aY;
  const int32_t end = Add32(start, vertical ? aWidth : aHeight);
  const uint8_t inner = vertical ? 0 : 1;
  int32_t prev = start;
  auto piece = [&](int32_t aNext) {
    const int32_t extent = Sub32(aNext, prev);
    AppendPiece(tree, level, extent);
    tree += vertical ? GetCuts(aSheet, level + 1, inner, prev, aY, extent, aHeight)
                     : GetCuts(aSheet, level + 1, inner, aX, prev, aWidth, extent);
    prev = aNext;
  };
  for (const int32_t position : positions) piece(position);
  piece(end);
  return tree;
}

bool TPluginMain::GetPlot(ISolution* aSolution, TStringList* aList) {
  int32_t n = 1;
  int32_t count = 0;
  OleCheck(Required(aSolution)->GetSheetCount(&count));
  for (int32_t i = 0; i < count; ++i) {
    TComPtr<ISolutionSheet> sheet;
    OleCheck(aSolution->GetSheet(i, sheet.Out()));
    TComPtr<ISheet> stockSheet;
    OleCheck(Required(sheet.get())->GetStockSheet(stockSheet.Out()));
    TComPtr<IMaterial> material;
    OleCheck(Required(stockSheet.get())->GetMaterial(material.Out()));
    TMaterialKind kind = mkUnknown;
    OleCheck(Required(material.get())->GetKind(&kind));
    TMaterialKinds kinds = 0;
    OleCheck(Required(thePlotterInfo.get())->GetMaterialKinds(&kinds));
    if (kind > 7 || !InSet(kinds, kind)) continue;

    TComPtr<IDevice> device;
    OleCheck(material->GetDevice(device.Out()));
    if (device) {
      BSTR name = nullptr;
      OleCheck(device->GetPlotterName(&name));
      if (TakeBstr(name) != theName) continue;
    }

    int32_t sizeX = 0, sizeY = 0, originX = 0, originY = 0, value5 = 0, value6 = 0;
    OleCheck(sheet->GetDimensions(&sizeX, &sizeY, &originX, &originY, &value5, &value6));

    // The guarded step: a failure costs this sheet its line, and the walk goes on.
    try {
      const String tree = GetCuts(sheet.get(), 0, 1, originX, originY, Sub32(sizeX, originX), Sub32(sizeY, originY));
      aList->Add(u"[P1H" + ToHex(n) + u"R" + ToHex(sizeX) + u"R" + ToHex(sizeY) + u"x" +
                 ToHex(Add32(originX, originX)) + u"y" + ToHex(Add32(originY, originY)) + tree + u"]");
      try {
        OleCheck(sheet->SetPlotted(1));
      } catch (...) {
        aList->Delete(aList->Count() - 1);  // a sheet that is not marked plotted keeps no line
        throw;
      }
      ++n;
    } catch (const std::exception& e) {
      ShowSheetError(i, sizeX, sizeY, e);
    }
  }
  aList->Add(u"[P0H0]");
  return true;
}

namespace {

// The message of an exception, as the error box and the debugger output show it.
String ErrorText(const std::exception& aError) {
  const auto* exception = dynamic_cast<const Exception*>(&aError);
  return exception ? exception->Message() : Utf8ToString(aError.what());
}

}  // namespace

void TPluginMain::ShowSheetError(int32_t aSheetIndex, int32_t aSizeX, int32_t aSizeY, const std::exception& aError) {
  const String text = Format(Caption(24), {TVarRec(aSheetIndex + 1), TVarRec(static_cast<uint32_t>(aSizeX) / 10.0),
                                           TVarRec(static_cast<uint32_t>(aSizeY) / 10.0)}) +
                      u" " + ErrorText(aError);
  Diagnose(text);
  if (Application->MessageBox(text, theName, MB_OK | MB_ICONERROR) == 0) RaiseLastOSError();
}

bool TPluginMain::SavePlot(const TStringList& aList, const String& aFileName) {
  try {
    aList.SaveToFile(aFileName);  // replaced whole or not at all where the target allows it
    return true;
  } catch (const std::exception& e) {
    Diagnose(u"the program was not saved: " + ErrorText(e));
    return false;
  }
}

TKvpResult TPluginMain::BatchSavePlot(HWND aParentWnd, uintptr_t aArg2, const String& aFileName,
                                      ISolution* aSolution) {
  Application->SetHandle(aParentWnd);
  TStringList list;
  if (!GetPlot(aSolution, &list)) return prFailed;
  return SavePlot(list, aFileName) ? prDone : prFailed;
}
