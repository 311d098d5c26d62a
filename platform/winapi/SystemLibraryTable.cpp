// The system libraries, each from the folder that stands in for it: the one place of the stand-in
// that knows all of its folders.
#include "platform/winapi/core/KernelLibraries.h"
#include "platform/winapi/user/UserLibraries.h"

std::span<const TSystemLibraryInfo> SystemLibraryInfos() {
  static const TSystemLibraryInfo kLibraries[] = {kKernel32Library, kUser32Library, kPsapiLibrary, kComCtl32Library};
  return kLibraries;
}
