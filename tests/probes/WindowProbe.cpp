// A program with one window on the display it is given, for tests that drive a real display:
// it prints "ready X Y W H" (its client area's place on the screen, the screen's size) once the
// window is shown, then one line for each press ("down X Y"), key ("key VK"), character
// ("char C") and close ("close"), and ends when the window is closed. With the argument "box" it
// shows two message boxes over its window instead and prints the button that answered each
// ("answer N").
#include <cstdio>
#include <string_view>

#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/MessageBox.h"
#include "platform/winapi/user/Metrics.h"
#include "platform/winapi/user/SysColors.h"
#include "platform/winapi/user/WindowPaint.h"
#include "platform/winapi/user/Windows.h"

namespace {

LRESULT ProbeProc(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
  switch (aMsg) {
    case WM_LBUTTONDOWN: std::printf("down %d %d\n", GET_X_LPARAM(aLParam), GET_Y_LPARAM(aLParam)); break;
    case WM_KEYDOWN: std::printf("key %u\n", static_cast<unsigned>(aWParam)); break;
    case WM_CHAR: std::printf("char %c\n", static_cast<char>(aWParam)); break;
    case WM_CLOSE:
      std::printf("close\n");
      std::fflush(stdout);
      DestroyWindow(aWnd);
      PostQuitMessage(0);
      return 0;
    default: return DefWindowProcW(aWnd, aMsg, aWParam, aLParam);
  }
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  WNDCLASSW cls{};
  cls.lpfnWndProc = ProbeProc;
  cls.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
  cls.lpszClassName = u"ZkProbe";
  RegisterClassW(&cls);
  HWND wnd = CreateWindowExW(0, u"ZkProbe", u"Zk probe", WS_OVERLAPPEDWINDOW, 40, 30, 300, 200, nullptr, nullptr,
                             nullptr, nullptr);
  ShowWindow(wnd, SW_SHOW);
  UpdateWindow(wnd);
  POINT client{0, 0};
  ClientToScreen(wnd, &client);
  std::printf("ready %d %d %d %d\n", static_cast<int>(client.x), static_cast<int>(client.y),
              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  std::fflush(stdout);
  if (argc > 1 && std::string_view(argv[1]) == "box") {
    for (const char16_t* caption : {u"Zk probe box 1", u"Zk probe box 2"}) {
      std::printf("answer %d\n", MessageBoxW(wnd, u"Proceed with the plot?", caption, MB_YESNOCANCEL));
      std::fflush(stdout);
    }
    return 0;
  }
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
