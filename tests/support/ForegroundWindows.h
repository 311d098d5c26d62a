#pragma once
// Windows of a class of their own for the foreground tests, destroyed at the end, and one made by
// another thread that lives while the test runs.
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/winapi/Processes.h"
#include "platform/winapi/user/Foreground.h"

class TForegroundWindows {
 public:
  TForegroundWindows() {
    WNDCLASSW cls{};
    cls.lpfnWndProc = DefWindowProcW;
    cls.lpszClassName = kClass;
    RegisterClassW(&cls);
  }
  TForegroundWindows(const TForegroundWindows&) = delete;
  TForegroundWindows& operator=(const TForegroundWindows&) = delete;
  ~TForegroundWindows() {
    if (fThread.joinable()) {
      fDone.set_value();
      fThread.join();
    }
    for (const HWND wnd : fCreated) DestroyWindow(wnd);
    UnregisterClassW(kClass, nullptr);
  }

  // On any thread.
  HWND Create() {
    const HWND wnd = CreateWindowExW(WS_EX_LAYERED, kClass, u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    std::lock_guard guard(fLock);
    fCreated.push_back(wnd);
    return wnd;
  }

  // A window that another thread made (once) and brought to the front; that thread keeps running.
  HWND OtherThreadsForeground() {
    if (fThread.joinable()) return fOther;
    std::promise<HWND> made;
    fThread = std::thread([this, &made] {
      const HWND wnd = Create();
      SetForegroundWindow(wnd);
      made.set_value(wnd);
      fDone.get_future().wait();
    });
    fOther = made.get_future().get();
    return fOther;
  }

 private:
  static constexpr const char16_t* kClass = u"ZkForegroundTestWindow";
  std::mutex fLock;
  std::vector<HWND> fCreated;
  std::thread fThread;
  std::promise<void> fDone;
  HWND fOther = nullptr;
};
