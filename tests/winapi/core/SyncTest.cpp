/*
 * Exercises critical sections and mutexes from two sides: the test's own thread holds the object
 * while short-lived helper threads try it and report through a captured local. OnOtherThread joins
 * the helper before the next check, so the steps run strictly in order and the captured locals
 * need no lock. Both kinds of object count entries by their owning thread, so the balance of
 * entering and leaving decides what a helper sees next.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Files.h"
#include "platform/winapi/core/Sync.h"

namespace {

// Runs aBody on another thread and waits for it to end.
template <class Body>
void OnOtherThread(Body&& aBody) {
  // The join is what lets a caller read the body's captured variables right afterwards: it orders
  // the body's writes before the caller's reads.
  std::thread(std::forward<Body>(aBody)).join();
}

TEST(Sync, CriticalSectionIsRecursiveAndKeepsOtherThreadsOut) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  EnterCriticalSection(&section);
  EXPECT_TRUE(TryEnterCriticalSection(&section));
  bool otherEntered = true;
  OnOtherThread([&] { otherEntered = TryEnterCriticalSection(&section); });
  EXPECT_FALSE(otherEntered);
  LeaveCriticalSection(&section);
  OnOtherThread([&] { otherEntered = TryEnterCriticalSection(&section); });
  EXPECT_FALSE(otherEntered) << "entered twice, left once";
  LeaveCriticalSection(&section);
  // This time the helper gets in, so it has to leave again: the section must be unowned when it is
  // deleted below.
  OnOtherThread([&] {
    otherEntered = TryEnterCriticalSection(&section);
    if (otherEntered) LeaveCriticalSection(&section);
  });
  EXPECT_TRUE(otherEntered);
  DeleteCriticalSection(&section);
}

TEST(Sync, MutexWaitResults) {
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, nullptr);
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0) << "the owner enters again";
  DWORD other = 0;
  OnOtherThread([&] { other = WaitForSingleObject(mutex, 0); });
  EXPECT_EQ(other, WAIT_TIMEOUT);
  OnOtherThread([&] { other = WaitForSingleObject(mutex, 20); });
  EXPECT_EQ(other, WAIT_TIMEOUT);
  // Win32 keeps the last error per thread, so the helper must read it itself; the test's thread
  // would see its own value instead.
  OnOtherThread([&] { other = ReleaseMutex(mutex) ? 0 : GetLastError(); });
  EXPECT_EQ(other, ERROR_NOT_OWNER);
  // Two releases balance the two successful waits above; the third finds no ownership left and
  // fails.
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_FALSE(ReleaseMutex(mutex));
  EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
  OnOtherThread([&] {
    other = WaitForSingleObject(mutex, 0);
    ReleaseMutex(mutex);
  });
  EXPECT_EQ(other, WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(mutex));
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(Sync, MutexCreatedOwnedBelongsToItsCreator) {
  const HANDLE mutex = CreateMutexW(nullptr, TRUE, nullptr);
  DWORD other = 0;
  OnOtherThread([&] { other = WaitForSingleObject(mutex, 0); });
  EXPECT_EQ(other, WAIT_TIMEOUT);
  EXPECT_TRUE(ReleaseMutex(mutex));
  CloseHandle(mutex);
}

TEST(Sync, AbandonedMutexIsOwnedByTheNextWaiterAndWholeAgain) {
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, nullptr);
  // The helper ends while it still owns the mutex, which is what abandons it. The ASSERT leaves
  // only the lambda, not the test.
  OnOtherThread([&] { ASSERT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_OBJECT_0); });
  // WAIT_ABANDONED still grants ownership, so a release is due as after WAIT_OBJECT_0.
  EXPECT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_ABANDONED);
  DWORD other = 0;
  OnOtherThread([&] { other = WaitForSingleObject(mutex, 0); });
  EXPECT_EQ(other, WAIT_TIMEOUT) << "the waiter owns it";
  EXPECT_TRUE(ReleaseMutex(mutex));
  // The abandoned mark is reported once: after a normal release the next waiter gets a plain
  // WAIT_OBJECT_0.
  OnOtherThread([&] {
    other = WaitForSingleObject(mutex, 0);
    ReleaseMutex(mutex);
  });
  EXPECT_EQ(other, WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

TEST(Sync, OnlyUnnamedMutexesWithoutAttributes) {
  EXPECT_EQ(CreateMutexW(nullptr, FALSE, u"Global\\name"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
  EXPECT_FALSE(ReleaseMutex(nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace
