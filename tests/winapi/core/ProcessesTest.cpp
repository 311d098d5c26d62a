#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <numeric>
#include <thread>
#include <vector>

#include "platform/rtl/RtlString.h"
#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Files.h"
#include "platform/winapi/core/Processes.h"
#include "tests/support/SettingScope.h"

namespace {

std::vector<DWORD> ProcessIds(DWORD aCapacity) {
  std::vector<DWORD> ids(aCapacity);
  DWORD bytes = 0;
  EXPECT_TRUE(EnumProcesses(ids.data(), aCapacity * sizeof(DWORD), &bytes));
  ids.resize(bytes / sizeof(DWORD));
  return ids;
}

String OwnExecutable() { return Utf8ToString(std::filesystem::read_symlink("/proc/self/exe").string()); }

String ExecutableOf(HANDLE aProcess, DWORD aCapacity = 4096) {
  HMODULE modules[64];
  DWORD needed = 0;
  EXPECT_TRUE(EnumProcessModules(aProcess, modules, sizeof modules, &needed));
  EXPECT_GE(needed, sizeof(HMODULE));
  String name(aCapacity, u'\0');
  name.resize(GetModuleFileNameExW(aProcess, modules[0], name.data(), aCapacity));
  return name;
}

// Runs aBody with the identifier of a thread that lives meanwhile.
template <class Body>
void WithOtherThread(Body aBody) {
  std::promise<DWORD> id;
  std::promise<void> done;
  std::thread thread([&] {
    id.set_value(GetCurrentThreadId());
    done.get_future().wait();
  });
  aBody(id.get_future().get());
  done.set_value();
  thread.join();
}

}  // namespace

TEST(Processes, CurrentProcessAndThread) {
  EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
  EXPECT_EQ(GetCurrentThreadId(), static_cast<DWORD>(gettid()));
  WithOtherThread([](DWORD aOther) { EXPECT_NE(aOther, GetCurrentThreadId()); });
}

TEST(Processes, RunningProcessesIncludeThisOne) {
  const std::vector<DWORD> ids = ProcessIds(1 << 16);
  EXPECT_TRUE(std::ranges::is_sorted(ids));
  EXPECT_NE(std::ranges::find(ids, GetCurrentProcessId()), ids.end());
}

TEST(Processes, TestsPresentMoreIdsThanABufferHolds) {
  std::vector<DWORD> many(3000);
  std::iota(many.begin(), many.end(), 100000);
  const TSettingScope<TProcessIdsHook> scope(SetProcessIdsHook, [&] { return many; });
  EXPECT_EQ(ProcessIds(1024), std::vector<DWORD>(many.begin(), many.begin() + 1024));
  EXPECT_EQ(ProcessIds(4096), many);
  DWORD bytes = 7;
  EXPECT_TRUE(EnumProcesses(nullptr, 0, &bytes));
  EXPECT_EQ(bytes, 0u);
  EXPECT_FALSE(EnumProcesses(nullptr, 4, &bytes));
}

TEST(Processes, OwnExecutableIsTheFirstModule) {
  const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, GetCurrentProcessId());
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(ExecutableOf(process), OwnExecutable());
  String name(4096, u'\0');
  name.resize(GetModuleFileNameExW(process, nullptr, name.data(), 4096));
  EXPECT_EQ(name, OwnExecutable());
  EXPECT_TRUE(CloseHandle(process));
  EXPECT_FALSE(CloseHandle(process));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(Processes, ModuleNameIsCutToTheBuffer) {
  const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, GetCurrentProcessId());
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(ExecutableOf(process, 6), OwnExecutable().substr(0, 5));
  CloseHandle(process);
}

TEST(Processes, ModulesNeedQueryAndReadRights) {
  const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, GetCurrentProcessId());
  ASSERT_NE(process, nullptr);
  HMODULE modules[4];
  DWORD needed = 0;
  EXPECT_FALSE(EnumProcessModules(process, modules, sizeof modules, &needed));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  CloseHandle(process);
  EXPECT_FALSE(EnumProcessModules(process, modules, sizeof modules, &needed));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(Processes, OnlyRunningProcessesOpen) {
  WithOtherThread([](DWORD aThread) {
    const DWORD cases[] = {0, aThread, 0x7FFFFFF0};
    for (const DWORD id : cases) {
      SetLastError(ERROR_SUCCESS);
      EXPECT_EQ(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, id), nullptr) << id;
      EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << id;
    }
  });
}

TEST(Processes, Wow64OnlyForA32BitProcessOn64Bits) {
  BOOL wow64 = 7;
  ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
  if (sizeof(void*) == 8) {
    EXPECT_FALSE(wow64);
  }
  EXPECT_FALSE(IsWow64Process(nullptr, &wow64));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(Processes, TestsSetTheWow64Answer) {
  BOOL wow64 = FALSE;
  {
    const TSettingScope<TWow64Hook> scope(SetWow64Hook, [] { return std::optional<BOOL>(TRUE); });
    EXPECT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
    EXPECT_TRUE(wow64);
  }
  const TSettingScope<TWow64Hook> scope(SetWow64Hook, [] { return std::optional<BOOL>(); });
  EXPECT_FALSE(IsWow64Process(GetCurrentProcess(), &wow64));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}
