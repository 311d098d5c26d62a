#include "platform/vcl/Forms.h"

namespace {

// A form or data module of the application by its name.
TComponent* FindApplicationComponent(const String& aName) {
  return Application ? Application->FindComponent(aName) : nullptr;
}

}  // namespace

namespace uForms {

void Initialization() {
  Screen = new TScreen(nullptr);
  Application = new TApplication(nullptr);
  RegisterFindGlobalComponent(&FindApplicationComponent);
}

void Finalization() {
  RegisterFindGlobalComponent(nullptr);
  delete Application;
  Application = nullptr;
  delete Screen;
  Screen = nullptr;
}

}  // namespace uForms
