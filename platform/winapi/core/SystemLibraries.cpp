#include "platform/winapi/core/SystemLibraries.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/winapi/core/AsciiCase.h"
#include "platform/winapi/core/Errors.h"

namespace {

struct TSystemLibrary {
  std::u16string_view Name;
  TSystemLibraryState State;
  std::span<const TSystemExport> Exports;
};

struct TSystemLibraries {
  std::mutex Lock;
  std::vector<TSystemLibrary> Libraries;

  TSystemLibraries() {
    for (const TSystemLibraryInfo& info : SystemLibraryInfos()) Libraries.push_back({info.Name, info.State, info.Exports});
  }

  TSystemLibrary* Find(std::u16string_view aName) {
    const auto found =
        std::ranges::find_if(Libraries, [&](const TSystemLibrary& l) { return SameAsciiText(l.Name, aName); });
    return found == Libraries.end() ? nullptr : &*found;
  }
  TSystemLibrary* Find(HMODULE aModule) {
    const auto found = std::ranges::find_if(Libraries, [&](const TSystemLibrary& l) { return Handle(l) == aModule; });
    return found == Libraries.end() ? nullptr : &*found;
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
      std::ranges::find_if(library->Exports, [&](const TSystemExport& e) { return std::strcmp(e.Name, aProcName) == 0; });
  return found == library->Exports.end() ? FailWith<FARPROC>(ERROR_PROC_NOT_FOUND, nullptr) : found->Address;
}

TSystemLibraryState SetSystemLibraryState(LPCWSTR aName, TSystemLibraryState aState) {
  TSystemLibraries& libraries = Libraries();
  std::lock_guard guard(libraries.Lock);
  TSystemLibrary* library = aName ? libraries.Find(std::u16string_view(aName)) : nullptr;
  return library ? std::exchange(library->State, aState) : TSystemLibraryState::Absent;
}
