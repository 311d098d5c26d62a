#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Modules.h"
#include "tests/probes/ModuleProbe.h"
#include "tests/probes/ProbeFiles.h"

namespace {

// The name of aModule through a buffer of aSize units: the answer, the text, the last error.
struct TNameResult {
  DWORD Answer;
  String Text;
  DWORD Error;
  bool operator==(const TNameResult&) const = default;
};
TNameResult ModuleName(HMODULE aModule, DWORD aSize) {
  String buffer(aSize + 1, u'#');
  SetLastError(ERROR_SUCCESS);
  const DWORD answer = GetModuleFileNameW(aModule, buffer.data(), aSize);
  const DWORD error = GetLastError();
  const size_t end = buffer.find(u'\0');
  return {answer, end == String::npos ? String() : buffer.substr(0, end), error};
}

String FullName(HMODULE aModule) { return ModuleName(aModule, 4096).Text; }

HMODULE ModuleOf(const void* aAddress) {
  HMODULE module = nullptr;
  EXPECT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 static_cast<LPCWSTR>(aAddress), &module));
  return module;
}

// A module loaded for one test.
class TLoaded {
 public:
  explicit TLoaded(const std::filesystem::path& aPath) : fModule(LoadLibraryW(WidePath(aPath).c_str())) {}
  ~TLoaded() {
    if (fModule) FreeLibrary(fModule);
  }
  HMODULE Module() const { return fModule; }

 private:
  HMODULE fModule;
};

int LocalFunction() { return 0; }

}  // namespace

TEST(Modules, ExecutableIsTheNilModule) {
  const String name = FullName(nullptr);
  EXPECT_EQ(std::filesystem::path(StringToUtf8(name)),
            std::filesystem::canonical(std::filesystem::path(ZK_BIN_DIR) / "test_winapi"));
  const HMODULE executable = GetModuleHandleW(nullptr);
  ASSERT_NE(executable, nullptr);
  EXPECT_EQ(ModuleOf(reinterpret_cast<const void*>(&LocalFunction)), executable);
  EXPECT_EQ(FullName(executable), name);
}

TEST(Modules, ShortBufferCutsTheName) {
  const String name = FullName(nullptr);
  const auto size = static_cast<DWORD>(name.size());
  EXPECT_EQ(ModuleName(nullptr, size + 1), (TNameResult{size, name, ERROR_SUCCESS}));
  EXPECT_EQ(ModuleName(nullptr, size), (TNameResult{size, name.substr(0, size - 1), ERROR_INSUFFICIENT_BUFFER}));
  EXPECT_EQ(ModuleName(nullptr, 1), (TNameResult{1, u"", ERROR_INSUFFICIENT_BUFFER}));
  EXPECT_EQ(ModuleName(nullptr, 0), (TNameResult{0, u"", ERROR_INSUFFICIENT_BUFFER}));
}

