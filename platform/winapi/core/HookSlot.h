#pragma once
// A callback that a test installs in place of the API's own behaviour, read under a lock.
#include <mutex>
#include <utility>

template <class F>
class THookSlot {
 public:
  F Get() {
    std::lock_guard lock(fLock);
    return fHook;
  }
  // Installs aHook and answers the one it replaces.
  F Exchange(F aHook) {
    std::lock_guard lock(fLock);
    std::swap(fHook, aHook);
    return aHook;
  }

 private:
  std::mutex fLock;
  F fHook;
};
