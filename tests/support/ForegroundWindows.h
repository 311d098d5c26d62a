#pragma once
// Windows of a class of their own for the foreground tests, destroyed at the end, and one made by
// another thread that lives while the test runs.
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/winapi/core/Processes.h"
#include "platform/winapi/user/Foreground.h"
#include "tests/support/TestWindowClass.h"

class TForegroundWindows {
 public:
  TForegroundWindows() = default;
  TForegroundWindows(const TForegroundWindows&) = delete;
  TForegroundWindows& operator=(const TForegroundWindows&) = delete;
  ~TForegroundWindows() {
    if (fThread.joinable()) {
      fDone.set_value();
      fThread.join();
    }
    for (const HWND wnd : fCreated) DestroyWindow(wnd);
  }

  // On any thread.
  HWND Create() {
    const HWND wnd = fClass.Make(0, 0, 0, 10, 10);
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
  TTestWindowClass fClass{u"ZkForegroundTestWindow"};
  std::mutex fLock;
  std::vector<HWND> fCreated;
  std::thread fThread;
  std::promise<void> fDone;
  HWND fOther = nullptr;
};
