#include "Foundation/uDvApplication.h"

#include <dlfcn.h>

TDvApplication* DvApplication = nullptr;

TDvApplication::TDvApplication() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&DvApplication), &info) && info.dli_fname)
    theModuleName = Utf8ToString(info.dli_fname);
  GetProductVersion(theModuleName, theVersionMajor, theVersionMinor, theVersionRelease, theVersionBuild);
  theBaseVersion = Utf8ToString(std::to_string(theVersionMajor) + "." + std::to_string(theVersionMinor));
}

void TDvApplication::GetProductVersion(const String&, uint16_t& aMajor, uint16_t& aMinor, uint16_t& aRelease,
                                       uint16_t& aBuild) {
  aMajor = aMinor = aRelease = aBuild = 0;
}

namespace uDvApplication {
void Initialization() {
  if (!DvApplication) DvApplication = new TDvApplication();
}
void Finalization() {
  delete DvApplication;
  DvApplication = nullptr;
}
}  // namespace uDvApplication
