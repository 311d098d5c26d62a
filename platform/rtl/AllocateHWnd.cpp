#include "platform/rtl/AllocateHWnd.h"

#include "platform/rtl/Exception.h"
#include "platform/winapi/user/Windows.h"

namespace {

// Every binary of the process registers the same class with the API's own default procedure;
// each window then gets this binary's procedure, so a class never points into another binary.
constexpr char16_t kClassName[] = u"TPUtilWindow";

LRESULT MethodWndProc(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
  auto* method = reinterpret_cast<TWndMethod*>(GetWindowLongPtrW(aWnd, GWLP_USERDATA));
  TMessage message{aMsg, aWParam, aLParam, 0};
  if (method) (*method)(message);
  if (aMsg == WM_NCDESTROY) {
    SetWindowLongPtrW(aWnd, GWLP_USERDATA, 0);
    delete method;
  }
  return message.Result;
}

void RegisterUtilClass() {
  static const bool registered = [] {
    WNDCLASSW cls{};
    cls.lpfnWndProc = DefWindowProcW;
    cls.lpszClassName = kClassName;
    RegisterClassW(&cls);  // already there when another binary came first
    return true;
  }();
  (void)registered;
}

}  // namespace

HWND AllocateHWnd(TWndMethod aMethod, HWND aParent) {
  RegisterUtilClass();
  HWND wnd = CreateWindowExW(0, kClassName, u"", 0, 0, 0, 0, 0, aParent, nullptr, nullptr, nullptr);
  if (!wnd) throw Exception("Error creating window handle");
  SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new TWndMethod(std::move(aMethod))));
  SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MethodWndProc));
  return wnd;
}

void DeallocateHWnd(HWND aWnd) { DestroyWindow(aWnd); }
