/*
 * Checks window classes, creation, destruction, and sent and posted messages. Every window uses
 * one class whose procedure logs each message in a global list before answering it, and the tests
 * compare that list with what the calls return. The fixture registers the class and empties the
 * log before each test, then unregisters the class afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/user/Windows.h"

namespace {

struct TRecord {
  HWND wnd;
  UINT msg;
  WPARAM wParam;
};
std::vector<TRecord> gLog;

LRESULT RecordingProc(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
  // Logged before it is handled, so messages sent from within the handling come later in the log.
  gLog.push_back({aWnd, aMsg, aWParam});
  if (aMsg == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(aLParam);
    // The last argument of CreateWindowExW arrives here. If set, it must point to an LRESULT,
    // which becomes the answer to WM_CREATE; -1 refuses the window.
    if (create->lpCreateParams) return *static_cast<LRESULT*>(create->lpCreateParams);
  }
  return aMsg == WM_USER ? static_cast<LRESULT>(aWParam) * 2 : DefWindowProcW(aWnd, aMsg, aWParam, aLParam);
}

class Windows : public testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW cls{};
    cls.lpfnWndProc = RecordingProc;
    cls.lpszClassName = u"ZkTestWindow";
    ASSERT_NE(RegisterClassW(&cls), 0);
    gLog.clear();
  }
  // Without this the next test's SetUp would fail, as a class name can be registered only once.
  void TearDown() override { UnregisterClassW(u"ZkTestWindow", nullptr); }

  static HWND Create(HWND aParent = nullptr, void* aParam = nullptr) {
    // The lower-case name also relies on class lookup ignoring case.
    return CreateWindowExW(0, u"zktestwindow", u"", 0, 0, 0, 10, 10, aParent, nullptr, nullptr, aParam);
  }
};

TEST_F(Windows, ClassesAreRegisteredOnce) {
  WNDCLASSW cls{};
  cls.lpfnWndProc = RecordingProc;
  cls.lpszClassName = u"ZKTESTWINDOW";
  EXPECT_EQ(RegisterClassW(&cls), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
  EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

TEST_F(Windows, SendDeliversAtOnceAndUserDataStays) {
  HWND wnd = Create();
  ASSERT_TRUE(IsWindow(wnd));
  ASSERT_EQ(gLog.size(), 1u);
  EXPECT_EQ(gLog[0].msg, WM_CREATE);
  EXPECT_EQ(SendMessageW(wnd, WM_USER, 21, 0), 42);
  // The return value is the previous one, which is 0 for a new window.
  EXPECT_EQ(SetWindowLongPtrW(wnd, GWLP_USERDATA, 1234), 0);
  EXPECT_EQ(GetWindowLongPtrW(wnd, GWLP_USERDATA), 1234);
  EXPECT_EQ(GetWindowLongPtrW(wnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingProc));
  EXPECT_EQ(GetWindowLongPtrW(wnd, 99), 0);
  // Zero is also a valid stored value, so only the error code shows that the index was rejected.
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  EXPECT_TRUE(DestroyWindow(wnd));
}

TEST_F(Windows, DestroyingReachesChildrenAndInvalidatesForGood) {
  HWND parent = Create();
  HWND child = Create(parent);
  EXPECT_EQ(GetParent(child), parent);
  gLog.clear();
  ASSERT_TRUE(DestroyWindow(parent));
  // WM_DESTROY goes down from parent to child, then WM_NCDESTROY comes back up from child to
  // parent.
  ASSERT_EQ(gLog.size(), 4u);
  EXPECT_EQ(gLog[0].wnd, parent);
  EXPECT_EQ(gLog[0].msg, WM_DESTROY);
  EXPECT_EQ(gLog[1].wnd, child);
  EXPECT_EQ(gLog[2].msg, WM_NCDESTROY);
  EXPECT_EQ(gLog[3].wnd, parent);
  EXPECT_EQ(gLog[3].msg, WM_NCDESTROY);
  for (HWND gone : {parent, child}) {
    EXPECT_FALSE(IsWindow(gone));
    EXPECT_EQ(SendMessageW(gone, WM_USER, 1, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  }
  EXPECT_FALSE(DestroyWindow(parent));
  HWND next = Create();
  // A new window must not reuse a dead handle, or code still holding the old one would reach the
  // wrong window.
  EXPECT_NE(next, parent);
  EXPECT_NE(next, child);
  DestroyWindow(next);
}

TEST_F(Windows, CreationRefusedByTheWindowLeavesNoWindow) {
  LRESULT refuse = -1;
  EXPECT_EQ(Create(nullptr, &refuse), nullptr);
  ASSERT_EQ(gLog.size(), 3u);  // WM_CREATE, then it is destroyed again
  EXPECT_FALSE(IsWindow(gLog[0].wnd));
  // An invalid parent handle fails the creation instead of giving a window without a parent.
  EXPECT_EQ(Create(reinterpret_cast<HWND>(0x7), nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(Windows, PostedMessagesWaitAndDieWithTheirWindow) {
  HWND a = Create();
  HWND b = Create();
  ASSERT_TRUE(PostMessageW(a, WM_USER + 1, 1, 0));
  ASSERT_TRUE(PostMessageW(b, WM_USER + 2, 2, 0));
  ASSERT_TRUE(PostMessageW(a, WM_USER + 3, 3, 0));
  EXPECT_FALSE(PostMessageW(reinterpret_cast<HWND>(0x7), WM_USER, 0, 0));
  gLog.clear();

  MSG msg;
  // The range skips the older WM_USER + 1, and PM_NOREMOVE leaves the found message queued for
  // later.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_USER + 2, WM_USER + 3, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER + 2u);
  // Filters by window alone, since a range of 0 to 0 lets every message through; the oldest one
  // for a comes first.
  ASSERT_TRUE(PeekMessageW(&msg, a, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1u);
  DispatchMessageW(&msg);
  // Posting and peeking call no window procedure, so dispatching accounts for the single entry.
  ASSERT_EQ(gLog.size(), 1u);
  EXPECT_EQ(gLog[0].wParam, 1u);

  DestroyWindow(a);
  // Destroying a drops its queued WM_USER + 3, so the message for b is the only one left.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, b);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  DestroyWindow(b);
}

}  // namespace
