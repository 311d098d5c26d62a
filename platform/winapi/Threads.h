#pragma once
// Thread identifiers.
#include "platform/winapi/WinTypes.h"

// The system's identifier of the calling thread, unless one was set for it.
DWORD GetCurrentThreadId();

// Makes GetCurrentThreadId answer aId on the calling thread; 0 goes back to the system's.
void SetCurrentThreadIdOverride(DWORD aId);
