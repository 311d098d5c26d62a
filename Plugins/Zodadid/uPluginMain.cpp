/*
 * Manages the plug-in's life around a data module that supplies translated captions and a plotter
 * description for the host. Initialize creates both and Finalize drops them; language selection
 * and caption lookups go through DataModule, which raises in between those times. Plotting and the
 * about box use the same object's state.
 */
#include "Plugins/Zodadid/uPluginMain.h"

#include "Foundation/uDvCommon.h"
#include "Plugins/Zodadid/uKvPlotterInfo.h"
#include "Plugins/Zodadid/udmKvBotMain.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Forms.h"
#include "platform/winapi/core/Debug.h"

namespace {

constexpr int32_t kTitleCaption = 22;
constexpr uint8_t kPlotExtensionKind = 2;

// The generator's captions as a language file without them would say them in English.
constexpr struct {
  int32_t Id;
  const char16_t* Text;
} kBuiltInCaptions[] = {{23, u"The cut tree is too deep."}, {24, u"Error in sheet %d (%.1f x %.1f):"}};

}  // namespace

TPluginMain::TPluginMain()
    : TKvPluginBase(u"Zodadid 352-ZID", u"Zodadid 352-ZID", true,
                    SetOf<TKvpFeatures>(feBatchSavePlotToFile, feAbout)) {}

TPluginMain::~TPluginMain() {
  // Once the module shuts down, the application object has freed the data modules it owned.
  if (Application) FreeObjectAndNil(theDataModule);
}

TdmKvBotMain& TPluginMain::DataModule() {
  if (!theDataModule) throw Exception("The plug-in is not initialized!");
  return *theDataModule;
}

void TPluginMain::Diagnose(const String& aReason) { OutputDebugStringW((theName + u": " + aReason).c_str()); }

// An unknown id yields no current language, so the default is chosen next. The title is fetched
// last because it depends on that choice.
void TPluginMain::SelectLanguage() {
  TZkWMain* manager = DataModule().ZkWM;
  TZkWLanguages* languages = manager->Translations()->Languages();
  manager->SetCurrentLanguage(languages->LanguageById(static_cast<uint32_t>(theLanguageId)));
  if (!manager->CurrentLanguage()) manager->SetCurrentLanguage(languages->GetDefault());
  theTitle = Caption(kTitleCaption);
}

String TPluginMain::Caption(int32_t aId) {
  String text = DataModule().ZkWM->GetCaption(aId);
  // The language file's text wins. Only ids 23 and 24 have a fallback; any other missing caption
  // stays empty.
  for (const auto& builtIn : kBuiltInCaptions)
    if (text.empty() && builtIn.Id == aId) text = builtIn.Text;
  return text;
}

void TPluginMain::DoSetLanguageId(int32_t aLanguageId) {
  // Must come first: SelectLanguage reads theLanguageId.
  TKvPluginBase::DoSetLanguageId(aLanguageId);
  SelectLanguage();
}

TComPtr<IKvPlotterInfo> TPluginMain::GetPlotterInfo() { return thePlotterInfo; }

TKvpResult TPluginMain::Initialize(const String& aRegRoot, int32_t aLanguageId, IKalvo* aKalvo) {
  TKvPluginBase::Initialize(aRegRoot, aLanguageId, aKalvo);
  // A repeated Initialize reuses the data module but still makes a new plotter description below.
  if (!theDataModule) {
    theDataModule = new TdmKvBotMain(Application);
    dmKvBotMain = theDataModule;
  }
  SelectLanguage();
  thePlotterInfo = TKvPlotterInfo::Create();
  OleCheck(thePlotterInfo->SetMaterialKinds(SetOf<TMaterialKinds>(mk2D)));
  OleCheck(thePlotterInfo->SetCanCrossCuts(false));
  OleCheck(thePlotterInfo->SetTwoDimensionMoves(true));
  OleCheck(thePlotterInfo->SetAxisX(adEast));
  OleCheck(thePlotterInfo->SetAxisY(adNorth));
  OleCheck(thePlotterInfo->SetDefaultRotation(0));
  OleCheck(thePlotterInfo->SetDefaultMirror(0));
  return prDone;
}

TKvpResult TPluginMain::Finalize() {
  // A reference the host already obtained stays valid; only the plug-in's own is dropped.
  thePlotterInfo = nullptr;
  FreeObjectAndNil(theDataModule);
  return TKvPluginBase::Finalize();
}

// The plug-in keeps no settings of its own.
TKvpResult TPluginMain::LoadConfig(uintptr_t, uintptr_t) { return prDone; }
TKvpResult TPluginMain::SaveConfig(uintptr_t) { return prDone; }

TKvpResult TPluginMain::EnumExtensions(uint8_t aKind, IKvEnumExtensionsCallback* aCallback) {
  // Other kinds succeed without a callback, as there is nothing to list.
  if (aKind != kPlotExtensionKind) return prDone;
  // The description is the plug-in's title caption, so this raises when there is no data module.
  const TOwnedBstr description = OwnedBstr(Caption(kTitleCaption));
  if (!aCallback) throw EOleSysError(E_POINTER);
  const TOwnedBstr extension = OwnedBstr(u".opt");
  OleCheck(aCallback->AddExtension(aKind, extension.get(), description.get()));
  return prDone;
}
