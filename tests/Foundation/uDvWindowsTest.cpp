#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Foundation/uDvWindows.h"
#include "platform/rtl/Win32Version.h"
#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Modules.h"
#include "platform/winapi/core/SystemInfo.h"
#include "platform/winapi/core/Users.h"
#include "platform/winapi/registry/Registry.h"
#include "tests/support/ForegroundWindows.h"
#include "tests/support/RegistryScope.h"
#include "tests/support/SettingScope.h"

namespace {

HKEY CreateKey(const char16_t* aPath) {
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, aPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  return key;
}

bool KeyExists(const char16_t* aPath) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, aPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// A holder that says something failed, so that a change to dveOK shows.
struct TFailedHolder : TDvError {
  TFailedHolder() { SetError(dveFailed); }
};

}  // namespace

TEST(TDvWindows, LanguageIdentifiers) {
  const struct {
    uint16_t Primary;
    uint16_t Sub;
    uint16_t LangId;
  } cases[] = {{0x00, 0x01, 0x0400},  {0x09, 0x02, 0x0809}, {0x07, 0x01, 0x0407},
               {0x3FF, 0x3F, 0xFFFF}, {0x00, 0x00, 0x0000}, {0x15, 0x00, 0x0015}};
  for (const auto& c : cases) {
    EXPECT_EQ(TDvWindows::MAKELANGID(c.Primary, c.Sub), c.LangId);
    EXPECT_EQ(TDvWindows::PRIMARYLANGID(c.LangId), c.Primary);
    EXPECT_EQ(TDvWindows::SUBLANGID(c.LangId), c.Sub);
  }
  // Bits that do not fit the 16 bits are dropped; a primary language above ten bits stays.
  EXPECT_EQ(TDvWindows::MAKELANGID(0x01, 0x41), 0x0401);
  EXPECT_EQ(TDvWindows::MAKELANGID(0x7FF, 0x00), 0x07FF);
}

TEST(TDvWindows, ShDeleteKeyDeletesATree) {
  const TRegistryScope registry;
  RegCloseKey(CreateKey(u"Software\\Zk\\Tree\\Below\\Deeper"));
  RegCloseKey(CreateKey(u"Software\\Zk\\Kept"));
  TFailedHolder error;
  EXPECT_TRUE(TDvWindows::SHDeleteKey(HKEY_CURRENT_USER, u"Software\\Zk\\Tree", &error));
  EXPECT_EQ(error.ErrCode(), dveFailed);
  EXPECT_FALSE(KeyExists(u"Software\\Zk\\Tree"));
  EXPECT_TRUE(KeyExists(u"Software\\Zk\\Kept"));
}

TEST(TDvWindows, ShDeleteKeyOfAMissingKeyHoldsTheSystemsError) {
  const TRegistryScope registry;
  TDvError error;
  EXPECT_FALSE(TDvWindows::SHDeleteKey(HKEY_CURRENT_USER, u"Software\\Zk\\Missing", &error));
  EXPECT_EQ(error.ErrCode(), dveWindows);
  EXPECT_EQ(error.WinErrCode(), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(error.IsError());
  EXPECT_FALSE(TDvWindows::SHDeleteKey(HKEY_CURRENT_USER, u"Software\\Zk\\Missing"));
}

TEST(TDvWindows, UserAndComputerNames) {
  TFailedHolder computerError;
  const String computer = TDvWindows::GetComputerName(&computerError);
  EXPECT_FALSE(computer.empty());
  EXPECT_EQ(computerError.ErrCode(), dveOK);
  TFailedHolder userError;
  const String user = TDvWindows::GetUserName(&userError);
  EXPECT_EQ(userError.ErrCode(), dveOK);
  EXPECT_EQ(user.substr(0, computer.size() + 1), computer + u"\\");
  EXPECT_EQ(TDvWindows::GetUserName(), user);
}

TEST(TDvWindows, ALocalAccountHasNoGuid) {
  TDvError error;
  EXPECT_EQ(TDvWindows::GetUserGUID(&error), u"");
  EXPECT_EQ(error.ErrCode(), dveWindows);
  EXPECT_EQ(error.WinErrCode(), ERROR_NONE_MAPPED);
  EXPECT_TRUE(error.IsError());
  EXPECT_EQ(TDvWindows::GetUserGUID(), u"");
}

TEST(TDvWindows, LayeredAttributesOnlyWhenTheLibraryWasLoadedAtStartUp) {
  TForegroundWindows windows;
  const HWND wnd = windows.Create();
  {
    const TSettingScope<TSystemLibraryState> absent(
        [](TSystemLibraryState aState) { return SetSystemLibraryState(u"USER32.DLL", aState); },
        TSystemLibraryState::NotLoaded);
    uDvWindows::Initialization();
  }
  EXPECT_FALSE(TDvWindows::SetLayeredWindowAttributes(wnd, 0, 100, LWA_ALPHA));
  BYTE alpha = 0;
  EXPECT_FALSE(GetLayeredWindowAttributes(wnd, nullptr, &alpha, nullptr));
  uDvWindows::Initialization();
  EXPECT_TRUE(TDvWindows::SetLayeredWindowAttributes(wnd, 0x123456, 100, LWA_ALPHA));
  COLORREF key = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(wnd, &key, &alpha, nullptr));
  EXPECT_EQ(key, 0x123456u);
  EXPECT_EQ(alpha, 100);
  EXPECT_FALSE(TDvWindows::SetLayeredWindowAttributes(nullptr, 0, 100, LWA_ALPHA));
}

