// The cutting-table program: one line per sheet that this table cuts, each with the sheet's sizes
// and its guillotine cut tree in hexadecimal numbers behind level letters, then a closing line.
#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <string>
#include <vector>

#include "Components/uZkWManager.h"
#include "Plugins/Zodadid/uCutTree.h"
#include "Plugins/Zodadid/uPluginMain.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StringLists.h"
#include "platform/rtl/SystemErrors.h"
#include "platform/vcl/Forms.h"
#include "platform/winapi/user/MessageBox.h"

namespace {

// The letter of a piece by its level in the cut tree.
constexpr std::array<char16_t, 6> CutLevelLetters = {u'X', u'Y', u'Z', u'W', u'Q', u'R'};
constexpr int32_t kMaxCutLevel = static_cast<int32_t>(CutLevelLetters.size()) - 1;

// An interface that the host promised to hand out; nil from it is a failing call.
template <class I>
I* Required(I* aInterface) {
  if (!aInterface) throw EOleSysError(E_POINTER);
  return aInterface;
}

// The sheet's cut list, read through the host's interfaces: its count once, then every cut by index.
TTreeCuts ReadSheetCuts(ISolutionSheet* aSheet) {
  TComPtr<ISolutionCuts> cuts;
  OleCheck(aSheet->GetSolutionCuts(cuts.Out()));
  Required(cuts.get());
  int32_t count = 0;
  OleCheck(cuts->GetCount(&count));
  TTreeCuts result;
  result.reserve(static_cast<size_t>(std::clamp(count, 0, 1 << 20)));
  for (int32_t i = 0; i < count; ++i) {
    TComPtr<ISolutionCut> cut;
    OleCheck(cuts->GetItem(i, cut.Out()));
    Required(cut.get());
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    OleCheck(cut->GetX1(&x1));
    OleCheck(cut->GetY1(&y1));
    OleCheck(cut->GetX2(&x2));
    OleCheck(cut->GetY2(&y2));
    result.push_back({x1, y1, x2, y2});
  }
  return result;
}

// Appends aPrefix (when not 0) and aValue as unsigned 32-bit upper-case hexadecimal, without
// leading zeros.
void AppendHex(String& aText, int32_t aValue, char16_t aPrefix = 0) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  char16_t text[9];
  auto value = static_cast<uint32_t>(aValue);
  const int count = std::max(1, (static_cast<int>(std::bit_width(value)) + 3) / 4);
  char16_t* digits = text + (aPrefix ? 1 : 0);
  text[0] = aPrefix;
  for (int i = count - 1; i >= 0; --i, value >>= 4) digits[i] = kDigits[value & 0xF];
  aText.append(text, static_cast<size_t>(digits - text + count));
}

}  // namespace

String TPluginMain::ToHex(int32_t aValue) {
  String text;
  AppendHex(text, aValue);
  return text;
}

void TPluginMain::AppendPiece(String& aTree, int32_t aLevel, int32_t aExtent) {
  if (aLevel > kMaxCutLevel) throw Exception(Caption(23));
  AppendHex(aTree, aExtent, CutLevelLetters[aLevel]);
}

String TPluginMain::GetCuts(ISolutionSheet* aSheet, int32_t aLevel, uint8_t aDirection, int32_t aX, int32_t aY,
                            int32_t aWidth, int32_t aHeight) {
  if (aWidth == 0 || aHeight == 0) return String();
  const TAppendPiece appendPiece = [this](String& aTree, int32_t aPieceLevel, int32_t aExtent) {
    AppendPiece(aTree, aPieceLevel, aExtent);
  };
  return BuildCutTree(ReadSheetCuts(aSheet), appendPiece, aLevel, aDirection, aX, aY, aWidth, aHeight);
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

    int32_t sizeX = 0, sizeY = 0, originX = 0, originY = 0, unusedFifth = 0, unusedSixth = 0;
    OleCheck(sheet->GetDimensions(&sizeX, &sizeY, &originX, &originY, &unusedFifth, &unusedSixth));

    // The guarded step: a failure costs this sheet its line, and the walk goes on.
    try {
      const String tree = GetCuts(sheet.get(), 0, 1, originX, originY, Sub32(sizeX, originX), Sub32(sizeY, originY));
      String line = u"[P1H";
      AppendHex(line, n);
      AppendHex(line, sizeX, u'R');
      AppendHex(line, sizeY, u'R');
      AppendHex(line, Add32(originX, originX), u'x');
      AppendHex(line, Add32(originY, originY), u'y');
      line += tree;
      line += u']';
      aList->Add(line);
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
  const TVarRec values[] = {aSheetIndex + 1, static_cast<uint32_t>(aSizeX) / 10.0,
                            static_cast<uint32_t>(aSizeY) / 10.0};
  String text;
  try {
    text = FormatCaption(24, Caption(24), values) + u" " + ErrorText(aError);
  } catch (const EConvertError& e) {
    Diagnose(u"sheet " + Utf8ToString(std::to_string(aSheetIndex + 1)) + u" failed (" + ErrorText(aError) +
             u"), and its error box cannot be built: " + e.Message());
    throw;
  }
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
