#pragma once
// The process-status library, loaded on first use and never freed, with its entry points looked
// up by name (nil while the library is not loaded or lacks them).
#include "platform/winapi/core/WinTypes.h"

namespace uZkPSAPI {

using TEnumProcesses = BOOL (*)(DWORD* aProcessIds, DWORD aSize, DWORD* aBytesReturned);
using TEnumProcessModules = BOOL (*)(HANDLE aProcess, HMODULE* aModules, DWORD aSize, DWORD* aBytesNeeded);
using TGetModuleNameA = DWORD (*)(HANDLE aProcess, HMODULE aModule, char* aName, DWORD aSize);
using TGetModuleNameW = DWORD (*)(HANDLE aProcess, HMODULE aModule, WCHAR* aName, DWORD aSize);
using TGetModuleInformation = BOOL (*)(HANDLE aProcess, HMODULE aModule, void* aModuleInfo, DWORD aSize);
using TProcessOperation = BOOL (*)(HANDLE aProcess);
using TQueryWorkingSet = BOOL (*)(HANDLE aProcess, void* aBuffer, DWORD aSize);
using TGetMappedFileNameA = DWORD (*)(HANDLE aProcess, void* aAddress, char* aName, DWORD aSize);
using TGetMappedFileNameW = DWORD (*)(HANDLE aProcess, void* aAddress, WCHAR* aName, DWORD aSize);
using TGetDeviceDriverNameA = DWORD (*)(void* aImageBase, char* aName, DWORD aSize);
using TGetDeviceDriverNameW = DWORD (*)(void* aImageBase, WCHAR* aName, DWORD aSize);
using TEnumDeviceDrivers = BOOL (*)(void** aImageBases, DWORD aSize, DWORD* aBytesNeeded);
using TGetProcessMemoryInfo = BOOL (*)(HANDLE aProcess, void* aCounters, DWORD aSize);

// Zero while the library is not loaded.
extern HMODULE PsapiModule;

extern TEnumProcesses EnumProcesses;
extern TEnumProcessModules EnumProcessModules;
extern TGetModuleNameA GetModuleBaseNameA;
extern TGetModuleNameW GetModuleBaseNameW;
extern TGetModuleNameA GetModuleFileNameExA;
extern TGetModuleNameW GetModuleFileNameExW;
extern TGetModuleInformation GetModuleInformation;
extern TProcessOperation EmptyWorkingSet;
extern TQueryWorkingSet QueryWorkingSet;
extern TProcessOperation InitializeProcessForWsWatch;
extern TGetMappedFileNameA GetMappedFileNameA;
extern TGetMappedFileNameW GetMappedFileNameW;
extern TGetDeviceDriverNameA GetDeviceDriverBaseNameA;
extern TGetDeviceDriverNameW GetDeviceDriverBaseNameW;
extern TGetDeviceDriverNameA GetDeviceDriverFileNameA;
extern TGetDeviceDriverNameW GetDeviceDriverFileNameW;
extern TEnumDeviceDrivers EnumDeviceDrivers;
extern TGetProcessMemoryInfo GetProcessMemoryInfo;
// The text-neutral entry points: the UTF-16 ones.
extern TGetModuleNameW GetModuleBaseName;
extern TGetModuleNameW GetModuleFileNameEx;
extern TGetMappedFileNameW GetMappedFileName;
extern TGetDeviceDriverNameW GetDeviceDriverBaseName;
extern TGetDeviceDriverNameW GetDeviceDriverFileName;

}  // namespace uZkPSAPI

// Loads "PSAPI.dll" and resolves the entry points once; true while it is loaded. A failed load is
// tried again on the next call.
bool LoadPsapi();

// The library's function of the same name when it is there; false or 0 without calling
// anything otherwise.
bool PsapiEnumProcesses(DWORD* aProcessIds, DWORD aSize, DWORD& aBytesReturned);
bool PsapiEnumProcessModules(HANDLE aProcess, HMODULE* aModules, DWORD aSize, DWORD& aBytesNeeded);
DWORD PsapiGetModuleFileNameEx(HANDLE aProcess, HMODULE aModule, WCHAR* aFileName, DWORD aSize);
