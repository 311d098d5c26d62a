/*
 * Answers the system's thread id unless the calling thread has set a nonzero override.
 */
#include "platform/winapi/Threads.h"

#include <unistd.h>

namespace {
thread_local DWORD tOverride = 0;
}

DWORD GetCurrentThreadId() { return tOverride ? tOverride : static_cast<DWORD>(gettid()); }

void SetCurrentThreadIdOverride(DWORD aId) { tOverride = aId; }
