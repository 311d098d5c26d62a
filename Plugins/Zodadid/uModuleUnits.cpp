// The module's unit start-up and shut-down, in one order: component library, foundation (system
// information first), component pack, plug-in. Start-up runs before the module's dynamic
// initialisation, and at the process's exit shut-down runs after its static objects are
// destroyed: what either reaches is constant-initialised, or made on first use and never destroyed.
#include "Components/uZkTimeStamp.h"
#include "Components/uZkUxTheme.h"
#include "Foundation/uDvApplication.h"
#include "Foundation/uDvSystem.h"
#include "Foundation/uDvWindows.h"
#include "platform/vcl/Forms.h"

namespace {

__attribute__((constructor)) void InitializeUnits() {
  uForms::Initialization();
  uDvSystem::Initialization();
  uDvApplication::Initialization();
  uDvWindows::Initialization();
  uZkUxTheme::Initialization();
  uZkTimeStamp::Initialization();
}

__attribute__((destructor)) void FinalizeUnits() {
  uZkUxTheme::Finalization();
  uDvApplication::Finalization();
  uDvSystem::Finalization();
  uForms::Finalization();
}

}  // namespace
