#pragma once
// The system's own libraries that this stand-in answers, by file name ("kernel32.dll",
// "USER32.DLL", "PSAPI.dll", "comctl32.dll", in any letter case): each is loaded, present but not
// loaded yet, or absent (SetSystemLibraryState in Modules.h), and exports the functions of ours
// that the system keeps in it.
#include <optional>
#include <string_view>

#include "platform/winapi/core/Modules.h"

// nullopt when aName is no system library's; else its handle, nil while it is not loaded. With
// aLoad a library that is present gets loaded.
std::optional<HMODULE> SystemLibraryOfName(std::u16string_view aName, bool aLoad);
bool IsSystemLibrary(HMODULE aModule);
// The export aProcName of a loaded system library; nil with the last error set otherwise.
FARPROC SystemLibraryExport(HMODULE aModule, LPCSTR aProcName);
