// A module that reports the application object as it sees it from inside the module.
#include "tests/probes/ModuleProbe.h"

#include "Foundation/uDvApplication.h"
#include "Foundation/uDvRegistry.h"
#include "platform/winapi/core/Modules.h"

extern "C" [[gnu::visibility("default")]] void ProbeApplication(TProbeReport& aReport) {
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ProbeApplication), &aReport.OwnModule);
  const TDvApplication application;
  aReport.ModuleName = application.ModuleName();
  aReport.Version[0] = application.VersionMajor();
  aReport.Version[1] = application.VersionMinor();
  aReport.Version[2] = application.VersionRelease();
  aReport.Version[3] = application.VersionBuild();
  aReport.BaseVersion = application.BaseVersion();
}

extern "C" [[gnu::visibility("default")]] bool ProbeOpenAppRootKey(const String& aFirstKey, const String& aBaseKey,
                                                                   String& aVersion, String& aOpenPath) {
  uDvApplication::Initialization();
  bool found = false;
  {
    TDvRegistry registry;
    if (!aFirstKey.empty()) registry.OpenKey(aFirstKey, false);
    found = registry.OpenAppRootKey(aBaseKey, aVersion);
    aOpenPath = registry.CurrentPath();
  }
  uDvApplication::Finalization();
  return found;
}
