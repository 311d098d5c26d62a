/*
 * Runs the late-bound PSAPI binding against a simulated system library that is either present but
 * not loaded, or absent. Each test starts with a TFreshPsapi, because the binding keeps its module
 * handle in the global PsapiModule, and a handle left by an earlier test would hide the loading
 * step. The wrapper test makes no LoadPsapi call of its own, so the wrappers have to load the
 * library themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Foundation/uZkPSAPI.h"
#include "platform/winapi/core/Files.h"
#include "platform/winapi/core/Modules.h"
#include "platform/winapi/core/Processes.h"
#include "tests/support/SettingScope.h"

namespace {

// The binding as if nothing had loaded the library yet, with the library in aState.
class TFreshPsapi {
 public:
  // The library state changes first, in the member; the body then drops the stored handle so that
  // the next LoadPsapi has to look the library up. The entry point pointers are not touched here.
  explicit TFreshPsapi(TSystemLibraryState aState)
      : fState([](TSystemLibraryState aNew) { return SetSystemLibraryState(u"PSAPI.dll", aNew); }, aState) {
    uZkPSAPI::PsapiModule = nullptr;
  }

 private:
  TSettingScope<TSystemLibraryState> fState;
};

}  // namespace

TEST(uZkPSAPI, LoadsOnceAndResolvesWhatTheLibraryHas) {
  const TFreshPsapi fresh(TSystemLibraryState::NotLoaded);
  ASSERT_TRUE(LoadPsapi());
  const HMODULE module = uZkPSAPI::PsapiModule;
  EXPECT_EQ(module, GetModuleHandleW(u"psapi.dll"));
  EXPECT_TRUE(LoadPsapi());
  EXPECT_EQ(uZkPSAPI::PsapiModule, module);
  EXPECT_EQ(uZkPSAPI::EnumProcesses, &EnumProcesses);
  EXPECT_EQ(uZkPSAPI::EnumProcessModules, &EnumProcessModules);
  EXPECT_EQ(uZkPSAPI::GetModuleFileNameExW, &GetModuleFileNameExW);
  EXPECT_EQ(uZkPSAPI::GetModuleFileNameEx, &GetModuleFileNameExW);
  // LoadPsapi returns true although these entry points stay null, so its result alone does not
  // make them callable.
  const void* missing[] = {
      reinterpret_cast<void*>(uZkPSAPI::GetModuleBaseNameA),   reinterpret_cast<void*>(uZkPSAPI::GetModuleBaseNameW),
      reinterpret_cast<void*>(uZkPSAPI::GetModuleFileNameExA), reinterpret_cast<void*>(uZkPSAPI::EmptyWorkingSet),
      reinterpret_cast<void*>(uZkPSAPI::GetProcessMemoryInfo), reinterpret_cast<void*>(uZkPSAPI::GetModuleBaseName),
      reinterpret_cast<void*>(uZkPSAPI::GetMappedFileName),    reinterpret_cast<void*>(uZkPSAPI::EnumDeviceDrivers)};
  for (const void* entryPoint : missing) EXPECT_EQ(entryPoint, nullptr);
}

TEST(uZkPSAPI, WrappersCallTheLibrary) {
  const TFreshPsapi fresh(TSystemLibraryState::NotLoaded);
  const TSettingScope<TProcessIdsHook> ids(SetProcessIdsHook, [] { return std::vector<DWORD>{4, 8, 15}; });
  DWORD found[8] = {};
  DWORD bytes = 0;
  ASSERT_TRUE(PsapiEnumProcesses(found, sizeof found, bytes));
  // Three ids of four bytes give 12: the bytes filled in, not the 32 the buffer holds.
  EXPECT_EQ(bytes, 3 * sizeof(DWORD));
  EXPECT_EQ(found[2], 15u);
  const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, GetCurrentProcessId());
  HMODULE modules[16];
  DWORD needed = 0;
  EXPECT_TRUE(PsapiEnumProcessModules(process, modules, sizeof modules, needed));
  EXPECT_GE(needed, sizeof(HMODULE));
  WCHAR name[261] = {};
  EXPECT_GT(PsapiGetModuleFileNameEx(process, modules[0], name, 261), 0u);
  CloseHandle(process);
}

TEST(uZkPSAPI, AnAbsentLibraryIsTriedAgainOnTheNextCall) {
  {
    const TFreshPsapi absent(TSystemLibraryState::Absent);
    EXPECT_FALSE(LoadPsapi());
    EXPECT_EQ(uZkPSAPI::PsapiModule, nullptr);
    DWORD ids[4];
    // 99 is a marker: when the library cannot be loaded the wrappers leave the count as it was.
    DWORD bytes = 99;
    EXPECT_FALSE(PsapiEnumProcesses(ids, sizeof ids, bytes));
    EXPECT_EQ(bytes, 99u);
    HMODULE modules[4];
    EXPECT_FALSE(PsapiEnumProcessModules(GetCurrentProcess(), modules, sizeof modules, bytes));
    WCHAR name[8];
    EXPECT_EQ(PsapiGetModuleFileNameEx(GetCurrentProcess(), nullptr, name, 8), 0u);
  }
  // The absent state ended with the block. A binding that remembered the failure would return
  // false here.
  EXPECT_TRUE(LoadPsapi());
}
