#pragma once
// System information: a snapshot of the operating system taken once, the user's and the
// system's folders and a processor speed index worked out on first use, and whether a process
// runs.
#include <cstdint>

#include "platform/rtl/Exception.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/RtlString.h"
#include "platform/winapi/core/SystemInfo.h"

enum TDvPlatform : uint8_t { dvpWindows31, dvpWindows95, dvpWindowsNT };

// dvaWin64: a 32-bit process on 64-bit Windows.
enum TDvArchitecture : uint8_t { dvaWin32, dvaWin64 };

class EDvSystem : public Exception {
 public:
  using Exception::Exception;
};

class TDvSystem : public TObject {
 public:
  // Raises EDvSystem for an unknown platform and Exception when the 64-bit test fails.
  TDvSystem();

  uint32_t MajorVersion() const { return theMajorVersion; }
  uint32_t MinorVersion() const { return theMinorVersion; }
  uint32_t BuildNumber() const { return theBuildNumber; }
  TDvPlatform Platform() const { return thePlatform; }
  TDvArchitecture Architecture() const { return theArchitecture; }
  // The service-pack text.
  const String& Description() const { return theDescription; }
  int32_t NumberOfCPUs() const { return theNumberOfCPUs; }
  uint64_t TotalPhysicalMemory() const { return theTotalPhysicalMemory; }
  // The user part of the process's address space, in bytes.
  uint64_t TotalVirtualMemory() const { return theTotalVirtualMemory; }

  // The folders end in a delimiter. A folder is worked out while it is empty; a value written
  // is kept as it is (AppDataPath and LocalAppDataPath still get their delimiter on reading).
  const String& AppDataPath();
  void SetAppDataPath(const String& aValue) { theAppDataPath = aValue; }
  const String& LocalAppDataPath();
  void SetLocalAppDataPath(const String& aValue) { theLocalAppDataPath = aValue; }
  // Raises EDvSystem when the system cannot name its folder.
  const String& SystemPath();
  void SetSystemPath(const String& aValue) { theSystemPath = aValue; }

  // The sum over the processors of their highest clock speed in units of 100 MHz times their
  // cores, worked out once. A failing processor query raises and is tried again on the next read.
  int32_t CpuSpeedIndex();

  // Whether a process runs from an executable file named aName (a file name without folder),
  // compared without regard to case.
  bool IsProcessRunning(const String& aName) const;

 private:
  OSVERSIONINFOW theOSVersionInfo{};
  SYSTEM_INFO theSystemInfo{};
  uint32_t theMajorVersion = 0;
  uint32_t theMinorVersion = 0;
  uint32_t theBuildNumber = 0;
  TDvPlatform thePlatform = dvpWindowsNT;
  TDvArchitecture theArchitecture = dvaWin32;
  String theDescription;
  int32_t theNumberOfCPUs = 0;
  uint64_t theTotalPhysicalMemory = 0;
  uint64_t theTotalVirtualMemory = 0;
  String theAppDataPath;
  String theLocalAppDataPath;
  String theSystemPath;
  int32_t theCpuSpeedIndex = -1;
};

extern TDvSystem* DvSystem;

// Unit start-up creates DvSystem when there is none yet; shut-down frees it when start-up made it.
namespace uDvSystem {
void Initialization();
void Finalization();
}  // namespace uDvSystem
