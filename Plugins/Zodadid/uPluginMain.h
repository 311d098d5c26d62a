#pragma once
// The plug-in of this module: the Zodadid 352-ZID cutting table.
#include "Plugins/Zodadid/uKvPluginBase.h"

class TdmKvBotMain;

class TPluginMain : public TKvPluginBase {
 public:
  TPluginMain();

  void DoSetLanguageId(int32_t aLanguageId) override;
  TComPtr<IKvPlotterInfo> GetPlotterInfo() override;
  TKvpResult Initialize(const String& aRegRoot, int32_t aLanguageId, IKalvo* aKalvo) override;
  TKvpResult Finalize() override;
  TKvpResult LoadConfig(uintptr_t aArg1, uintptr_t aArg2) override;
  TKvpResult SaveConfig(uintptr_t aArg1) override;
  TKvpResult EnumExtensions(uint8_t aKind, IKvEnumExtensionsCallback* aCallback) override;

 private:
  // The data module; raises outside Initialize ... Finalize.
  static TdmKvBotMain& DataModule();
  // The language of theLanguageId, else the file's default; the title follows.
  void SelectLanguage();
  // A text of the language data file in the current language.
  String Caption(int32_t aId);

  TComPtr<IKvPlotterInfo> thePlotterInfo;
};
