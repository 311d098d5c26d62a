/*
 * Counts the current process's live drawing objects or its windows, the latter taken from the
 * window table.
 */
#include "platform/winapi/user/GuiResources.h"

#include <mutex>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Processes.h"
#include "platform/winapi/gdi/GdiObjects.h"
#include "platform/winapi/user/WindowTable.h"

DWORD GetGuiResources(HANDLE aProcess, DWORD aFlags) {
  if (aProcess != GetCurrentProcess()) return FailWith<DWORD>(ERROR_INVALID_HANDLE, 0);
  switch (aFlags) {
    case GR_GDIOBJECTS: return static_cast<DWORD>(LiveGdiObjectCount());
    case GR_USEROBJECTS: {
      auto& table = TWindowTable::Instance();
      // Held while counting, so the size is not read in the middle of a change made under this
      // lock.
      std::lock_guard guard(table.lock);
      return static_cast<DWORD>(table.windows.size());
    }
    default: return FailWith<DWORD>(ERROR_INVALID_PARAMETER, 0);
  }
}
