#pragma once
// The application object: the running module's file name and version.
#include <cstdint>

#include "platform/rtl/RtlString.h"

class TDvApplication {
 public:
  TDvApplication();

  // The file version of any module file; all four parts 0 when it has none.
  static void GetProductVersion(const String& aFileName, uint16_t& aMajor, uint16_t& aMinor,
                                uint16_t& aRelease, uint16_t& aBuild);

  const String& ModuleName() const { return theModuleName; }
  uint16_t VersionMajor() const { return theVersionMajor; }
  uint16_t VersionMinor() const { return theVersionMinor; }
  uint16_t VersionRelease() const { return theVersionRelease; }
  uint16_t VersionBuild() const { return theVersionBuild; }
  const String& BaseVersion() const { return theBaseVersion; }

 private:
  uint16_t theVersionMajor = 0;
  uint16_t theVersionMinor = 0;
  uint16_t theVersionRelease = 0;
  uint16_t theVersionBuild = 0;
  String theModuleName;
  String theBaseVersion;
};

extern TDvApplication* DvApplication;

// Unit start-up and shut-down: create and free DvApplication.
namespace uDvApplication {
void Initialization();
void Finalization();
}  // namespace uDvApplication
