#pragma once
// A window class with the system's default procedure for one scope, and windows of it.
#include "platform/winapi/user/Windows.h"

class TTestWindowClass {
 public:
  explicit TTestWindowClass(const char16_t* aName) : fName(aName) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = DefWindowProcW;
    cls.lpszClassName = fName;
    RegisterClassW(&cls);
  }
  TTestWindowClass(const TTestWindowClass&) = delete;
  TTestWindowClass& operator=(const TTestWindowClass&) = delete;
  ~TTestWindowClass() { UnregisterClassW(fName, nullptr); }

  HWND Make(DWORD aStyle, int aX, int aY, int aWidth, int aHeight, HWND aParent = nullptr) const {
    return CreateWindowExW(0, fName, u"", aStyle, aX, aY, aWidth, aHeight, aParent, nullptr, nullptr, nullptr);
  }

 private:
  const char16_t* fName;
};
