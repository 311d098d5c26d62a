#pragma once
// How many drawing objects and windows a process holds. Only the current process is known
// (GetCurrentProcess, Processes.h); another handle fails with ERROR_INVALID_HANDLE.
#include "platform/winapi/core/WinTypes.h"

// Drawing objects and device contexts not let go; stock objects and the system colours' brushes
// are the system's and not counted.
constexpr DWORD GR_GDIOBJECTS = 0;
// Windows not destroyed.
constexpr DWORD GR_USEROBJECTS = 1;

// The count of aFlags' kind for aProcess; 0 with the last error set on failure (an unknown kind:
// ERROR_INVALID_PARAMETER).
DWORD GetGuiResources(HANDLE aProcess, DWORD aFlags);
