#pragma once
// Test doubles for the window component's side of the pack's messages: a control that answers
// as a language-aware one and records what it is told, and a counter of events.
#include <functional>
#include <vector>

#include "Components/uZkWTypes.h"
#include "platform/vcl/Controls.h"

// Records the pack's messages it gets (with their parameters) and runs a step of the test on
// each, which may raise; on WM_ZKW_GETHOTKEYTEXT it appends its Entry.
class TRecordingZkWControl : public TControl {
 public:
  explicit TRecordingZkWControl(TComponent* aOwner, String aEntry = {}) : TControl(aOwner), Entry(std::move(aEntry)) {}

  void Dispatch(TMessage& aMessage) override {
    if (aMessage.Msg == WM_ZKW_IDENTIFY) {
      aMessage.Result = WM_ZKW_IDENTIFY;
      return;
    }
    if (aMessage.Msg < WM_ZKW_STATECHANGED || aMessage.Msg > WM_ZKW_GETMAIN) {
      TControl::Dispatch(aMessage);
      return;
    }
    received.push_back(aMessage);
    if (aMessage.Msg == WM_ZKW_GETHOTKEYTEXT) *reinterpret_cast<String*>(aMessage.LParam) += Entry;
    if (OnMessage) OnMessage(aMessage);
  }

  // The numbers of the messages received, in order.
  std::vector<UINT> Messages() const {
    std::vector<UINT> numbers;
    for (const TMessage& message : received) numbers.push_back(message.Msg);
    return numbers;
  }

  String Entry;
  std::function<void(const TMessage&)> OnMessage;
  std::vector<TMessage> received;
};

// Counts notify events and keeps the texts of text events.
struct TEventLog {
  void Notify(TObject* aSender) { senders.push_back(aSender); }
  void Text(TObject* aSender, const String& aText) {
    senders.push_back(aSender);
    texts.push_back(aText);
  }
  TNotifyEvent NotifyEvent() { return TNotifyEvent(this, &TEventLog::Notify); }
  TMethodEvent<TObject*, const String&> TextEvent() { return TMethodEvent<TObject*, const String&>(this, &TEventLog::Text); }

  std::vector<TObject*> senders;
  std::vector<String> texts;
};
