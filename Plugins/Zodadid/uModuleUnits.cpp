// The module's unit start-up and shut-down, in one order: component library, foundation,
// component pack, plug-in.
#include "Components/uZkUxTheme.h"
#include "Foundation/uDvApplication.h"
#include "platform/vcl/Forms.h"

namespace {

__attribute__((constructor)) void InitializeUnits() {
  uForms::Initialization();
  uDvApplication::Initialization();
  uZkUxTheme::Initialization();
}

__attribute__((destructor)) void FinalizeUnits() {
  uZkUxTheme::Finalization();
  uDvApplication::Finalization();
  uForms::Finalization();
}

}  // namespace
