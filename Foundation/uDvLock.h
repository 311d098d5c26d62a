#pragma once
// A recursive lock: a critical section on Windows NT 4 and later (and while there is no
// system information), an unnamed mutex on older systems.
#include "platform/rtl/Object.h"
#include "platform/winapi/core/Sync.h"

class TDvLock : public TObject {
 public:
  TDvLock();
  ~TDvLock() override;

  // Waits without limit. A mutex whose owner ended without releasing it counts as entered;
  // any other failing wait raises "Unexpected result of WaitForSingleObject function!".
  void Enter();
  void Leave();
  // Answers whether the lock was entered, without waiting; fails as Enter does.
  bool TryEnter();

 private:
  // The kind is fixed when the lock is made, so every call takes the branch that made it.
  bool theIsCriticalSection;
  CRITICAL_SECTION theRTLCriticalSection{};
  HANDLE theMutexHandle = nullptr;
};
