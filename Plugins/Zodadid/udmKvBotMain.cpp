/*
 * Sets up a data module around its language manager and answers the manager's two events: one
 * points it at the language file in the module's own folder, the other turns two captions into the
 * global words for true and false. The constructor does not set dmKvBotMain.
 */
#include "Plugins/Zodadid/udmKvBotMain.h"

#include "Components/uMadExceptZkW.h"
#include "Foundation/uDvApplication.h"
#include "platform/rtl/BoolStrs.h"
#include "platform/rtl/FilePaths.h"

TdmKvBotMain* dmKvBotMain = nullptr;

namespace {

// The owner's first free name of the form dmKvBotMain, dmKvBotMain_1, ...
String UniqueName(const TComponent* aOwner) {
  String name = u"dmKvBotMain";
  // With dmKvBotMain and dmKvBotMain_1 taken, the loop stops at dmKvBotMain_2; without an owner
  // the plain name stands.
  for (int n = 1; aOwner && aOwner->FindComponent(name); ++n)
    name = u"dmKvBotMain_" + Utf8ToString(std::to_string(n));
  return name;
}

}  // namespace

TdmKvBotMain::TdmKvBotMain(TComponent* AOwner) : TDataModule(AOwner) {
  SetName(UniqueName(AOwner));
  ReadComponents([this] {
    ZkWM = new TZkWMain(this);
    ZkWM->SetName(u"ZkWM");
    ZkWM->SetStateNamesLangData(u"-1;-1;-1;-1;-1");
    ZkWM->SetCharset(DEFAULT_CHARSET);
    ZkWM->UserProfile()->SetGroup(ugGuest);
    ZkWM->OnUpdateLanguage = TNotifyEvent(this, &TdmKvBotMain::ZkWMUpdateLanguage);
    ZkWM->OnLangFileNeeded = TNotifyEvent(this, &TdmKvBotMain::ZkWMLangFileNeeded);
    // Replaced by ZkWMLangFileNeeded when the manager is loaded.
    ZkWM->SetLanguageFile(u"" ZK_LANGUAGE_FILE_NAME);
  });
}

TdmKvBotMain::~TdmKvBotMain() {
  // The pointer may already name another module, which must survive this one's end.
  if (dmKvBotMain == this) dmKvBotMain = nullptr;
}

void TdmKvBotMain::ZkWMLangFileNeeded(TObject*) {
  InstallAssistantTranslation(ZkWM);
  ZkWM->SetLanguageFile(ExtractFilePath(DvApplication->ModuleName()) + u"" ZK_LANGUAGE_FILE_NAME);
}

void TdmKvBotMain::ZkWMUpdateLanguage(TObject*) {
  // assign drops the previous language's words, leaving one entry in each list.
  TrueBoolStrs.assign(1, ZkWM->GetCaption(425));
  FalseBoolStrs.assign(1, ZkWM->GetCaption(426));
}