TEST(Modules, LoadedLibraryKnowsItselfAndItsOwnSymbols) {
  const std::filesystem::path path = BinFile("test_probe_version.so");
  const TLoaded probe(path);
  ASSERT_NE(probe.Module(), nullptr);
  EXPECT_EQ(FullName(probe.Module()), WidePath(path));
  EXPECT_EQ(GetModuleHandleW(WidePath(path).c_str()), probe.Module());
  EXPECT_EQ(GetModuleHandleW(u"test_probe_version.so"), probe.Module());

  const auto report = reinterpret_cast<TProbeApplication>(GetProcAddress(probe.Module(), kProbeApplication));
  ASSERT_NE(report, nullptr);
  TProbeReport seen{};
  report(seen);
  EXPECT_EQ(seen.OwnModule, probe.Module());

  // A symbol of a dependency is not the module's own.
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(GetProcAddress(probe.Module(), "malloc"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  const HMODULE libc = ModuleOf(reinterpret_cast<const void*>(&malloc));
  EXPECT_EQ(GetProcAddress(libc, "malloc"), reinterpret_cast<FARPROC>(&malloc));
}

TEST(Modules, ALibraryLoadedByAnyPathIsNamedByItsFullPath) {
  const std::filesystem::path bin(ZK_BIN_DIR);
  const String full = WidePath(bin / "test_probe_plain.so");
  const TLoaded dotted(bin / ".." / bin.filename() / "." / "test_probe_plain.so");
  ASSERT_NE(dotted.Module(), nullptr);
  EXPECT_EQ(FullName(dotted.Module()), full);
  EXPECT_EQ(GetModuleHandleW(full.c_str()), dotted.Module());

  // A copy loaded by the loader itself with a path relative to the current folder.
  const TModuleCopy copy(BinFile("test_probe_plain.so"), kLongFolders);
  const std::filesystem::path folder = copy.Path().parent_path();
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.parent_path());
  void* relative = dlopen((folder.filename() / copy.Path().filename()).c_str(), RTLD_NOW | RTLD_LOCAL);
  std::filesystem::current_path(previous);
  ASSERT_NE(relative, nullptr) << dlerror();
  const HMODULE module = GetModuleHandleW(WidePath(copy.Path()).c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(FullName(module), WidePath(copy.Path()));
  dlclose(relative);
}

TEST(Modules, ReferencesKeepALibraryLoaded) {
  const String path = WidePath(BinFile("test_probe_plain.so"));
  const HMODULE loaded = LoadLibraryW(path.c_str());
  ASSERT_NE(loaded, nullptr);
  HMODULE referenced = nullptr;
  ASSERT_TRUE(GetModuleHandleExW(0, path.c_str(), &referenced));
  EXPECT_EQ(referenced, loaded);
  EXPECT_TRUE(FreeLibrary(loaded));
  EXPECT_EQ(GetModuleHandleW(path.c_str()), loaded);
  EXPECT_TRUE(FreeLibrary(referenced));
  EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

TEST(Modules, FailuresSetTheLastError) {
  const TLoaded probe(BinFile("test_probe_plain.so"));
  const auto bogus = reinterpret_cast<HMODULE>(0x10);
  const String notALibrary = WidePath(BinFile("../CMakeCache.txt"));
  WCHAR buffer[MAX_PATH];
  HMODULE module = bogus;
  const struct {
    const char* What;
    std::function<bool()> Fails;
    DWORD Error;
  } cases[] = {
      {"missing library", [] { return !LoadLibraryW(u"/no/such/library.so"); }, ERROR_MOD_NOT_FOUND},
      {"not a library", [&] { return !LoadLibraryW(notALibrary.c_str()); }, ERROR_MOD_NOT_FOUND},
      {"empty name", [] { return !LoadLibraryW(u""); }, ERROR_INVALID_PARAMETER},
      {"unknown handle", [&] { return !GetModuleFileNameW(bogus, buffer, MAX_PATH); }, ERROR_MOD_NOT_FOUND},
      {"unknown name", [] { return !GetModuleHandleW(u"no-such-module.so"); }, ERROR_MOD_NOT_FOUND},
      {"unknown flag", [&] { return !GetModuleHandleExW(0x1, nullptr, &module) && !module; }, ERROR_INVALID_PARAMETER},
      {"address outside",
       [&] {
         return !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(0x10), &module) &&
                !module;
       },
       ERROR_MOD_NOT_FOUND},
      {"missing symbol", [&] { return !GetProcAddress(probe.Module(), "NoSuchSymbol"); }, ERROR_PROC_NOT_FOUND},
      {"ordinal", [&] { return !GetProcAddress(probe.Module(), reinterpret_cast<LPCSTR>(1)); }, ERROR_PROC_NOT_FOUND},
      {"free unknown", [&] { return !FreeLibrary(bogus); }, ERROR_MOD_NOT_FOUND},
  };
  for (const auto& c : cases) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_TRUE(c.Fails()) << c.What;
    EXPECT_EQ(GetLastError(), c.Error) << c.What;
  }
}

TEST(Modules, NameLongerThanMaxPath) {
  const TModuleCopy copy(BinFile("test_probe_plain.so"), kLongFolders);
  const String path = WidePath(copy.Path());
  ASSERT_GT(path.size(), 300u);
  const TLoaded probe(copy.Path());
  ASSERT_NE(probe.Module(), nullptr);
  EXPECT_EQ(ModuleName(probe.Module(), MAX_PATH),
            (TNameResult{MAX_PATH, path.substr(0, MAX_PATH - 1), ERROR_INSUFFICIENT_BUFFER}));
  EXPECT_EQ(FullName(probe.Module()), path);
}
