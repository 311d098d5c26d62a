#pragma once
// What the system reports about itself: its version, processors, memory and system folder.
#include <functional>

#include "platform/winapi/core/WinTypes.h"

constexpr DWORD VER_PLATFORM_WIN32s = 0;
constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
};

// The version record of Windows 7 with its first service pack: NT 6.1, build 7601, unless a
// test set another. aVersionInfo's size field must be that of the record.
BOOL GetVersionExW(OSVERSIONINFOW* aVersionInfo);
// Makes GetVersionExW report aVersionInfo from now on; answers the record it replaces.
OSVERSIONINFOW SetVersionInfo(const OSVERSIONINFOW& aVersionInfo);

constexpr WORD PROCESSOR_ARCHITECTURE_INTEL = 0;
constexpr WORD PROCESSOR_ARCHITECTURE_ARM = 5;
constexpr WORD PROCESSOR_ARCHITECTURE_AMD64 = 9;
constexpr WORD PROCESSOR_ARCHITECTURE_ARM64 = 12;
constexpr WORD PROCESSOR_ARCHITECTURE_UNKNOWN = 0xFFFF;

struct SYSTEM_INFO {
  WORD wProcessorArchitecture;
  WORD wReserved;
  DWORD dwPageSize;
  void* lpMinimumApplicationAddress;
  void* lpMaximumApplicationAddress;
  uintptr_t dwActiveProcessorMask;
  DWORD dwNumberOfProcessors;
  DWORD dwProcessorType;
  DWORD dwAllocationGranularity;
  WORD wProcessorLevel;
  WORD wProcessorRevision;
};

// The machine's architecture (as this process's build sees it), its online logical processors
// and the page size.
void GetSystemInfo(SYSTEM_INFO* aSystemInfo);

struct MEMORYSTATUSEX {
  DWORD dwLength;
  DWORD dwMemoryLoad;
  uint64_t ullTotalPhys;
  uint64_t ullAvailPhys;
  uint64_t ullTotalPageFile;
  uint64_t ullAvailPageFile;
  uint64_t ullTotalVirtual;
  uint64_t ullAvailVirtual;
  uint64_t ullAvailExtendedVirtual;
};

// Physical memory and swap of the machine, and the user part of this process's address space.
// aBuffer's length field must be that of the record.
BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* aBuffer);

// The system folder without a trailing delimiter: the folder of the library that stands in for
// the system's libraries. Answers its length; when aBuffer of aSize units is too small (or nil),
// the units needed with the NUL.
UINT GetSystemDirectoryW(LPWSTR aBuffer, UINT aSize);
using TSystemDirectoryHook = std::function<UINT(LPWSTR aBuffer, UINT aSize)>;
// A test's GetSystemDirectoryW in place of the system's (empty: none); answers the one it replaces.
TSystemDirectoryHook SetSystemDirectoryHook(TSystemDirectoryHook aHook);
