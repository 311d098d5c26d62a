#include "platform/winapi/core/PendingFiles.h"

#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Utf8.h"

namespace {

enum TSlotState : int { ssFree, ssFilling, ssKept, ssDeleting };

// A name's room, made before any signal comes: the handler allocates nothing.
struct TPendingSlot {
  std::atomic<int> State{ssFree};
  char Name[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free);

TPendingSlot theSlots[kMaxPendingFiles];

}  // namespace

DWORD KeepPendingFileW(LPCWSTR aFileName) {
  if (!aFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string name = Utf16ToUtf8(aFileName);
  if (name.size() >= PATH_MAX) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return 0;
  }
  for (DWORD i = 0; i < kMaxPendingFiles; ++i) {
    TPendingSlot& slot = theSlots[i];
    int state = ssFree;
    if (!slot.State.compare_exchange_strong(state, ssFilling, std::memory_order_acquire)) continue;
    std::memcpy(slot.Name, name.c_str(), name.size() + 1);
    slot.State.store(ssKept, std::memory_order_release);
    return i + 1;
  }
  SetLastError(ERROR_TOO_MANY_OPEN_FILES);
  return 0;
}

void ForgetPendingFile(DWORD aKey) {
  if (aKey == 0 || aKey > kMaxPendingFiles) return;
  // A slot that a handler is deleting stays taken: the process is ending.
  int state = ssKept;
  theSlots[aKey - 1].State.compare_exchange_strong(state, ssFree, std::memory_order_acq_rel);
}

void DeletePendingFiles() {
  for (TPendingSlot& slot : theSlots) {
    // Taken over from its writer, so that the name cannot change while it is read; a slot that
    // a handler in another thread took is deleted here as well, in case that one ends first.
    int state = ssKept;
    if (slot.State.compare_exchange_strong(state, ssDeleting, std::memory_order_acquire) || state == ssDeleting)
      unlink(slot.Name);
  }
}
