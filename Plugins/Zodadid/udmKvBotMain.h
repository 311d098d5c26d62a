#pragma once
// The plug-in's data module: holds the language manager ZkWM.
#include "Components/uZkWManager.h"
#include "platform/rtl/Classes.h"

class TdmKvBotMain : public TDataModule {
 public:
  explicit TdmKvBotMain(TComponent* AOwner);
  // dmKvBotMain forgets a data module that goes.
  ~TdmKvBotMain() override;

  TZkWMain* ZkWM = nullptr;

  // ZkWM's OnLangFileNeeded: the language file beside the module.
  void ZkWMLangFileNeeded(TObject* Sender);
  // ZkWM's OnUpdateLanguage: the words for true and false.
  void ZkWMUpdateLanguage(TObject* Sender);
};

// The data module that a plug-in made last, while it lives; else nil.
extern TdmKvBotMain* dmKvBotMain;
