// The module's unit start-up and shut-down, in one order: component library, foundation,
// component pack, plug-in.
#include "Foundation/uDvApplication.h"
#include "platform/vcl/Forms.h"

namespace {

__attribute__((constructor)) void InitializeUnits() {
  uForms::Initialization();
  uDvApplication::Initialization();
}

__attribute__((destructor)) void FinalizeUnits() {
  uDvApplication::Finalization();
  uForms::Finalization();
}

}  // namespace
