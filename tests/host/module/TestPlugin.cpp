// A plug-in module for the host's tests; KVTEST_PLUGIN chooses how it misbehaves.
#include <cstdlib>
#include <string_view>

#include "Plugins/Zodadid/uKvPlotterInfo.h"
#include "Plugins/Zodadid/uKvPluginBase.h"
#include "Plugins/Zodadid/uKvPluginEntry.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/RtlString.h"

namespace {

std::string_view Mode() {
  const char* mode = std::getenv("KVTEST_PLUGIN");
  return mode ? mode : "";
}

class TTestPlugin : public TKvPluginBase {
 public:
  TTestPlugin() : TKvPluginBase(u"Test plug-in", u"Test title", false, 0xF001) {}

  String GetName() override {
    if (Mode() == "name-fails") throw Exception("Name failure!");
    return TKvPluginBase::GetName();
  }

  TComPtr<IKvPlotterInfo> GetPlotterInfo() override {
    TComPtr<IKvPlotterInfo> info = TKvPlotterInfo::Create();
    OleCheck(info->SetAxisY(7));
    OleCheck(info->SetDefaultRotation(static_cast<uint32_t>(-90)));
    return info;
  }

  // Reports one extension of each kind, whatever kind is asked for.
  TKvpResult EnumExtensions(uint8_t, IKvEnumExtensionsCallback* aCallback) override {
    TOwnedBstr bar = OwnedBstr(u".bar"), sheet = OwnedBstr(u".sheet"), text = OwnedBstr(u"Test program");
    OleCheck(aCallback->AddExtension(1, bar.get(), text.get()));
    OleCheck(aCallback->AddExtension(2, sheet.get(), text.get()));
    return Mode() == "extensions-failed" ? prFailed : prDone;
  }

  TKvpResult Initialize(const String& aRegRoot, int32_t aLanguageId, IKalvo* aKalvo) override {
    TKvPluginBase::Initialize(aRegRoot, aLanguageId, aKalvo);
    if (Mode() == "initialize-raises") throw Exception("Initialize failure!");
    return Mode() == "initialize-failed" ? prFailed : prDone;
  }

  // Marks the first sheet plotted, then fails as the mode says.
  TKvpResult BatchSavePlot(HWND aParentWnd, uintptr_t aArg2, const String& aFileName, ISolution* aSolution) override {
    if (Mode() != "plot-raises" && Mode() != "plot-failed")
      return TKvPluginBase::BatchSavePlot(aParentWnd, aArg2, aFileName, aSolution);
    TComPtr<ISolutionSheet> sheet;
    OleCheck(aSolution->GetSheet(0, sheet.Out()));
    OleCheck(sheet->SetPlotted(1));
    if (Mode() == "plot-raises") throw Exception("Plot failure!");
    return prFailed;
  }

  TKvpResult Finalize() override {
    TKvPluginBase::Finalize();
    if (Mode() == "finalize-raises") throw Exception("Finalize failure!");
    return Mode() == "finalize-failed" ? prFailed : prDone;
  }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void KvpInitialize(IKvPlugin** aPlugin, const WCHAR* aRegRoot,
                                                                     int32_t aLanguageId, IKalvo* aKalvo) {
  if (Mode() == "entry-throws-other") throw 42;
  InitializePlugin(new TTestPlugin(), aPlugin, aRegRoot, aLanguageId, aKalvo);
}
