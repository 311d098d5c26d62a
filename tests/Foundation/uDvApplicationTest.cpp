#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "Foundation/uDvApplication.h"
#include "Foundation/uDvLogFileOutput.h"
#include "Foundation/uDvSystem.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/StringLists.h"
#include "platform/winapi/core/Modules.h"
#include "tests/Foundation/LogRecorder.h"
#include "tests/support/RegistryScope.h"
#include "tests/support/TestFiles.h"
#include "tests/probes/ModuleProbe.h"
#include "tests/probes/ProbeFiles.h"

namespace {

using TParts = std::array<uint16_t, 4>;

TParts ProductVersion(const std::filesystem::path& aFile) {
  TParts parts{9, 9, 9, 9};
  TDvApplication::GetProductVersion(WidePath(aFile), parts[0], parts[1], parts[2], parts[3]);
  return parts;
}

// The application object as the probe module at aPath sees it from inside.
TProbeReport ProbeApplication(const std::filesystem::path& aPath) {
  TProbeReport report{};
  const HMODULE module = LoadLibraryW(WidePath(aPath).c_str());
  EXPECT_NE(module, nullptr) << aPath;
  if (!module) return report;
  const auto probe = reinterpret_cast<TProbeApplication>(GetProcAddress(module, kProbeApplication));
  EXPECT_NE(probe, nullptr);
  if (probe) probe(report);
  FreeLibrary(module);
  return report;
}

}  // namespace

TEST(TDvApplication, ProductVersionIsTheFileVersion) {
  const std::pair<std::filesystem::path, TParts> cases[] = {
      {BinFile("test_probe_version.so"), {8, 2, 36, 1674}},
      {BinFile("test_probe_max.so"), {65535, 65535, 65535, 65535}},
      {BinFile("Zodadid352ZID.so"), {1, 0, 0, 222}},
      {BinFile("test_probe_plain.so"), {0, 0, 0, 0}},
      {"/no/such/module.so", {0, 0, 0, 0}},
  };
  for (const auto& [file, parts] : cases) EXPECT_EQ(ProductVersion(file), parts) << file;
}

TEST(TDvApplication, InsideALibraryTheModuleIsTheLibrary) {
  const struct {
    const char* Probe;
    TParts Version;
    String BaseVersion;
  } cases[] = {
      {"test_probe_version.so", {8, 2, 36, 1674}, u"8.2"},
      {"test_probe_max.so", {65535, 65535, 65535, 65535}, u"65535.65535"},
  };
  for (const auto& c : cases) {
    const TProbeReport report = ProbeApplication(BinFile(c.Probe));
    EXPECT_EQ(report.ModuleName, WidePath(BinFile(c.Probe)));
    EXPECT_EQ(std::to_array(report.Version), c.Version) << c.Probe;
    EXPECT_EQ(report.BaseVersion, c.BaseVersion);
  }
}

TEST(TDvApplication, ModulePathLongerThanMaxPathIsKeptWhole) {
  const TModuleCopy copy(BinFile("test_probe_version.so"), kLongFolders);
  ASSERT_GT(WidePath(copy.Path()).size(), MAX_PATH);
  const TProbeReport report = ProbeApplication(copy.Path());
  EXPECT_EQ(report.ModuleName, WidePath(copy.Path()));
  EXPECT_EQ(std::to_array(report.Version), (TParts{8, 2, 36, 1674}));
}

TEST(TDvApplication, ModuleInAFolderWhoseNameIsNotUtf8) {
  const TModuleCopy copy(BinFile("test_probe_version.so"), {"caf\xE9"});
  const TProbeReport report = ProbeApplication(copy.Path());
  EXPECT_EQ(std::filesystem::path(StringToUtf8(report.ModuleName)), copy.Path());
  EXPECT_EQ(std::to_array(report.Version), (TParts{8, 2, 36, 1674}));
}

TEST(TDvApplication, InTheExecutableTheModuleIsTheExecutable) {
  uDvApplication::Initialization();
  ASSERT_NE(DvApplication, nullptr);
  EXPECT_EQ(std::filesystem::path(StringToUtf8(DvApplication->ModuleName())),
            std::filesystem::canonical(BinFile("test_Foundation")));
  EXPECT_EQ(DvApplication->VersionMajor(), 8);
  EXPECT_EQ(DvApplication->VersionMinor(), 2);
  EXPECT_EQ(DvApplication->VersionRelease(), 5);
  EXPECT_EQ(DvApplication->VersionBuild(), 77);
  EXPECT_EQ(DvApplication->BaseVersion(), u"8.2");
  uDvApplication::Finalization();
  EXPECT_EQ(DvApplication, nullptr);
}

