#pragma once
// The system libraries of user/: user32.dll and comctl32.dll.
#include "platform/winapi/core/SystemLibraries.h"

extern const TSystemLibraryInfo kUser32Library;
extern const TSystemLibraryInfo kComCtl32Library;
