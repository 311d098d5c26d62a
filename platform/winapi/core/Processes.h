#pragma once
// Processes and threads: the current ones, and the running processes over /proc with the
// process-status functions that list them and their modules.
#include <functional>
#include <optional>
#include <vector>

#include "platform/winapi/core/WinTypes.h"

// The pseudo handle that stands for the current process wherever a process handle is taken.
HANDLE GetCurrentProcess();
DWORD GetCurrentProcessId();
// The system's number of the calling thread, unless one was set for it.
DWORD GetCurrentThreadId();
// Makes GetCurrentThreadId answer aId on the calling thread; 0 goes back to the system's.
void SetCurrentThreadIdOverride(DWORD aId);

// Whether aProcess runs as a 32-bit process on a 64-bit machine. Only the current process is
// known; another handle fails with ERROR_INVALID_HANDLE.
BOOL IsWow64Process(HANDLE aProcess, BOOL* aWow64Process);
// A test's answer in place of the system's: a value for *aWow64Process, or nullopt for a failing
// call. An empty function restores the system's; answers the one it replaces.
using TWow64Hook = std::function<std::optional<BOOL>()>;
TWow64Hook SetWow64Hook(TWow64Hook aHook);

constexpr DWORD PROCESS_VM_READ = 0x0010;
constexpr DWORD PROCESS_QUERY_INFORMATION = 0x0400;

// A handle of the running process aProcessId, closed with CloseHandle (Files.h). An unknown process fails
// with ERROR_INVALID_PARAMETER, one whose details the system keeps from this user with
// ERROR_ACCESS_DENIED.
HANDLE OpenProcess(DWORD aDesiredAccess, BOOL aInheritHandle, DWORD aProcessId);
// Closes a handle that OpenProcess answered; false when aObject is none (CloseHandle's part).
bool CloseProcessHandle(HANDLE aObject);

// The identifiers of the running processes into aProcessIds of aSize bytes, as many as fit;
// *aBytesReturned := the bytes filled.
BOOL EnumProcesses(DWORD* aProcessIds, DWORD aSize, DWORD* aBytesReturned);
// The identifiers that EnumProcesses reports in place of the running processes (empty function:
// the running ones); answers the one it replaces.
using TProcessIdsHook = std::function<std::vector<DWORD>()>;
TProcessIdsHook SetProcessIdsHook(TProcessIdsHook aHook);

// The modules of aProcess, its executable first, into aModules of aSize bytes; *aBytesNeeded :=
// the bytes that all of them take. Needs PROCESS_QUERY_INFORMATION and PROCESS_VM_READ.
BOOL EnumProcessModules(HANDLE aProcess, HMODULE* aModules, DWORD aSize, DWORD* aBytesNeeded);
// The full path of aModule (nil: the executable) of aProcess into aFileName of aSize units, cut
// to fit with its NUL; answers the units copied without the NUL, 0 on failure.
DWORD GetModuleFileNameExW(HANDLE aProcess, HMODULE aModule, LPWSTR aFileName, DWORD aSize);
