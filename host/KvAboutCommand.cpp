#include "host/KvAboutCommand.h"

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "host/KvExcerpt.h"
#include "host/KvHostError.h"
#include "host/KvNames.h"
#include "host/KvSession.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/RtlString.h"
#include "platform/rtl/Streams.h"
#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/display/Display.h"
#include "platform/winapi/display/Headless.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/Timers.h"
#include "platform/winapi/user/WindowPaint.h"

namespace {

constexpr const char16_t* kHostWindowClass = u"KvhostMainWindow";

// The host's main window, which owns the about box; never shown.
class THostWindow {
 public:
  THostWindow() {
    WNDCLASSW cls{};
    cls.lpfnWndProc = DefWindowProcW;
    cls.lpszClassName = kHostWindowClass;
    RegisterClassW(&cls);
    fWnd = CreateWindowExW(0, kHostWindowClass, u"kvhost", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                           nullptr, nullptr);
    if (!fWnd) throw EKvHostError("the host's window could not be made");
  }
  ~THostWindow() {
    DestroyWindow(fWnd);
    UnregisterClassW(kHostWindowClass, nullptr);
  }
  THostWindow(const THostWindow&) = delete;
  THostWindow& operator=(const THostWindow&) = delete;

  HWND Handle() const { return fWnd; }

 private:
  HWND fWnd = nullptr;
};

// Inside the box's modal loop: once the box is the active window, writes its picture (when a
// file was named) and presses Enter, which its default button takes. The timer is the host
// window's, and the window carries the object.
class TScriptedClose {
 public:
  TScriptedClose(HWND aHost, std::string aPng) : fHost(aHost), fPng(std::move(aPng)) {
    SetWindowLongPtrW(fHost, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    fTimer = SetTimer(fHost, 1, 10, &Tick);
  }
  ~TScriptedClose() {
    if (fTimer) KillTimer(fHost, fTimer);
    SetWindowLongPtrW(fHost, GWLP_USERDATA, 0);
  }
  TScriptedClose(const TScriptedClose&) = delete;
  TScriptedClose& operator=(const TScriptedClose&) = delete;

  // Why the picture could not be written; empty when it was or none was asked for.
  const std::string& Error() const { return fError; }

 private:
  static void Tick(HWND aWnd, UINT, UINT_PTR, DWORD) {
    if (auto* self = reinterpret_cast<TScriptedClose*>(GetWindowLongPtrW(aWnd, GWLP_USERDATA))) self->Step();
  }
  void Step() {
    const HWND box = GetActiveWindow();
    if (!box || box == fHost || !IsWindowVisible(box)) return;
    KillTimer(fHost, std::exchange(fTimer, 0));
    if (!fPng.empty()) WritePicture(box);
    HeadlessKey(VK_RETURN, true);
    HeadlessKey(VK_RETURN, false);
  }
  // Written as every file the user names is: whole, or in place where it is not a plain file.
  void WritePicture(HWND aBox) {
    std::vector<uint8_t> bytes;
    if (!EncodeWindowPng(aBox, bytes, fError)) {
      fError = fPng + ": " + fError;
      return;
    }
    try {
      TSafeFileStream file(Utf8ToString(fPng));
      file.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
      file.Commit();
    } catch (const Exception& e) {
      fError = StringToUtf8(e.Message());
    }
  }

  HWND fHost;
  std::string fPng;
  std::string fError;
  UINT_PTR fTimer = 0;
};

// The display that DISPLAY names, as a message quotes it.
std::string DisplayName() {
  const char* name = std::getenv("DISPLAY");
  return "the display " + Excerpt(name ? name : "");
}

}  // namespace

void RunAboutCommand(const TKvHostArgs& aArgs, std::ostream& aOut) {
  if (!aArgs.png.empty() && !UseHeadlessDisplay()) throw EKvHostError("--png needs the headless display");
  const bool scripted = IsHeadlessDisplay();
  if (const TDisplayProblem problem = DisplayProblem();
      problem == TDisplayProblem::CannotOpen || problem == TDisplayProblem::NoAnswer)
    ShowHostProblem(DisplayName() +
                    (problem == TDisplayProblem::NoAnswer ? " did not answer within 5 seconds" : " cannot be opened") +
                    "; the box is shown headless");
  TKvSession session(aArgs.module, aArgs.languageId);
  const THostWindow host;
  aOut << "Registry root: HKEY_CURRENT_USER\\" << StringToUtf8(TKvSession::kRegRoot)
       << " (the box's place: Window Sizes\\fAbout below it)" << std::endl;
  std::optional<TScriptedClose> close;
  if (scripted) close.emplace(host.Handle(), aArgs.png);
  TKvpResult result = prFailed;
  CheckCall(session.Plugin().About(host.Handle(), &result), "About");
  const std::string pictureError = close ? close->Error() : std::string();
  close.reset();
  if (DisplayProblem() == TDisplayProblem::Lost) throw EKvHostError("the connection to " + DisplayName() + " was lost");
  if (result != prDone) throw EKvHostError("About answered " + ResultName(result));
  if (!pictureError.empty()) throw EKvHostError("the picture could not be written: " + pictureError);
  if (!aArgs.png.empty()) aOut << "Picture: " << aArgs.png << "\n";
  session.Finalize();
}
