#include "platform/winapi/core/Modules.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/SystemLibraries.h"
#include "platform/winapi/core/Utf8.h"

namespace {

struct TModule {
  HMODULE Handle;
  std::string Path;  // full path; of the executable too
  bool IsExecutable;
};

// Picks one of the loaded modules from its program headers and its module.
using TMatch = std::function<bool(const dl_phdr_info&, const TModule&)>;

std::string ExecutablePath() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

// A path as a full one without "." and ".." parts, a relative one taken from the current
// folder. A file name alone stays as it is.
std::filesystem::path FullPath(const std::filesystem::path& aPath) {
  if (!aPath.has_parent_path()) return aPath;
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(aPath, error);
  return error ? aPath : full.lexically_normal();
}

uintptr_t ImageBase(const dl_phdr_info& aInfo) {
  const uintptr_t pageMask = ~(static_cast<uintptr_t>(sysconf(_SC_PAGESIZE)) - 1);
  for (int i = 0; i < aInfo.dlpi_phnum; ++i)
    if (aInfo.dlpi_phdr[i].p_type == PT_LOAD) return (aInfo.dlpi_addr + aInfo.dlpi_phdr[i].p_vaddr) & pageMask;
  return aInfo.dlpi_addr;
}

// The full path of the file that the system mapped at aAddress; empty when none is.
std::string MappedFile(uintptr_t aAddress) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    // start-end perms offset device inode path; only the path holds a slash.
    uintptr_t start = 0, end = 0;
    if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR, &start, &end) != 2) continue;
    if (aAddress < start || aAddress >= end) continue;
    const size_t path = line.find('/');
    return path == std::string::npos ? std::string() : line.substr(path);
  }
  return {};
}

// The full path of a loaded library. The loader keeps the name it was given, so for one loaded
// by a relative path the file mapped at its image tells, whatever the current folder is now.
std::string LibraryPath(const dl_phdr_info& aInfo) {
  const std::filesystem::path name(aInfo.dlpi_name);
  if (name.has_parent_path() && name.is_relative())
    if (std::string mapped = MappedFile(ImageBase(aInfo)); !mapped.empty()) return mapped;
  return FullPath(name).string();
}

bool Contains(const dl_phdr_info& aInfo, uintptr_t aAddress) {
  for (int i = 0; i < aInfo.dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = aInfo.dlpi_phdr[i];
    const uintptr_t start = aInfo.dlpi_addr + header.p_vaddr;
    if (header.p_type == PT_LOAD && aAddress >= start && aAddress - start < header.p_memsz) return true;
  }
  return false;
}

// The first loaded module that aMatch picks. The loader reports the executable first.
std::optional<TModule> FindModule(const TMatch& aMatch) {
  struct TSearch {
    const TMatch& Match;
    std::optional<TModule> Found;
    bool First = true;
  } search{aMatch, std::nullopt};
  dl_iterate_phdr(
      [](dl_phdr_info* aInfo, size_t, void* aData) {
        auto& state = *static_cast<TSearch*>(aData);
        const bool isExecutable = std::exchange(state.First, false);
        TModule module{reinterpret_cast<HMODULE>(ImageBase(*aInfo)),
                       isExecutable ? ExecutablePath() : LibraryPath(*aInfo), isExecutable};
        if (!state.Match(*aInfo, module)) return 0;
        state.Found = std::move(module);
        return 1;
      },
      &search);
  return search.Found;
}

std::optional<TModule> ModuleOfHandle(HMODULE aModule) {
  return FindModule([&](const dl_phdr_info&, const TModule& aCandidate) {
    return aModule ? aCandidate.Handle == aModule : aCandidate.IsExecutable;
  });
}

std::optional<TModule> ModuleOfAddress(const void* aAddress) {
  return FindModule([&](const dl_phdr_info& aInfo, const TModule&) {
    return Contains(aInfo, reinterpret_cast<uintptr_t>(aAddress));
  });
}

// A path names the module loaded from it; a file name alone the module with that file name.
std::optional<TModule> ModuleOfName(LPCWSTR aModuleName) {
  if (!aModuleName) return ModuleOfHandle(nullptr);
  const std::filesystem::path name(Utf16ToUtf8(aModuleName));
  const bool byPath = name.has_parent_path();
  const std::filesystem::path wanted = FullPath(name);
  return FindModule([&](const dl_phdr_info&, const TModule& aCandidate) {
    const std::filesystem::path path(aCandidate.Path);
    return byPath ? path == wanted : path.filename() == wanted;
  });
}

// The loader's handle of aModule with one more reference on it; nil when it is not loaded.
void* Reference(const TModule& aModule) {
  return dlopen(aModule.IsExecutable ? nullptr : aModule.Path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
}

}  // namespace

