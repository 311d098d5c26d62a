/*
 * Builds critical sections and waitable mutex handles on recursive pthread mutexes. A critical
 * section lives in the caller's own structure, while CreateMutexW puts a shared object in a locked
 * table under its handle. Waiting and releasing look the object up and hold a reference while they
 * work; closing drops the table's reference, and the last holder destroys the mutex.
 */
#include "platform/winapi/core/Sync.h"

#include <cerrno>
#include <ctime>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/winapi/core/Errors.h"

namespace {

void InitRecursive(pthread_mutex_t& aMutex, bool aRobust) {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  // With a robust mutex, a thread that ends while owning it does not block the others for good:
  // the next one to lock gets EOWNERDEAD.
  if (aRobust) pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
  pthread_mutex_init(&aMutex, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

class TMutex {
 public:
  // Allocated apart from the object, because the destructor may have to leave it behind.
  TMutex() : fMutex(new pthread_mutex_t) { InitRecursive(*fMutex, true); }
  TMutex(const TMutex&) = delete;
  TMutex& operator=(const TMutex&) = delete;
  // A mutex that another thread still owns is left in memory: that thread's list of robust
  // mutexes points into it until it releases the mutex or ends.
  ~TMutex() {
    // Succeeds when the mutex is free or this thread already owns it, since it is recursive.
    const int result = pthread_mutex_trylock(fMutex);
    if (result != 0 && result != EOWNERDEAD) return;
    // Without this the unlock would make the mutex permanently unusable.
    if (result == EOWNERDEAD) pthread_mutex_consistent(fMutex);
    // Undoes every level this thread holds: a mutex created with an initial owner is at 2 after
    // the trylock, so two unlocks succeed and the third fails and ends the loop.
    while (pthread_mutex_unlock(fMutex) == 0) {
    }
    pthread_mutex_destroy(fMutex);
    delete fMutex;
  }

  DWORD Wait(DWORD aMilliseconds) {
    int result;
    if (aMilliseconds == 0) {
      result = pthread_mutex_trylock(fMutex);
    } else if (aMilliseconds == INFINITE) {
      result = pthread_mutex_lock(fMutex);
    } else {
      timespec until{};
      // pthread_mutex_timedlock takes a point in time on this clock, not a duration. Waiting 1500
      // ms from 10.7 s gives 11 s and 1200000000 ns, which carries over to 12 s and 200000000 ns,
      // as the nanoseconds must stay below one second.
      clock_gettime(CLOCK_REALTIME, &until);
      until.tv_sec += aMilliseconds / 1000;
      until.tv_nsec += static_cast<long>(aMilliseconds % 1000) * 1000000;
      if (until.tv_nsec >= 1000000000) {
        ++until.tv_sec;
        until.tv_nsec -= 1000000000;
      }
      result = pthread_mutex_timedlock(fMutex, &until);
    }
    switch (result) {
      case 0: return WAIT_OBJECT_0;
      // EBUSY comes from the attempt without waiting, ETIMEDOUT from the timed one.
      case EBUSY:
      case ETIMEDOUT: return WAIT_TIMEOUT;
      case EOWNERDEAD:
        // The caller owns the mutex now and must release it as after a normal wait; marking it
        // consistent keeps it usable after that release.
        pthread_mutex_consistent(fMutex);
        return WAIT_ABANDONED;
      default: return FailWith(ERROR_INVALID_HANDLE, WAIT_FAILED);
    }
  }

  // Unlocking fails for a thread that is not the owner. After several waits by one thread, as many
  // releases are needed.
  BOOL Release() { return pthread_mutex_unlock(fMutex) == 0 ? TRUE : FailWith(ERROR_NOT_OWNER, FALSE); }

 private:
  pthread_mutex_t* fMutex;
};

// The live mutexes by handle. A waiter holds its mutex, so closing the handle meanwhile frees
// nothing under it.
struct TMutexTable {
  std::mutex Lock;
  std::unordered_map<HANDLE, std::shared_ptr<TMutex>> Mutexes;
};

// Never destroyed: handles may still be closed while the process shuts down.
TMutexTable& Table() {
  static auto* table = new TMutexTable;
  return *table;
}

// Answers a shared reference and lets go of the table's lock, so a long wait on one mutex does not
// hold up calls on others.
std::shared_ptr<TMutex> Find(HANDLE aHandle) {
  TMutexTable& table = Table();
  std::lock_guard guard(table.Lock);
  const auto found = table.Mutexes.find(aHandle);
  return found == table.Mutexes.end() ? nullptr : found->second;
}

}  // namespace

void InitializeCriticalSection(CRITICAL_SECTION* aSection) { InitRecursive(aSection->Mutex, false); }
void DeleteCriticalSection(CRITICAL_SECTION* aSection) { pthread_mutex_destroy(&aSection->Mutex); }
void EnterCriticalSection(CRITICAL_SECTION* aSection) { pthread_mutex_lock(&aSection->Mutex); }
BOOL TryEnterCriticalSection(CRITICAL_SECTION* aSection) { return pthread_mutex_trylock(&aSection->Mutex) == 0; }
void LeaveCriticalSection(CRITICAL_SECTION* aSection) { pthread_mutex_unlock(&aSection->Mutex); }

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES aMutexAttributes, BOOL aInitialOwner, LPCWSTR aName) {
  // Security attributes and named mutexes are not supported and are refused.
  if (aMutexAttributes || aName) return FailWith(ERROR_INVALID_PARAMETER, static_cast<HANDLE>(nullptr));
  auto mutex = std::make_shared<TMutex>();
  // Cannot block, as no other thread knows the mutex yet.
  if (aInitialOwner) mutex->Wait(INFINITE);
  // The object's address serves as the handle; it is read before the move below empties the
  // pointer.
  const HANDLE handle = mutex.get();
  TMutexTable& table = Table();
  std::lock_guard guard(table.Lock);
  table.Mutexes.emplace(handle, std::move(mutex));
  return handle;
}

BOOL ReleaseMutex(HANDLE aMutex) {
  const auto mutex = Find(aMutex);
  return mutex ? mutex->Release() : FailWith(ERROR_INVALID_HANDLE, FALSE);
}

DWORD WaitForSingleObject(HANDLE aHandle, DWORD aMilliseconds) {
  const auto mutex = Find(aHandle);
  return mutex ? mutex->Wait(aMilliseconds) : FailWith(ERROR_INVALID_HANDLE, WAIT_FAILED);
}

bool CloseMutexHandle(HANDLE aHandle) {
  TMutexTable& table = Table();
  std::lock_guard guard(table.Lock);
  // Answers false for a handle that is not a live mutex. The destructor may run here under the
  // table's lock, which is acceptable because it only tries the mutex and never waits.
  return table.Mutexes.erase(aHandle) != 0;
}