TEST(TDvWindows, TrackMouseEventPassesTheRecord) {
  TForegroundWindows windows;
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER, windows.Create(), HOVER_DEFAULT};
  EXPECT_TRUE(TDvWindows::TrackMouseEvent(track));
  TRACKMOUSEEVENT query{sizeof(TRACKMOUSEEVENT), TME_QUERY, nullptr, 0};
  EXPECT_TRUE(TDvWindows::TrackMouseEvent(query));
  EXPECT_EQ(query.hwndTrack, track.hwndTrack);
  track.cbSize = 0;
  EXPECT_FALSE(TDvWindows::TrackMouseEvent(track));
}

namespace {

// The foreground switch from the test's thread, with the time-out's changes recorded.
class ForceForeground : public testing::Test {
 protected:
  ForceForeground()
      : fSink(SetSettingChangeSink, [this](UINT, DWORD aValue, UINT aWinIni) {
          fChanges.push_back(aValue);
          EXPECT_EQ(aWinIni, SPIF_SENDCHANGE);
        }) {}

  static DWORD LockTimeout() {
    DWORD timeout = 0;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0));
    return timeout;
  }

  // A foreground window whose thread has ended, so that no input can be attached to it.
  HWND EndedThreadsForeground() {
    HWND wnd = nullptr;
    std::thread([&] {
      wnd = fWindows.Create();
      SetForegroundWindow(wnd);
    }).join();
    return wnd;
  }

  TForegroundWindows fWindows;
  std::vector<DWORD> fChanges;
  TSettingScope<TSettingChangeSink> fSink;
};

}  // namespace

TEST_F(ForceForeground, AWindowInFrontStaysWithoutTouchingTheLock) {
  const HWND wnd = fWindows.Create();
  ASSERT_TRUE(SetForegroundWindow(wnd));
  EXPECT_TRUE(TDvWindows::ForceForegroundWindow(wnd));
  EXPECT_TRUE(fChanges.empty());
}

TEST_F(ForceForeground, AMinimisedWindowIsRestored) {
  const HWND wnd = fWindows.Create();
  ShowWindow(wnd, SW_MINIMIZE);
  EXPECT_TRUE(TDvWindows::ForceForegroundWindow(wnd));
  EXPECT_FALSE(IsIconic(wnd));
}

TEST_F(ForceForeground, AttachedInputTakesAnotherThreadsForeground) {
  fWindows.OtherThreadsForeground();
  const HWND wnd = fWindows.Create();
  ASSERT_FALSE(SetForegroundWindow(wnd));
  EXPECT_TRUE(TDvWindows::ForceForegroundWindow(wnd));
  EXPECT_EQ(GetForegroundWindow(), wnd);
  EXPECT_EQ(GetTopWindow(nullptr), wnd);
  EXPECT_TRUE(fChanges.empty());
  // Detached again: the other thread's input is its own.
  EXPECT_FALSE(AttachThreadInput(GetCurrentThreadId(),
                                 GetWindowThreadProcessId(fWindows.OtherThreadsForeground(), nullptr), FALSE));
}

TEST_F(ForceForeground, WithoutAttachingTheLockIsOpenedForTheWhile) {
  EndedThreadsForeground();
  const HWND wnd = fWindows.Create();
  const DWORD timeout = LockTimeout();
  EXPECT_TRUE(TDvWindows::ForceForegroundWindow(wnd));
  EXPECT_EQ(fChanges, (std::vector<DWORD>{0, timeout}));
  EXPECT_EQ(LockTimeout(), timeout);
}

TEST_F(ForceForeground, ATimeOutThatCannotBeReadIsLeftAlone) {
  const HWND other = EndedThreadsForeground();
  const HWND wnd = fWindows.Create();
  const DWORD timeout = LockTimeout();
  {
    const TSettingScope<bool> fails(SetForegroundLockTimeoutReadFails, true);
    EXPECT_FALSE(TDvWindows::ForceForegroundWindow(wnd));
  }
  EXPECT_TRUE(fChanges.empty());
  EXPECT_EQ(LockTimeout(), timeout);
  EXPECT_EQ(GetForegroundWindow(), other);
}

TEST_F(ForceForeground, OlderSystemsOnlyAsk) {
  const struct {
    int Platform;
    int Major;
    int Minor;
    bool Switches;
  } systems[] = {{VER_PLATFORM_WIN32_NT, 4, 0, false},      {VER_PLATFORM_WIN32_NT, 5, 0, true},
                 {VER_PLATFORM_WIN32_WINDOWS, 4, 0, false}, {VER_PLATFORM_WIN32_WINDOWS, 4, 10, true},
                 {VER_PLATFORM_WIN32_WINDOWS, 5, 0, true},  {VER_PLATFORM_WIN32s, 6, 1, false}};
  fWindows.OtherThreadsForeground();
  TWin32Version& version = Win32Version();
  const TWin32Version saved = version;
  for (const auto& system : systems) {
    version.Platform = system.Platform;
    version.MajorVersion = system.Major;
    version.MinorVersion = system.Minor;
    SetForegroundWindow(fWindows.OtherThreadsForeground());
    ASSERT_NE(GetForegroundWindow(), nullptr);
    const HWND wnd = fWindows.Create();
    EXPECT_EQ(TDvWindows::ForceForegroundWindow(wnd), system.Switches) << system.Platform << " " << system.Major;
    // Give the foreground back to the other thread's window.
    AttachThreadInput(GetCurrentThreadId(), GetWindowThreadProcessId(fWindows.OtherThreadsForeground(), nullptr), TRUE);
    SetForegroundWindow(fWindows.OtherThreadsForeground());
    AttachThreadInput(GetCurrentThreadId(), GetWindowThreadProcessId(fWindows.OtherThreadsForeground(), nullptr),
                      FALSE);
  }
  version = saved;
  EXPECT_TRUE(fChanges.empty());
}
