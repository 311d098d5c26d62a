/*
 * Binds the process-status library at run time: LoadPsapi loads the module and fills a table of
 * function pointers, which starts out null. The Psapi... wrappers go through LoadPsapi and then
 * test their own pointer, so a missing library or export ends in false or 0. Code that uses the
 * table directly has to make both checks itself.
 */
#include "Foundation/uZkPSAPI.h"

#include "platform/winapi/core/Modules.h"

namespace uZkPSAPI {

HMODULE PsapiModule = nullptr;

TEnumProcesses EnumProcesses = nullptr;
TEnumProcessModules EnumProcessModules = nullptr;
TGetModuleNameA GetModuleBaseNameA = nullptr;
TGetModuleNameW GetModuleBaseNameW = nullptr;
TGetModuleNameA GetModuleFileNameExA = nullptr;
TGetModuleNameW GetModuleFileNameExW = nullptr;
TGetModuleInformation GetModuleInformation = nullptr;
TProcessOperation EmptyWorkingSet = nullptr;
TQueryWorkingSet QueryWorkingSet = nullptr;
TProcessOperation InitializeProcessForWsWatch = nullptr;
TGetMappedFileNameA GetMappedFileNameA = nullptr;
TGetMappedFileNameW GetMappedFileNameW = nullptr;
TGetDeviceDriverNameA GetDeviceDriverBaseNameA = nullptr;
TGetDeviceDriverNameW GetDeviceDriverBaseNameW = nullptr;
TGetDeviceDriverNameA GetDeviceDriverFileNameA = nullptr;
TGetDeviceDriverNameW GetDeviceDriverFileNameW = nullptr;
TEnumDeviceDrivers EnumDeviceDrivers = nullptr;
TGetProcessMemoryInfo GetProcessMemoryInfo = nullptr;
// These are pointers of their own, filled from the exports with the W suffix, so their text is
// UTF-16 and their sizes count WCHARs.
TGetModuleNameW GetModuleBaseName = nullptr;
TGetModuleNameW GetModuleFileNameEx = nullptr;
TGetMappedFileNameW GetMappedFileName = nullptr;
TGetDeviceDriverNameW GetDeviceDriverBaseName = nullptr;
TGetDeviceDriverNameW GetDeviceDriverFileName = nullptr;

}  // namespace uZkPSAPI

namespace {

// GetProcAddress gives null for an unknown name, which leaves that one entry null without failing
// the load. The cast checks nothing: F must match the signature of the export named by aName.
template <class F>
void Resolve(F& aEntryPoint, const char* aName) {
  aEntryPoint = reinterpret_cast<F>(GetProcAddress(uZkPSAPI::PsapiModule, aName));
}

void ResolveEntryPoints() {
  using namespace uZkPSAPI;
  Resolve(EnumProcesses, "EnumProcesses");
  Resolve(EnumProcessModules, "EnumProcessModules");
  Resolve(GetModuleBaseNameA, "GetModuleBaseNameA");
  Resolve(GetModuleBaseNameW, "GetModuleBaseNameW");
  Resolve(GetModuleFileNameExA, "GetModuleFileNameExA");
  Resolve(GetModuleFileNameExW, "GetModuleFileNameExW");
  Resolve(GetModuleInformation, "GetModuleInformation");
  Resolve(EmptyWorkingSet, "EmptyWorkingSet");
  Resolve(QueryWorkingSet, "QueryWorkingSet");
  Resolve(InitializeProcessForWsWatch, "InitializeProcessForWsWatch");
  Resolve(GetMappedFileNameA, "GetMappedFileNameA");
  Resolve(GetMappedFileNameW, "GetMappedFileNameW");
  Resolve(GetDeviceDriverBaseNameA, "GetDeviceDriverBaseNameA");
  Resolve(GetDeviceDriverBaseNameW, "GetDeviceDriverBaseNameW");
  Resolve(GetDeviceDriverFileNameA, "GetDeviceDriverFileNameA");
  Resolve(GetDeviceDriverFileNameW, "GetDeviceDriverFileNameW");
  Resolve(EnumDeviceDrivers, "EnumDeviceDrivers");
  Resolve(GetProcessMemoryInfo, "GetProcessMemoryInfo");
  Resolve(GetModuleBaseName, "GetModuleBaseNameW");
  Resolve(GetModuleFileNameEx, "GetModuleFileNameExW");
  Resolve(GetMappedFileName, "GetMappedFileNameW");
  Resolve(GetDeviceDriverBaseName, "GetDeviceDriverBaseNameW");
  Resolve(GetDeviceDriverFileName, "GetDeviceDriverFileNameW");
}

}  // namespace

bool LoadPsapi() {
  constexpr uintptr_t kLowestValidHandle = 32;
  using uZkPSAPI::PsapiModule;
  if (PsapiModule) return true;
  PsapiModule = LoadLibraryW(u"PSAPI.dll");
  // A failed load gives null, which is below 32 too. The reset to null keeps the test at the top
  // from taking a low value for a loaded module.
  if (reinterpret_cast<uintptr_t>(PsapiModule) < kLowestValidHandle) {
    PsapiModule = nullptr;
    return false;
  }
  // Runs after PsapiModule is set, because Resolve reads the module from there.
  ResolveEntryPoints();
  return true;
}

// aSize and aBytesReturned count bytes: 4096 offers room for 1024 identifiers, and 400 returned
// means 100 of them.
bool PsapiEnumProcesses(DWORD* aProcessIds, DWORD aSize, DWORD& aBytesReturned) {
  return LoadPsapi() && uZkPSAPI::EnumProcesses && uZkPSAPI::EnumProcesses(aProcessIds, aSize, &aBytesReturned);
}

// aBytesNeeded can exceed aSize on success; the array then holds only part of the modules.
bool PsapiEnumProcessModules(HANDLE aProcess, HMODULE* aModules, DWORD aSize, DWORD& aBytesNeeded) {
  return LoadPsapi() && uZkPSAPI::EnumProcessModules &&
         uZkPSAPI::EnumProcessModules(aProcess, aModules, aSize, &aBytesNeeded);
}

// aSize counts characters, not bytes.
DWORD PsapiGetModuleFileNameEx(HANDLE aProcess, HMODULE aModule, WCHAR* aFileName, DWORD aSize) {
  return LoadPsapi() && uZkPSAPI::GetModuleFileNameEx
             ? uZkPSAPI::GetModuleFileNameEx(aProcess, aModule, aFileName, aSize)
             : 0;
}
