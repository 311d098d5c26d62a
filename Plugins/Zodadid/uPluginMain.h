#pragma once
// The plug-in of this module: the Zodadid 352-ZID cutting table.
#include <exception>

#include "Plugins/Zodadid/uKvPluginBase.h"

class TdmKvBotMain;
class TStringList;

class TPluginMain : public TKvPluginBase {
 public:
  TPluginMain();
  // A plug-in released without Finalize frees its data module too.
  ~TPluginMain() override;

  void DoSetLanguageId(int32_t aLanguageId) override;
  TComPtr<IKvPlotterInfo> GetPlotterInfo() override;
  TKvpResult Initialize(const String& aRegRoot, int32_t aLanguageId, IKalvo* aKalvo) override;
  TKvpResult Finalize() override;
  TKvpResult LoadConfig(uintptr_t aArg1, uintptr_t aArg2) override;
  TKvpResult SaveConfig(uintptr_t aArg1) override;
  TKvpResult EnumExtensions(uint8_t aKind, IKvEnumExtensionsCallback* aCallback) override;
  // The cutting-table program of the solution's sheets, written to aFileName.
  TKvpResult BatchSavePlot(HWND aParentWnd, uintptr_t aArg2, const String& aFileName, ISolution* aSolution) override;
  // The about box, modal and owned by aParentWnd, its placement kept below the registry root;
  // raises when there is no data module.
  TKvpResult About(HWND aParentWnd) override;

  // aValue as unsigned 32-bit upper-case hexadecimal, without leading zeros.
  static String ToHex(int32_t aValue);

 private:
  // The plug-in's own data module; raises outside Initialize ... Finalize.
  TdmKvBotMain& DataModule();
  // Writes the reason of a failure, behind the plug-in's name, to the debugger output.
  void Diagnose(const String& aReason);
  // The language of theLanguageId, else the file's default; the title follows.
  void SelectLanguage();
  // A text of the language data file in the current language; the generator's captions
  // fall back to their built-in English texts.
  String Caption(int32_t aId);
  // Appends one line per sheet that this table cuts, then the closing line; true when it returns.
  bool GetPlot(ISolution* aSolution, TStringList* aList);
  // The cut tree of the region (aX, aY, aWidth, aHeight) of the sheet, its pieces from aLevel on;
  // aDirection 1: vertical cuts split the region first, 0: horizontal ones. Reads the sheet's cut
  // list once, unless the region is empty.
  String GetCuts(ISolutionSheet* aSheet, int32_t aLevel, uint8_t aDirection, int32_t aX, int32_t aY, int32_t aWidth,
                 int32_t aHeight);
  // Appends a piece's letter and extent; a piece beyond the last level letter is an error.
  void AppendPiece(String& aTree, int32_t aLevel, int32_t aExtent);
  // The error box of a sheet whose line failed (aSheetIndex from 0), its text also written to
  // the debugger output; raises when the box cannot be shown.
  void ShowSheetError(int32_t aSheetIndex, int32_t aSizeX, int32_t aSizeY, const std::exception& aError);
  // Writes the list to aFileName; false, with the reason written to the debugger output, when
  // it cannot.
  bool SavePlot(const TStringList& aList, const String& aFileName);

  TComPtr<IKvPlotterInfo> thePlotterInfo;
  TdmKvBotMain* theDataModule = nullptr;  // made by Initialize, owned by the application object
};
