#pragma once
// System information (placeholder until the system-information unit lands).
#include <cstdint>

#include "platform/rtl/Object.h"
#include "platform/rtl/RtlString.h"

enum TDvPlatform : uint8_t { dvpWindows31, dvpWindows95, dvpWindowsNT };

class TDvSystem : public TObject {
 public:
  TDvPlatform Platform() const { return thePlatform; }
  uint32_t MajorVersion() const { return theMajorVersion; }
  const String& AppDataPath() const { return theAppDataPath; }
  void SetAppDataPath(const String& aPath) { theAppDataPath = aPath; }

  TDvPlatform thePlatform = dvpWindowsNT;
  uint32_t theMajorVersion = 6;
  String theAppDataPath;
};

extern TDvSystem* DvSystem;
