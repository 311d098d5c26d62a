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
