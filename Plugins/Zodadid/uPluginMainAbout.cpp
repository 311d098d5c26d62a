/*
 * Shows the about box modally and frees the form both after a normal close and before passing on
 * an exception.
 */
#include "Foundation/uDvCommon.h"
#include "Plugins/Zodadid/uAboutForm.h"
#include "Plugins/Zodadid/uPluginMain.h"

TKvpResult TPluginMain::About(HWND aParentWnd) {
  Application->SetHandle(aParentWnd);
  try {
    fAbout = new TfAbout(Application);
    fAbout->SetRegRoot(theRegRoot);
    fAbout->ShowModal();
  } catch (...) {
    FreeObjectAndNil(fAbout);
    throw;
  }
  FreeObjectAndNil(fAbout);
  return prDone;
}
