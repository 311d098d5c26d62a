#pragma once
// The application object: it owns the forms and data modules and runs the message loop.
#include "platform/rtl/Classes.h"

using TExceptionEvent = TMethodEvent<TObject*, const Exception&>;

class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* aOwner) : TComponent(aOwner) {}
  // Frees the forms and data modules it owns while it is still whole.
  ~TApplication() override;

  // The window that owns the application's message boxes and forms; nil until it is set.
  HWND Handle() const { return fHandle; }
  void SetHandle(HWND aHandle) { fHandle = aHandle; }
  // The full path of the process's executable.
  String ExeName() const;
  const String& Title() const { return fTitle; }
  void SetTitle(const String& aTitle) { fTitle = aTitle; }

  // Takes and delivers one message of the thread's queue, waiting for one when there is none;
  // WM_QUIT ends the application's loops (Terminated).
  void HandleMessage();
  // Delivers the messages waiting, without waiting for more.
  void ProcessMessages();
  bool Terminated() const { return fTerminated; }

  // Called inside a catch block: the exception goes to OnException when that is set, else it
  // is shown. An exception of another kind than Exception counts as one with its text.
  void HandleException(TObject* aSender);
  // A box with the message (a full stop added when it ends without one), the title as caption.
  void ShowException(const Exception& aException);
  // A message box owned by Handle; answers the button pressed.
  int MessageBox(const String& aText, const String& aCaption, UINT aFlags);

  TExceptionEvent OnException;

 private:
  bool ProcessMessage();

  HWND fHandle = nullptr;
  String fTitle;
  bool fTerminated = false;
};

extern TApplication* Application;
