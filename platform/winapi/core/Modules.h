#pragma once
// Module handles and names, and dynamic libraries. A module handle is the address at which the
// module's image begins; nil stands for the executable where a function says so. The system's
// own libraries, named by their file names alone, are answered by this stand-in itself.
#include "platform/winapi/core/WinTypes.h"

using LPCSTR = const char*;
// Any function; cast it to its real type.
using FARPROC = void (*)();

constexpr DWORD MAX_PATH = 260;

// The full path of aModule (nil: the executable) into aFileName of aSize units. Answers the
// length without the NUL; when the path does not fit, it is cut to aSize - 1 units and a NUL,
// the answer is aSize and the last error ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(HMODULE aModule, LPWSTR aFileName, DWORD aSize);

// The loaded module named aModuleName (a path, or a file name alone); nil: the executable.
HMODULE GetModuleHandleW(LPCWSTR aModuleName);

constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 0x2;
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 0x4;

// As GetModuleHandleW, or with FROM_ADDRESS the module that holds the address aModuleName. A
// reference on the module is taken unless UNCHANGED_REFCOUNT is given (release it with
// FreeLibrary).
BOOL GetModuleHandleExW(DWORD aFlags, LPCWSTR aModuleName, HMODULE* aModule);

HMODULE LoadLibraryW(LPCWSTR aLibFileName);
// A symbol that aModule itself exports; ordinals are not known.
FARPROC GetProcAddress(HMODULE aModule, LPCSTR aProcName);
BOOL FreeLibrary(HMODULE aLibModule);

enum class TSystemLibraryState { Loaded, NotLoaded, Absent };
// How the system library aName (a file name: "kernel32.dll", "USER32.DLL", "PSAPI.dll",
// "comctl32.dll") is there from now on; answers how it was (Absent for an unknown name).
TSystemLibraryState SetSystemLibraryState(LPCWSTR aName, TSystemLibraryState aState);
