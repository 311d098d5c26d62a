/*
 * Compares what the system queries answer with what the Linux host itself reports through sysconf,
 * sysinfo and the file system. The Windows version is different: it is a fixed record, which a
 * test can swap for a while. Such swaps go through TSettingScope, so a replaced version or
 * directory hook lasts only for the enclosing block. The helpers at the top wrap the size
 * handshakes that the version and directory calls require.
 */
#include <gtest/gtest.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/rtl/RtlString.h"
#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/SystemInfo.h"
#include "tests/support/SettingScope.h"

namespace {

OSVERSIONINFOW Version() {
  OSVERSIONINFOW info{};
  // The size must be filled in before the call, since a record of another size is refused.
  info.dwOSVersionInfoSize = sizeof info;
  EXPECT_TRUE(GetVersionExW(&info));
  return info;
}

// The first call, with no buffer, answers the length including the terminator. The second answers
// the length without it, so the resize drops the terminator from the string.
String SystemDirectory() {
  String folder(GetSystemDirectoryW(nullptr, 0), u'\0');
  folder.resize(GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size())));
  return folder;
}

}  // namespace

TEST(SystemInfo, VersionIsWindows7ServicePack1) {
  const OSVERSIONINFOW info = Version();
  // Five DWORDs and 128 two-byte characters: 5 * 4 + 128 * 2 = 276. A four-byte character type
  // would break this layout.
  EXPECT_EQ(sizeof info, 276u);
  EXPECT_EQ(info.dwMajorVersion, 6u);
  EXPECT_EQ(info.dwMinorVersion, 1u);
  EXPECT_EQ(info.dwBuildNumber, 7601u);
  EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
  EXPECT_EQ(WideToString(info.szCSDVersion), u"Service Pack 1");
}

TEST(SystemInfo, VersionRecordOfAnotherSizeIsRefused) {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info - 4;
  // Clears the last error, so the code checked below can only come from this call.
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(GetVersionExW(&info));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(GetVersionExW(nullptr));
}

TEST(SystemInfo, TestsSetTheVersion) {
  // The numbers stand in declaration order: size, major, minor, build, platform; the service pack
  // text follows.
  const OSVERSIONINFOW xp{sizeof(OSVERSIONINFOW), 5, 1, 2600, VER_PLATFORM_WIN32_NT, {u'S', u'P', u'3'}};
  {
    const TSettingScope<OSVERSIONINFOW> scope(SetVersionInfo, xp);
    const OSVERSIONINFOW info = Version();
    EXPECT_EQ(info.dwMajorVersion, 5u);
    EXPECT_EQ(info.dwBuildNumber, 2600u);
    EXPECT_EQ(WideToString(info.szCSDVersion), u"SP3");
  }
  // The scope has ended, so the built-in version answers again.
  EXPECT_EQ(Version().dwMajorVersion, 6u);
}

TEST(SystemInfo, ProcessorsAndArchitectureOfTheMachine) {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  EXPECT_EQ(info.dwNumberOfProcessors, static_cast<DWORD>(sysconf(_SC_NPROCESSORS_ONLN)));
  EXPECT_EQ(info.dwPageSize, static_cast<DWORD>(sysconf(_SC_PAGESIZE)));
#if defined(__x86_64__)
  EXPECT_EQ(info.wProcessorArchitecture, PROCESSOR_ARCHITECTURE_AMD64);
#endif
  EXPECT_LT(info.lpMinimumApplicationAddress, info.lpMaximumApplicationAddress);
}

TEST(SystemInfo, MemoryOfTheMachine) {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  ASSERT_TRUE(GlobalMemoryStatusEx(&status));
  struct sysinfo machine {};
  ASSERT_EQ(sysinfo(&machine), 0);
  // The kernel gives memory in units of mem_unit bytes; widening before the multiplication keeps
  // the product from overflowing 32 bits.
  const uint64_t total = uint64_t{machine.totalram} * machine.mem_unit;
  // /proc/meminfo counts in kilobytes.
  EXPECT_NEAR(static_cast<double>(status.ullTotalPhys), static_cast<double>(total), 1024.0);
  EXPECT_LE(status.ullAvailPhys, status.ullTotalPhys);
  EXPECT_LE(status.dwMemoryLoad, 100u);
  EXPECT_GE(status.ullTotalPageFile, status.ullTotalPhys);
  EXPECT_GT(status.ullTotalVirtual, 0u);
  EXPECT_LT(status.ullAvailVirtual, status.ullTotalVirtual);
}

TEST(SystemInfo, MemoryRecordOfAnotherLengthIsRefused) {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status + 1;
  EXPECT_FALSE(GlobalMemoryStatusEx(&status));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(SystemInfo, SystemDirectoryHoldsTheStandInLibrary) {
  const String folder = SystemDirectory();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), u'/');
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(StringToUtf8(folder)) / "libwinapi.so"));
}

TEST(SystemInfo, SystemDirectoryBufferSizes) {
  const auto length = static_cast<UINT>(SystemDirectory().size());
  String buffer(length + 1, u'#');
  // A call that fails for size answers the length needed with the terminator, one that succeeds
  // the length written without it. For a path of 10 characters, sizes 0, 1 and 10 answer 11, and
  // size 11 answers 10.
  const struct {
    UINT Size;
    UINT Answer;
  } cases[] = {{0, length + 1}, {1, length + 1}, {length, length + 1}, {length + 1, length}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetSystemDirectoryW(buffer.data(), c.Size), c.Answer) << c.Size;
  }
  // Without a buffer the given size is ignored and the call answers the size needed.
  EXPECT_EQ(GetSystemDirectoryW(nullptr, 100), length + 1);
}

TEST(SystemInfo, TestsReplaceTheSystemDirectory) {
  // The hook takes the place of the whole answer: its 0 and its error code reach the caller
  // unchanged.
  const TSettingScope<TSystemDirectoryHook> scope(SetSystemDirectoryHook,
                                                  [](LPWSTR, UINT) { return FailWith<UINT>(ERROR_ACCESS_DENIED, 0); });
  EXPECT_EQ(GetSystemDirectoryW(nullptr, 0), 0u);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}
