#pragma once
// What the probe module reports of itself (the module and the tests share one compiler and
// standard library, so C++ types may cross).
#include <cstdint>

#include "platform/rtl/RtlString.h"

struct TProbeReport {
  HMODULE OwnModule;
  String ModuleName;
  uint16_t Version[4];
  String BaseVersion;
};

using TProbeApplication = void (*)(TProbeReport& aReport);
inline constexpr char kProbeApplication[] = "ProbeApplication";

// Opens aFirstKey (when not empty), then searches the version key below aBaseKey with a registry
// object of the module, whose application object has the module's version; answers the search's
// result, the version it names and the path of the key open afterwards.
using TProbeOpenAppRootKey = bool (*)(const String& aFirstKey, const String& aBaseKey, String& aVersion,
                                      String& aOpenPath);
inline constexpr char kProbeOpenAppRootKey[] = "ProbeOpenAppRootKey";
