#pragma once
// The system libraries of the core: kernel32.dll and psapi.dll (not loaded at the start).
#include "platform/winapi/core/SystemLibraries.h"

extern const TSystemLibraryInfo kKernel32Library;
extern const TSystemLibraryInfo kPsapiLibrary;