namespace {

// The application object of the unit, made and freed around each test.
class Application : public ::testing::Test {
 protected:
  Application() {
    uDvApplication::Initialization();
    DvSystem->SetAppDataPath(Utf8ToString(fFolder.Path().string()) + u"/Roaming");
  }
  ~Application() override { uDvApplication::Finalization(); }

  TTestFolder fFolder;
};

TEST_F(Application, TheUnitMakesDvSystemOnlyWhenThereIsNone) {
  TDvSystem* const made = DvSystem;
  ASSERT_NE(made, nullptr);
  uDvApplication::Finalization();
  EXPECT_EQ(DvSystem, nullptr) << "the unit frees what it made";
  uDvSystem::Initialization();
  TDvSystem* const system = DvSystem;
  uDvApplication::Initialization();
  EXPECT_EQ(DvSystem, system);
  uDvApplication::Finalization();
  EXPECT_EQ(DvSystem, system) << "and leaves what it did not make";
  uDvSystem::Finalization();
  uDvApplication::Initialization();
}

TEST_F(Application, StartsWithItsLogAndCodePage) {
  EXPECT_EQ(DvApplication->Name(), u"");
  EXPECT_EQ(DvApplication->Id(), u"");
  EXPECT_EQ(DvApplication->VersionSuffix(), u"");
  EXPECT_EQ(DvApplication->Log()->LogLevel(), llWarning);
  EXPECT_EQ(DvApplication->Log()->OutputCount(), 0);
  EXPECT_EQ(DvApplication->CodePage()->Charset(), 1);
  EXPECT_EQ(DvApplication->CodePage()->CodePage(), 0u);
  EXPECT_EQ(DvApplication->AppPath(), Utf8ToString(std::filesystem::canonical(BinFile("test_Foundation")).parent_path().string()) + u"/");
}

TEST_F(Application, DataPathIsWorkedOutFromTheIdAndCreated) {
  DvApplication->SetId(u"Optimizer");
  const String expected = DvSystem->AppDataPath() + u"Dravel/Optimizer/";
  EXPECT_EQ(DvApplication->DataPath(), expected);
  EXPECT_TRUE(std::filesystem::is_directory(StringToUtf8(expected)));
  DvApplication->SetId(u"Other");
  EXPECT_EQ(DvApplication->DataPath(), expected) << "worked out once";
  DvApplication->SetDataPath(u"");
  EXPECT_EQ(DvApplication->DataPath(), DvSystem->AppDataPath() + u"Dravel/Other/");
}

TEST_F(Application, WithoutAnIdTheDataPathCannotBeWorkedOut) {
  for (const auto& call : {+[] { DvApplication->DataPath(); }, +[] { DvApplication->LogToFile(); }}) {
    try {
      call();
      ADD_FAILURE() << "no exception";
    } catch (const EDvApplication& e) {
      EXPECT_EQ(e.Message(), u"Application id is not set!");
    }
  }
  EXPECT_EQ(DvApplication->Log()->OutputCount(), 0);
}

TEST_F(Application, LogToFileJoinsTheDataPathAndLogTxt) {
  const String logs = Utf8ToString(fFolder.Native(u"Logs"));
  const struct {
    String dataPath, fileName;
  } cases[] = {{logs, logs + u"Log.txt"}, {logs + u"/", logs + u"/Log.txt"}};
  for (const auto& c : cases) {
    DvApplication->SetDataPath(c.dataPath);
    DvApplication->LogToFile();
    const auto* output = dynamic_cast<TDvLogFileOutput*>(
        DvApplication->Log()->Outputs(DvApplication->Log()->OutputCount() - 1));
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->FileName(), c.fileName);
  }
}

