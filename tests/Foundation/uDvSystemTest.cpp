#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <numeric>
#include <vector>

#include "Foundation/uDvSystem.h"
#include "Foundation/uZkPSAPI.h"
#include "platform/rtl/FilePaths.h"
#include "platform/rtl/LocaleStrings.h"
#include "platform/rtl/ParamStr.h"
#include "platform/vcl/Forms.h"
#include "platform/winapi/core/Debug.h"
#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Modules.h"
#include "platform/winapi/core/Processes.h"
#include "platform/winapi/core/Wmi.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/RegistryScope.h"
#include "tests/support/SettingScope.h"

namespace {

String OwnExecutable() { return Utf8ToString(std::filesystem::read_symlink("/proc/self/exe").string()); }

OSVERSIONINFOW VersionRecord(DWORD aPlatformId, std::u16string_view aServicePack = u"") {
  OSVERSIONINFOW info{sizeof(OSVERSIONINFOW), 10, 0, 19045, aPlatformId, {}};
  std::ranges::copy(aServicePack.substr(0, 128), info.szCSDVersion);
  return info;
}

// The index that a new object works out from processors aProcessors (MaxClockSpeed, NumberOfCores).
int32_t SpeedIndex(const std::vector<std::pair<DWORD, DWORD>>& aProcessors) {
  const TSettingScope<TWmiProcessorsHook> scope(SetWmiProcessorsHook, [&](std::vector<TWmiInstance>& aInstances) {
    for (const auto& [speed, cores] : aProcessors)
      aInstances.push_back({{u"MaxClockSpeed", speed}, {u"NumberOfCores", cores}});
    return S_OK;
  });
  return TDvSystem().CpuSpeedIndex();
}

}  // namespace

TEST(TDvSystem, SnapshotOfTheSystem) {
  const TDvSystem system;
  EXPECT_EQ(system.MajorVersion(), 6u);
  EXPECT_EQ(system.MinorVersion(), 1u);
  EXPECT_EQ(system.BuildNumber(), 7601u);
  EXPECT_EQ(system.Platform(), dvpWindowsNT);
  EXPECT_EQ(system.Description(), u"Service Pack 1");
  EXPECT_EQ(system.NumberOfCPUs(), sysconf(_SC_NPROCESSORS_ONLN));
  EXPECT_GT(system.TotalPhysicalMemory(), 0u);
  EXPECT_GT(system.TotalVirtualMemory(), 0u);
  if (sizeof(void*) == 8) {
    EXPECT_EQ(system.Architecture(), dvaWin32);
  }
}

TEST(TDvSystem, PlatformIds) {
  const struct {
    DWORD Id;
    TDvPlatform Platform;
  } known[] = {{0, dvpWindows31}, {1, dvpWindows95}, {2, dvpWindowsNT}};
  for (const auto& c : known) {
    const TSettingScope<OSVERSIONINFOW> version(SetVersionInfo, VersionRecord(c.Id));
    const TDvSystem system;
    EXPECT_EQ(system.Platform(), c.Platform);
    EXPECT_EQ(system.MajorVersion(), 10u);
    EXPECT_EQ(system.BuildNumber(), 19045u);
  }
  for (const DWORD unknown : {3u, 0xFFFFFFFFu}) {
    const TSettingScope<OSVERSIONINFOW> version(SetVersionInfo, VersionRecord(unknown));
    try {
      TDvSystem system;
      ADD_FAILURE() << unknown;
    } catch (const EDvSystem& e) {
      EXPECT_EQ(e.Message(), u"Unknown platform id!");
    }
  }
}

