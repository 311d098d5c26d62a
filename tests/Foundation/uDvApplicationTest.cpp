#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "Foundation/uDvApplication.h"
#include "platform/winapi/Modules.h"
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
  const TModuleCopy copy(BinFile("test_probe_version.so"), LongFolders);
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
  EXPECT_EQ(DvApplication->VersionMajor() + DvApplication->VersionMinor() + DvApplication->VersionRelease() +
                DvApplication->VersionBuild(),
            0);
  EXPECT_EQ(DvApplication->BaseVersion(), u"0.0");
  uDvApplication::Finalization();
  EXPECT_EQ(DvApplication, nullptr);
}
