#include "Plugins/Zodadid/uAboutForm.h"
#include "Plugins/Zodadid/uPluginMain.h"

TKvpResult TPluginMain::About(HWND aParentWnd) {
  Application->SetHandle(aParentWnd);
  const auto forget = [] {
    delete fAbout;
    fAbout = nullptr;
  };
  try {
    fAbout = new TfAbout(Application);
    fAbout->SetRegRoot(theRegRoot);
    fAbout->ShowModal();
  } catch (...) {
    forget();
    throw;
  }
  forget();
  return prDone;
}