TEST(TDvSystem, Architectures) {
  using TLibraryScope = TSettingScope<TSystemLibraryState>;
  const auto kernelState = [](TSystemLibraryState aState) { return SetSystemLibraryState(u"kernel32.dll", aState); };
  const struct {
    std::optional<BOOL> Wow64;
    TSystemLibraryState Kernel;
    TDvArchitecture Architecture;
  } cases[] = {
      {TRUE, TSystemLibraryState::Loaded, dvaWin64},         {FALSE, TSystemLibraryState::Loaded, dvaWin32},
      {TRUE, TSystemLibraryState::NotLoaded, dvaWin32},      {TRUE, TSystemLibraryState::Absent, dvaWin32},
      {std::nullopt, TSystemLibraryState::Absent, dvaWin32},
  };
  for (const auto& c : cases) {
    const TSettingScope<TWow64Hook> wow64(SetWow64Hook, [&] { return c.Wow64; });
    const TLibraryScope kernel(kernelState, c.Kernel);
    EXPECT_EQ(TDvSystem().Architecture(), c.Architecture);
  }
  const TSettingScope<TWow64Hook> failing(SetWow64Hook, [] { return std::optional<BOOL>(); });
  try {
    TDvSystem system;
    ADD_FAILURE();
  } catch (const EDvSystem&) {
    ADD_FAILURE() << "not the base exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Invalid handle");
  }
}

TEST(TDvSystem, DescriptionIsTheServicePackUpToItsEnd) {
  const String full(128, u'x');
  const struct {
    String ServicePack;
    String Description;
  } cases[] = {{u"", u""}, {u"Service Pack 2", u"Service Pack 2"}, {full, full}};
  for (const auto& c : cases) {
    const TSettingScope<OSVERSIONINFOW> version(SetVersionInfo, VersionRecord(2, c.ServicePack));
    EXPECT_EQ(TDvSystem().Description(), c.Description);
  }
}

TEST(TDvSystem, AppDataPathFromTheEnvironment) {
  const struct {
    const char* Variable;
    String Path;
  } cases[] = {{"/data", u"/data/"}, {"/data/", u"/data/"}, {"/", u"/"}};
  for (const auto& c : cases) {
    const TEnvironmentScope variable("AppData", c.Variable);
    EXPECT_EQ(TDvSystem().AppDataPath(), c.Path) << c.Variable;
  }
}

TEST(TDvSystem, WithoutTheVariablesTheShellsFolders) {
  const TRegistryScope registry;
  const TEnvironmentScope roaming("AppData", nullptr);
  const TEnvironmentScope local("LocalAppData", nullptr);
  const TEnvironmentScope data("XDG_DATA_HOME", "/xdg/data");
  const TEnvironmentScope state("XDG_STATE_HOME", "/xdg/state/");
  TDvSystem system;
  EXPECT_EQ(system.AppDataPath(), u"/xdg/data/");
  EXPECT_EQ(system.LocalAppDataPath(), u"/xdg/state/");
}

TEST(TDvSystem, AnEmptyLocalAppDataIsTheRoamingFolder) {
  const TRegistryScope registry;
  const TEnvironmentScope roaming("AppData", nullptr);
  const TEnvironmentScope local("LocalAppData", "");
  const TEnvironmentScope data("XDG_DATA_HOME", "/xdg/data");
  EXPECT_EQ(TDvSystem().LocalAppDataPath(), u"/xdg/data/");
}

TEST(TDvSystem, AnEmptyAppDataIsTheApplicationsFolder) {
  const TEnvironmentScope variable("AppData", "");
  // Without the application object, the program's folder as the command line names it.
  EXPECT_EQ(TDvSystem().AppDataPath(), ExtractFilePath(ParamStr(0)));
  uForms::Initialization();
  EXPECT_EQ(TDvSystem().AppDataPath(), ExtractFilePath(OwnExecutable()));
  uForms::Finalization();
}

TEST(TDvSystem, WrittenFoldersAreKept) {
  const TEnvironmentScope variable("AppData", "/data");
  const TEnvironmentScope local("LocalAppData", "/local");
  TDvSystem system;
  system.SetAppDataPath(u"/own");
  EXPECT_EQ(system.AppDataPath(), u"/own/");
  system.SetAppDataPath(u"");
  EXPECT_EQ(system.AppDataPath(), u"/data/");
  system.SetLocalAppDataPath(u"/mine");
  EXPECT_EQ(system.LocalAppDataPath(), u"/mine/");
  system.SetLocalAppDataPath(u"");
  EXPECT_EQ(system.LocalAppDataPath(), u"/local/");
  system.SetSystemPath(u"/own");
  EXPECT_EQ(system.SystemPath(), u"/own");
  EXPECT_EQ(system.SystemPath(), u"/own");
}

