#pragma once
// Keys and the mouse as a user gives them, through the headless display and the message loop,
// and a control that writes down what reaches it.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/vcl/Forms.h"
#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/display/Headless.h"
#include "platform/winapi/user/DialogCodes.h"

// aKey pressed and released while aModifiers are held, each step's messages delivered before
// the next (the key state is the display's latest).
inline void PressKey(WORD aKey, std::initializer_list<WORD> aModifiers = {}) {
  for (WORD modifier : aModifiers) HeadlessKey(modifier, true);
  Application->ProcessMessages();
  HeadlessKey(aKey, true);
  Application->ProcessMessages();
  HeadlessKey(aKey, false);
  Application->ProcessMessages();
  for (WORD modifier : aModifiers) HeadlessKey(modifier, false);
  Application->ProcessMessages();
}

inline void ClickAt(HWND aTopLevel, int aX, int aY) {
  HeadlessMouse(TDisplayEventKind::MouseMove, aTopLevel, aX, aY);
  HeadlessMouse(TDisplayEventKind::ButtonDown, aTopLevel, aX, aY);
  HeadlessMouse(TDisplayEventKind::ButtonUp, aTopLevel, aX, aY);
  Application->ProcessMessages();
}

// A focusable control that notes its key methods, dialog keys and focus changes in aLog as
// "<name> <what> <key>", and answers WM_GETDLGCODE with Wanted.
class TRecorder : public TCustomControl {
 public:
  TRecorder(TComponent* aOwner, const char* aName, std::vector<std::string>& aLog)
      : TCustomControl(aOwner), fName(aName), fLog(aLog) {
    SetTabStop(true);
    SetBounds(0, 0, 40, 20);
  }

  LRESULT Wanted = 0;
  TWinControl* FocusChangedTo = nullptr;

  void Dispatch(TMessage& aMessage) override {
    static constexpr TMessageHandler<TRecorder> kHandlers[] = {{WM_GETDLGCODE, &TRecorder::DlgCode},
                                                               {CM_DIALOGKEY, &TRecorder::DialogKey},
                                                               {CM_FOCUSCHANGED, &TRecorder::FocusChanged}};
    DispatchWith<TCustomControl>(*this, kHandlers, aMessage);
  }

 protected:
  void KeyDown(WORD& aKey, TShiftState aShift) override {
    Note("down", aKey);
    TCustomControl::KeyDown(aKey, aShift);
  }
  void KeyUp(WORD& aKey, TShiftState aShift) override {
    Note("up", aKey);
    TCustomControl::KeyUp(aKey, aShift);
  }
  void KeyPress(char16_t& aKey) override {
    Note("press", aKey);
    TCustomControl::KeyPress(aKey);
  }
  void DoEnter() override {
    fLog.push_back(fName + " enter");
    TCustomControl::DoEnter();
  }
  void DoExit() override {
    fLog.push_back(fName + " exit");
    TCustomControl::DoExit();
  }

 private:
  void Note(const char* aWhat, unsigned aKey) { fLog.push_back(fName + " " + aWhat + " " + std::to_string(aKey)); }
  void DlgCode(TMessage& aMessage) { aMessage.Result = Wanted; }
  void DialogKey(TMessage& aMessage) { Note("dialogkey", static_cast<unsigned>(aMessage.WParam)); }
  void FocusChanged(TMessage& aMessage) { FocusChangedTo = reinterpret_cast<TWinControl*>(aMessage.LParam); }

  std::string fName;
  std::vector<std::string>& fLog;
};