DWORD GetModuleFileNameW(HMODULE aModule, LPWSTR aFileName, DWORD aSize) {
  if (!aFileName && aSize) return FailWith<DWORD>(ERROR_INVALID_PARAMETER, 0);
  const std::optional<TModule> module = ModuleOfHandle(aModule);
  if (!module) return FailWith<DWORD>(ERROR_MOD_NOT_FOUND, 0);
  const std::u16string path = Utf8ToUtf16(module->Path);
  if (path.size() < aSize) {
    std::copy(path.begin(), path.end(), aFileName);
    aFileName[path.size()] = 0;
    return static_cast<DWORD>(path.size());
  }
  if (aSize) {
    std::copy_n(path.begin(), aSize - 1, aFileName);
    aFileName[aSize - 1] = 0;
  }
  return FailWith(ERROR_INSUFFICIENT_BUFFER, aSize);
}

HMODULE GetModuleHandleW(LPCWSTR aModuleName) {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, aModuleName, &module);
  return module;
}

BOOL GetModuleHandleExW(DWORD aFlags, LPCWSTR aModuleName, HMODULE* aModule) {
  constexpr DWORD kKnownFlags = GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS;
  if (!aModule) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  *aModule = nullptr;
  if (aFlags & ~kKnownFlags) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  if (!(aFlags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) && aModuleName)
    if (const std::optional<HMODULE> system = SystemLibraryOfName(aModuleName, false)) {
      *aModule = *system;
      return *system ? TRUE : FailWith(ERROR_MOD_NOT_FOUND, FALSE);
    }
  const std::optional<TModule> module =
      aFlags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS ? ModuleOfAddress(aModuleName) : ModuleOfName(aModuleName);
  if (!module) return FailWith(ERROR_MOD_NOT_FOUND, FALSE);
  if (!(aFlags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT) && !Reference(*module))
    return FailWith(ERROR_MOD_NOT_FOUND, FALSE);
  *aModule = module->Handle;
  return TRUE;
}

HMODULE LoadLibraryW(LPCWSTR aLibFileName) {
  if (!aLibFileName || !*aLibFileName) return FailWith<HMODULE>(ERROR_INVALID_PARAMETER, nullptr);
  if (const std::optional<HMODULE> system = SystemLibraryOfName(aLibFileName, true))
    return *system ? *system : FailWith<HMODULE>(ERROR_MOD_NOT_FOUND, nullptr);
  const std::filesystem::path name = FullPath(Utf16ToUtf8(aLibFileName));
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return FailWith<HMODULE>(ERROR_MOD_NOT_FOUND, nullptr);
  link_map* map = nullptr;
  const std::optional<TModule> module =
      dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 ? ModuleOfAddress(map->l_ld) : std::nullopt;
  if (!module) {
    dlclose(handle);
    return FailWith<HMODULE>(ERROR_MOD_NOT_FOUND, nullptr);
  }
  return module->Handle;
}

FARPROC GetProcAddress(HMODULE aModule, LPCSTR aProcName) {
  constexpr uintptr_t kOrdinalLimit = 0x10000;
  if (reinterpret_cast<uintptr_t>(aProcName) < kOrdinalLimit) return FailWith<FARPROC>(ERROR_PROC_NOT_FOUND, nullptr);
  if (IsSystemLibrary(aModule)) return SystemLibraryExport(aModule, aProcName);
  const std::optional<TModule> module = ModuleOfHandle(aModule);
  if (!module) return FailWith<FARPROC>(ERROR_MOD_NOT_FOUND, nullptr);
  void* handle = Reference(*module);
  if (!handle) return FailWith<FARPROC>(ERROR_MOD_NOT_FOUND, nullptr);
  void* symbol = dlsym(handle, aProcName);
  dlclose(handle);
  // The loader also looks in the module's dependencies; only the module's own symbols count.
  const std::optional<TModule> owner = symbol ? ModuleOfAddress(symbol) : std::nullopt;
  if (!owner || owner->Handle != module->Handle) return FailWith<FARPROC>(ERROR_PROC_NOT_FOUND, nullptr);
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE aLibModule) {
  if (IsSystemLibrary(aLibModule)) return TRUE;
  const std::optional<TModule> module = aLibModule ? ModuleOfHandle(aLibModule) : std::nullopt;
  if (!module) return FailWith(ERROR_MOD_NOT_FOUND, FALSE);
  if (module->IsExecutable) return TRUE;
  void* handle = Reference(*module);
  if (!handle) return FailWith(ERROR_MOD_NOT_FOUND, FALSE);
  dlclose(handle);
  // The reference that the caller releases.
  if (dlclose(handle) != 0) return FailWith(ERROR_MOD_NOT_FOUND, FALSE);
  return TRUE;
}
