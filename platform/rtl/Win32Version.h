#pragma once
// The Windows version as the run-time library keeps it for its callers.
#include "platform/rtl/RtlString.h"

struct TWin32Version {
  int Platform;
  int MajorVersion;
  int MinorVersion;
  int BuildNumber;
  String CSDVersion;
};

// Read from the system's version record on first use and kept; a caller may change it.
TWin32Version& Win32Version();
