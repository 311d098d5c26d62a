/*
 * Pumps the thread's message queue and turns a caught exception into an event or a message box.
 * HandleMessage and ProcessMessages both go through ProcessMessage, which also answers true for
 * WM_QUIT and sets fTerminated. HandleException rethrows to learn the exception's kind, then hands
 * one Exception to OnException or ShowException.
 */
#include "platform/vcl/Application.h"

#include "platform/rtl/ModuleName.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/MessageBox.h"

constinit TApplication* Application = nullptr;

TApplication::~TApplication() { DestroyComponents(); }

String TApplication::ExeName() const { return GetModuleName(nullptr); }

bool TApplication::ProcessMessage() {
  MSG msg;
  if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) {
    fTerminated = true;
    return true;
  }
  // A key that a window took as a dialog key (its answer ≠ 0) gives no character.
  const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  if (DispatchMessageW(&msg) == 0 && keyDown) TranslateMessage(&msg);
  return true;
}

void TApplication::HandleMessage() {
  // An empty queue makes this call wait; the message that ends the wait is delivered by the next
  // call.
  if (!ProcessMessage()) WaitMessage();
}

void TApplication::ProcessMessages() {
  while (ProcessMessage()) {
  }
}

void TApplication::HandleException(TObject* aSender) {
  // A bare throw with no current exception would end the process through std::terminate.
  if (!std::current_exception()) return;
  const auto handle = [&](const Exception& aException) {
    if (OnException) OnException(aSender, aException);
    else ShowException(aException);
  };
  try {
    throw;
  } catch (const Exception& e) {
    handle(e);
  } catch (const std::exception& e) {
    handle(Exception(std::string_view(e.what())));
  } catch (...) {
    handle(Exception("Unknown exception"));
  }
}

void TApplication::ShowException(const Exception& aException) {
  String text = aException.Message();
  // Compared by character code: "Failed" becomes "Failed.", while "Done!" stays, as '!' lies below
  // '.'.
  if (!text.empty() && text.back() > u'.') text.push_back(u'.');
  MessageBox(text, fTitle, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const String& aText, const String& aCaption, UINT aFlags) {
  return MessageBoxW(fHandle, aText.c_str(), aCaption.c_str(), aFlags);
}
