// The module's unit start-up and shut-down, in one order: foundation, component pack, plug-in.
#include "Foundation/uDvApplication.h"

namespace {

__attribute__((constructor)) void InitializeUnits() {
  uDvApplication::Initialization();
}

__attribute__((destructor)) void FinalizeUnits() {
  uDvApplication::Finalization();
}

}  // namespace