TEST(TDvSystem, AFolderIsWorkedOutOnce) {
  const TEnvironmentScope variable("AppData", "/data");
  TDvSystem system;
  EXPECT_EQ(system.AppDataPath(), u"/data/");
  const TEnvironmentScope changed("AppData", "/other");
  EXPECT_EQ(system.AppDataPath(), u"/data/");
}

TEST(TDvSystem, SystemPathIsTheSystemFolder) {
  String folder(GetSystemDirectoryW(nullptr, 0), u'\0');
  folder.resize(GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size())));
  EXPECT_EQ(TDvSystem().SystemPath(), folder + u"/");
}

TEST(TDvSystem, SystemPathFailureIsRaisedAndTriedAgain) {
  TDvSystem system;
  {
    const TSettingScope<TSystemDirectoryHook> failing(
        SetSystemDirectoryHook, [](LPWSTR, UINT) { return FailWith<UINT>(ERROR_ACCESS_DENIED, 0); });
    try {
      system.SystemPath();
      ADD_FAILURE();
    } catch (const EDvSystem& e) {
      EXPECT_EQ(e.Message(), u"GetSystemDirectory() failed with error 5!");
    }
  }
  EXPECT_FALSE(system.SystemPath().empty());
}

TEST(TDvSystem, SystemPathKeepsOnlyWhatTheSecondCallAnswers) {
  // The first call asks for more room than the name then takes.
  const TSettingScope<TSystemDirectoryHook> shorter(SetSystemDirectoryHook, [](LPWSTR aBuffer, UINT aSize) -> UINT {
    if (!aBuffer) return 40;
    std::u16string_view(u"/sys\0").copy(aBuffer, std::min(aSize, 5u));
    return 4;
  });
  EXPECT_EQ(TDvSystem().SystemPath(), u"/sys/");
}

TEST(TDvSystem, SystemPathOfASecondCallThatFails) {
  const TSettingScope<TSystemDirectoryHook> second(SetSystemDirectoryHook, [](LPWSTR aBuffer, UINT) -> UINT {
    return aBuffer ? FailWith<UINT>(ERROR_INVALID_PARAMETER, 0) : 10;
  });
  TDvSystem system;
  EXPECT_THROW(system.SystemPath(), EDvSystem);
}

TEST(TDvSystem, CpuSpeedIndexRounding) {
  const struct {
    std::vector<std::pair<DWORD, DWORD>> Processors;
    int32_t Index;
  } cases[] = {
      {{{3400, 4}}, 136},
      {{{2133, 2}, {2133, 2}}, 86},
      {{}, 0},
      {{{150, 1}}, 2},  // 1.5: halves to even
      {{{250, 1}}, 2},  // 2.5
      {{{350, 1}}, 4},  // 3.5
      {{{249, 1}}, 2},
      {{{2596, 15}}, 389},
      {{{3400, 0}}, 0},
      {{{0xFFFFFFFF, 0xFFFFFFFF}}, INT32_MAX},
      {{{2147483647, 100}, {1, 1}}, INT32_MAX},
      {{{4000000000u, 1}, {4000000000u, 1}}, 80000000},
  };
  for (const auto& c : cases) EXPECT_EQ(SpeedIndex(c.Processors), c.Index) << c.Processors.size();
}

TEST(TDvSystem, CpuSpeedIndexIsWorkedOutOnce) {
  TDvSystem system;
  const int32_t index = system.CpuSpeedIndex();
  EXPECT_GE(index, 0);
  const TSettingScope<TWmiProcessorsHook> other(SetWmiProcessorsHook, [](std::vector<TWmiInstance>& aInstances) {
    aInstances = {{{u"MaxClockSpeed", 100000}, {u"NumberOfCores", 64}}};
    return S_OK;
  });
  EXPECT_EQ(system.CpuSpeedIndex(), index);
}