TEST_F(Application, LogToFileTwiceAttachesOneOutputForTheFile) {
  DvApplication->SetDataPath(Utf8ToString(fFolder.Native(u"")));
  DvApplication->LogToFile();
  DvApplication->LogToFile();
  EXPECT_EQ(DvApplication->Log()->OutputCount(), 1);
  TDebugOutputRecorder debug;
  DvApplication->Log()->Error(u"first");
  DvApplication->Log()->Error(u"second");
  EXPECT_TRUE(debug.Texts().empty());
  const std::string text = ReadBytes(fFolder.Native(u"Log.txt"));
  EXPECT_NE(text.find("first\r\n"), std::string::npos);
  EXPECT_NE(text.find("second\r\n"), std::string::npos);
  DvApplication->LogToDebugView();
  DvApplication->LogToDebugView();
  EXPECT_EQ(DvApplication->Log()->OutputCount(), 3) << "debug outputs are attached each time";
}

// Keys made below HKEY_CURRENT_USER of a fresh registry.
class AppRootKey : public Application {
 protected:
  void Make(const String& aKey, const String& aValue = String()) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(u"\\" + aKey, true));
    if (!aValue.empty()) registry.WriteString(aValue, u"x");
  }

  TRegistryScope fRegistry;
  TRegistry fReg;
  String fVersion = u"unset";
};

TEST_F(AppRootKey, NewestOlderVersionWhenTheCurrentOneIsMissing) {
  const struct {
    std::vector<String> keys;
    bool found;
    String version;
  } cases[] = {
      {{u"7.9", u"8.0", u"8.1", u"10.0"}, true, u"8.1"},
      {{u"8.2", u"8.1"}, true, u"8.2"},
      {{u"8.9", u"8.10", u"8.1"}, true, u"8.1"},
      {{u"0.0", u"Window Sizes", u"8", u"8.x", u"x.1", u"9.0"}, false, u"8.2"},
      {{u"7.65535", u"65544.1"}, true, u"65544.1"},
      {{}, false, u"8.2"},
  };
  for (const auto& c : cases) {
    const TRegistryScope fresh;
    Make(u"Software\\Dravel");
    for (const String& key : c.keys) Make(u"Software\\Dravel\\" + key);
    TRegistry reg;
    EXPECT_EQ(DvApplication->OpenAppRootKey(reg, u"Software\\Dravel", fVersion), c.found) << StringToUtf8(c.version);
    EXPECT_EQ(fVersion, c.version);
    EXPECT_EQ(reg.CurrentPath(), c.found ? u"Software\\Dravel\\" + c.version : u"Software\\Dravel");
  }
}

TEST_F(AppRootKey, NumbersNotNamesDecide) {
  const struct {
    std::vector<String> keys;
    String version;
  } cases[] = {
      {{u"7.9", u"7.10"}, u"7.10"},  // sorted 7.10 before 7.9
      {{u"8.01", u"8.1"}, u"8.1"},   // equal pairs: the first one walked, from the last name
  };
  for (const auto& c : cases) {
    const TRegistryScope fresh;
    for (const String& key : c.keys) Make(u"Base\\" + key);
    TRegistry reg;
    EXPECT_TRUE(DvApplication->OpenAppRootKey(reg, u"\\Base", fVersion));
    EXPECT_EQ(fVersion, c.version);
    EXPECT_EQ(reg.CurrentPath(), u"Base\\" + c.version);
  }
}

TEST_F(AppRootKey, SubKeyAndRequiredValue) {
  Make(u"Base\\8.1\\Settings", u"Path");
  Make(u"Base\\8.0\\Settings");
  Make(u"Base\\8.2");
  Make(u"Base\\7.0\\Settings", u"Path");
  EXPECT_TRUE(DvApplication->OpenAppRootKey(fReg, u"Base", u"Settings", u"Path", fVersion));
  EXPECT_EQ(fVersion, u"8.1");
  EXPECT_EQ(fReg.CurrentPath(), u"Base\\8.1\\Settings");
  EXPECT_FALSE(DvApplication->OpenAppRootKey(fReg, u"Base", u"Path", fVersion)) << "no version key holds Path itself";
  EXPECT_EQ(fVersion, u"8.2");
  EXPECT_EQ(fReg.CurrentPath(), u"Base");
}

TEST_F(AppRootKey, AMissingBaseKeyAnswersFalse) {
  EXPECT_FALSE(DvApplication->OpenAppRootKey(fReg, u"No\\Such", fVersion));
  EXPECT_EQ(fVersion, u"8.2");
}

}  // namespace
