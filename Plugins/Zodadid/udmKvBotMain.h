#pragma once
// The plug-in's data module: holds the language manager ZkWM.
#include "Components/uZkWManager.h"
#include "platform/rtl/Classes.h"

class TdmKvBotMain : public TDataModule {
 public:
  explicit TdmKvBotMain(TComponent* AOwner);

  TZkWMain* ZkWM = nullptr;

  // ZkWM's OnLangFileNeeded: the language file beside the module.
  void ZkWMLangFileNeeded(TObject* Sender);
  // ZkWM's OnUpdateLanguage: the words for true and false.
  void ZkWMUpdateLanguage(TObject* Sender);
};

// The data module; nil until the first Initialize and again after Finalize.
extern TdmKvBotMain* dmKvBotMain;
