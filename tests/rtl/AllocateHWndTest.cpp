#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/AllocateHWnd.h"
#include "platform/rtl/Exception.h"
#include "platform/winapi/user/Windows.h"

namespace {

TEST(AllocateHWnd, MessagesGoToTheMethodUntilTheWindowIsGone) {
  std::vector<UINT> seen;
  int alive = 0;
  struct TCounted {
    int& count;
    explicit TCounted(int& aCount) : count(aCount) { ++count; }
    TCounted(const TCounted& aOther) : count(aOther.count) { ++count; }
    ~TCounted() { --count; }
  };
  HWND wnd = AllocateHWnd([&, counted = TCounted(alive)](TMessage& aMessage) {
    seen.push_back(aMessage.Msg);
    if (aMessage.Msg == WM_USER) aMessage.Result = static_cast<LRESULT>(aMessage.WParam) + 1;
  });
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(SendMessageW(wnd, WM_USER, 1, 0), 2);
  HWND child = AllocateHWnd([](TMessage&) {}, wnd);
  EXPECT_EQ(GetParent(child), wnd);
  DeallocateHWnd(wnd);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_USER, WM_DESTROY, WM_NCDESTROY}));
  EXPECT_THROW(AllocateHWnd([](TMessage&) {}, wnd), Exception);
}

}  // namespace