TEST(TDvSystem, AFailedProcessorQueryIsNotTakenForAnIndex) {
  TDvSystem system;
  int calls = 0;
  const TSettingScope<TWmiProcessorsHook> failing(SetWmiProcessorsHook, [&](std::vector<TWmiInstance>& aInstances) {
    aInstances = {{{u"MaxClockSpeed", 3400}, {u"NumberOfCores", 4}}, {{u"MaxClockSpeed", 3400}}};
    return ++calls == 1 ? WBEM_E_FAILED : S_OK;
  });
  EXPECT_THROW(system.CpuSpeedIndex(), EOleSysError);
  // The second processor lacks its cores: the sum so far is not kept either.
  EXPECT_THROW(system.CpuSpeedIndex(), EOleSysError);
  EXPECT_EQ(calls, 2);
  const TSettingScope<TWmiProcessorsHook> working(SetWmiProcessorsHook, [](std::vector<TWmiInstance>& aInstances) {
    aInstances = {{{u"MaxClockSpeed", 3400}, {u"NumberOfCores", 4}}};
    return S_OK;
  });
  EXPECT_EQ(system.CpuSpeedIndex(), 136);
}

TEST(TDvSystem, IsProcessRunningFindsThisProcessByName) {
  const String name = ExtractFileName(OwnExecutable());
  std::vector<String> lines;
  const TSettingScope<TDebugOutputSink> sink(SetDebugOutputSink,
                                             [&](std::u16string_view aText) { lines.emplace_back(aText); });
  const TDvSystem system;
  const struct {
    String Name;
    bool Running;
  } cases[] = {{name, true},
               {AnsiUpperCase(name), true},
               {OwnExecutable(), false},
               {u"zk-no-such-program.exe", false},
               {u"", false}};
  for (const auto& c : cases) EXPECT_EQ(system.IsProcessRunning(c.Name), c.Running) << StringToUtf8(c.Name);
  EXPECT_NE(std::ranges::find(lines, u"  + " + OwnExecutable() + u"\r\n"), lines.end());
}

TEST(TDvSystem, IsProcessRunningLooksPastTheFirst1024Processes) {
  std::vector<DWORD> ids(5000);
  std::iota(ids.begin(), ids.end(), 0x7F000000);
  ids.push_back(GetCurrentProcessId());
  const TSettingScope<TProcessIdsHook> many(SetProcessIdsHook, [&] { return ids; });
  EXPECT_TRUE(TDvSystem().IsProcessRunning(ExtractFileName(OwnExecutable())));
}

TEST(TDvSystem, WithoutProcessesOrTheirLibraryNoneRuns) {
  const String name = ExtractFileName(OwnExecutable());
  {
    const TSettingScope<TProcessIdsHook> none(SetProcessIdsHook, [] { return std::vector<DWORD>(); });
    EXPECT_FALSE(TDvSystem().IsProcessRunning(name));
  }
  const TSettingScope<TSystemLibraryState> absent(
      [](TSystemLibraryState aState) { return SetSystemLibraryState(u"PSAPI.dll", aState); },
      TSystemLibraryState::Absent);
  uZkPSAPI::PsapiModule = nullptr;
  EXPECT_FALSE(TDvSystem().IsProcessRunning(name));
}

TEST(uDvSystem, StartUpMakesTheObjectAndShutDownFreesOnlyItsOwn) {
  ASSERT_EQ(DvSystem, nullptr);
  uDvSystem::Initialization();
  ASSERT_NE(DvSystem, nullptr);
  TDvSystem* made = DvSystem;
  uDvSystem::Initialization();
  EXPECT_EQ(DvSystem, made);
  uDvSystem::Finalization();
  EXPECT_EQ(DvSystem, nullptr);
  const auto other = std::make_unique<TDvSystem>();
  DvSystem = other.get();
  uDvSystem::Initialization();
  uDvSystem::Finalization();
  EXPECT_EQ(DvSystem, other.get());
  DvSystem = nullptr;
}
