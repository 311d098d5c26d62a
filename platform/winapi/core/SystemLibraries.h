#pragma once
// The system's own libraries that this stand-in answers, by file name ("kernel32.dll",
// "USER32.DLL", "PSAPI.dll", "comctl32.dll", in any letter case): each is loaded, present but not
// loaded yet, or absent (SetSystemLibraryState in Modules.h), and exports the functions of ours
// that the system keeps in it. The folder that stands in for a library names its exports; the
// libraries come together in SystemLibraryTable.cpp at the top of the stand-in.
#include <optional>
#include <span>
#include <string_view>

#include "platform/winapi/core/Modules.h"

// A function of ours that a system library exports under Name.
struct TSystemExport {
  const char* Name;
  FARPROC Address;
};

template <class F>
TSystemExport SystemExport(const char* aName, F* aFunction) {
  return {aName, reinterpret_cast<FARPROC>(aFunction)};
}

// A system library: its file name, its state when the process starts, and its exports.
struct TSystemLibraryInfo {
  std::u16string_view Name;
  TSystemLibraryState State;
  std::span<const TSystemExport> Exports;
};

// Every system library that the stand-in answers.
std::span<const TSystemLibraryInfo> SystemLibraryInfos();

// nullopt when aName is no system library's; else its handle, nil while it is not loaded. With
// aLoad a library that is present gets loaded.
std::optional<HMODULE> SystemLibraryOfName(std::u16string_view aName, bool aLoad);
bool IsSystemLibrary(HMODULE aModule);
// The export aProcName of a loaded system library; nil with the last error set otherwise.
FARPROC SystemLibraryExport(HMODULE aModule, LPCSTR aProcName);
