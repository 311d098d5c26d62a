#include <gtest/gtest.h>

#include <thread>
#include <utility>

#include "Foundation/uDvLock.h"
#include "tests/Foundation/SystemScope.h"

namespace {

bool TryOnOtherThread(TDvLock& aLock) {
  bool entered = false;
  std::thread([&] {
    entered = aLock.TryEnter();
    if (entered) aLock.Leave();
  }).join();
  return entered;
}

// Each kind of lock: critical section (NT 4 and later, or no system information) and mutex.
class Lock : public ::testing::TestWithParam<TSystemKind> {
 protected:
  TSystemScope fSystem{GetParam()};
};

TEST_P(Lock, ReentersAndKeepsOtherThreadsOut) {
  TDvLock lock;
  lock.Enter();
  EXPECT_TRUE(lock.TryEnter());
  EXPECT_FALSE(TryOnOtherThread(lock));
  lock.Leave();
  EXPECT_FALSE(TryOnOtherThread(lock)) << "entered twice, left once";
  lock.Leave();
  EXPECT_TRUE(TryOnOtherThread(lock));
}

INSTANTIATE_TEST_SUITE_P(Kinds, Lock,
                         ::testing::Values(TSystemKind::None, TSystemKind::WindowsNT4, TSystemKind::Windows95,
                                           TSystemKind::WindowsNT3),
                         [](const auto& aInfo) { return SystemKindName(aInfo.param); });

// Only a mutex knows that its owner ended.
TEST(LockMutex, AnOwnerThatEndsWithoutLeavingDoesNotBlockForEver) {
  for (const auto& [kind, tryFirst] : {std::pair{TSystemKind::Windows95, false}, std::pair{TSystemKind::Windows95, true},
                                      std::pair{TSystemKind::WindowsNT3, false}}) {
    const TSystemScope system(kind);
    TDvLock lock;
    std::thread([&] { lock.Enter(); }).join();
    if (tryFirst)
      EXPECT_TRUE(lock.TryEnter());
    else
      EXPECT_NO_THROW(lock.Enter());
    EXPECT_FALSE(TryOnOtherThread(lock)) << "the caller owns it";
    lock.Leave();
    EXPECT_TRUE(TryOnOtherThread(lock)) << "and gives it back";
  }
}

}  // namespace
