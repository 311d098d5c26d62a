#include "Components/uZkWTypes.h"

#include "platform/vcl/Controls.h"

bool IsZkWControl(TObject* aControl) {
  auto* control = dynamic_cast<TControl*>(aControl);
  return control && control->Perform(WM_ZKW_IDENTIFY, 0, 0) == static_cast<LRESULT>(WM_ZKW_IDENTIFY);
}

String HotKeyText(TShortCut aShortCut, const String& aName) {
  return u"<" + ShortCutToText(aShortCut) + u"> " + aName + String(kZkWHotKeySeparator);
}
