#pragma once
// A window class whose windows record every message they get, handing each to DefWindowProcW
// unless a test's handler answers it; and a pump that takes and dispatches what the queue holds.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/winapi/display/Headless.h"
#include "platform/winapi/user/MessageQueue.h"
#include "platform/winapi/user/Windows.h"

struct TRecordedMessage {
  HWND wnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

class TWindowRecorder {
 public:
  using THandler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

  explicit TWindowRecorder(UINT aClassStyle = 0, HBRUSH aBackground = nullptr) {
    Current() = this;
    WNDCLASSW cls{};
    cls.style = aClassStyle;
    cls.lpfnWndProc = &Proc;
    cls.hbrBackground = aBackground;
    cls.lpszClassName = kClassName;
    RegisterClassW(&cls);
  }
  TWindowRecorder(const TWindowRecorder&) = delete;
  TWindowRecorder& operator=(const TWindowRecorder&) = delete;
  ~TWindowRecorder() {
    for (HWND wnd : fCreated)
      if (IsWindow(wnd)) DestroyWindow(wnd);
    UnregisterClassW(kClassName, nullptr);
    Current() = nullptr;
  }

  HWND Create(DWORD aStyle, int aX, int aY, int aWidth, int aHeight, HWND aParent = nullptr, DWORD aExStyle = 0,
              LPCWSTR aTitle = u"") {
    HWND wnd = CreateWindowExW(aExStyle, kClassName, aTitle, aStyle, aX, aY, aWidth, aHeight, aParent, nullptr,
                               nullptr, nullptr);
    fCreated.push_back(wnd);
    return wnd;
  }

  // Dispatches every message the queue has now, WM_PAINT and due timers included.
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }

  // The messages recorded of the kinds asked for (none: all), in order.
  std::vector<TRecordedMessage> Of(std::vector<UINT> aKinds = {}) const {
    std::vector<TRecordedMessage> out;
    for (const auto& m : log)
      if (aKinds.empty() || std::find(aKinds.begin(), aKinds.end(), m.msg) != aKinds.end()) out.push_back(m);
    return out;
  }

  std::vector<TRecordedMessage> log;
  THandler handler;

  static constexpr char16_t kClassName[] = u"ZkRecordingWindow";

 private:
  static TWindowRecorder*& Current() {
    static TWindowRecorder* current = nullptr;
    return current;
  }
  static LRESULT Proc(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
    TWindowRecorder* self = Current();
    if (self) {
      self->log.push_back({aWnd, aMsg, aWParam, aLParam});
      if (self->handler)
        if (const auto answer = self->handler(aWnd, aMsg, aWParam, aLParam)) return *answer;
    }
    return DefWindowProcW(aWnd, aMsg, aWParam, aLParam);
  }

  std::vector<HWND> fCreated;
};
