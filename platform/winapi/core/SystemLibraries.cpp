#include "platform/winapi/core/SystemLibraries.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <span>
#include <utility>

#include "platform/winapi/core/AsciiCase.h"
#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Processes.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/Input.h"

namespace {

struct TExport {
  const char* Name;
  FARPROC Address;
};

template <class F>
TExport Export(const char* aName, F* aFunction) {
  return {aName, reinterpret_cast<FARPROC>(aFunction)};
}

struct TSystemLibrary {
  std::u16string_view Name;
  TSystemLibraryState State;
  std::span<const TExport> Exports;
};

const TExport kKernel32[] = {Export("IsWow64Process", &IsWow64Process)};
const TExport kUser32[] = {Export("SetLayeredWindowAttributes", &SetLayeredWindowAttributes)};
const TExport kPsapi[] = {Export("EnumProcesses", &EnumProcesses), Export("EnumProcessModules", &EnumProcessModules),
                          Export("GetModuleFileNameExW", &GetModuleFileNameExW)};
const TExport kComCtl32[] = {Export("_TrackMouseEvent", &_TrackMouseEvent)};

struct TSystemLibraries {
  std::mutex Lock;
  TSystemLibrary Libraries[4] = {{u"kernel32.dll", TSystemLibraryState::Loaded, kKernel32},
                                 {u"user32.dll", TSystemLibraryState::Loaded, kUser32},
                                 {u"psapi.dll", TSystemLibraryState::NotLoaded, kPsapi},
                                 {u"comctl32.dll", TSystemLibraryState::Loaded, kComCtl32}};

  TSystemLibrary* Find(std::u16string_view aName) {
    const auto found =
        std::ranges::find_if(Libraries, [&](const TSystemLibrary& l) { return SameAsciiText(l.Name, aName); });
    return found == std::end(Libraries) ? nullptr : found;
  }
  TSystemLibrary* Find(HMODULE aModule) {
    const auto found = std::ranges::find_if(Libraries, [&](const TSystemLibrary& l) { return Handle(l) == aModule; });
    return found == std::end(Libraries) ? nullptr : found;
  }
  static HMODULE Handle(const TSystemLibrary& aLibrary) {
    return reinterpret_cast<HMODULE>(const_cast<TSystemLibrary*>(&aLibrary));
  }
};

// Never destroyed: libraries may still be asked for while the process shuts down.
TSystemLibraries& Libraries() {
  static auto* libraries = new TSystemLibraries;
  return *libraries;
}

}  // namespace

std::optional<HMODULE> SystemLibraryOfName(std::u16string_view aName, bool aLoad) {
  TSystemLibraries& libraries = Libraries();
  std::lock_guard guard(libraries.Lock);
  TSystemLibrary* library = libraries.Find(aName);
  if (!library) return std::nullopt;
  if (aLoad && library->State == TSystemLibraryState::NotLoaded) library->State = TSystemLibraryState::Loaded;
  return library->State == TSystemLibraryState::Loaded ? TSystemLibraries::Handle(*library) : nullptr;
}

bool IsSystemLibrary(HMODULE aModule) {
  TSystemLibraries& libraries = Libraries();
  std::lock_guard guard(libraries.Lock);
  return libraries.Find(aModule) != nullptr;
}

FARPROC SystemLibraryExport(HMODULE aModule, LPCSTR aProcName) {
  TSystemLibraries& libraries = Libraries();
  std::lock_guard guard(libraries.Lock);
  const TSystemLibrary* library = libraries.Find(aModule);
  if (!library || library->State != TSystemLibraryState::Loaded) return FailWith<FARPROC>(ERROR_MOD_NOT_FOUND, nullptr);
  const auto found =
      std::ranges::find_if(library->Exports, [&](const TExport& e) { return std::strcmp(e.Name, aProcName) == 0; });
  return found == library->Exports.end() ? FailWith<FARPROC>(ERROR_PROC_NOT_FOUND, nullptr) : found->Address;
}

TSystemLibraryState SetSystemLibraryState(LPCWSTR aName, TSystemLibraryState aState) {
  TSystemLibraries& libraries = Libraries();
  std::lock_guard guard(libraries.Lock);
  TSystemLibrary* library = aName ? libraries.Find(std::u16string_view(aName)) : nullptr;
  return library ? std::exchange(library->State, aState) : TSystemLibraryState::Absent;
}
