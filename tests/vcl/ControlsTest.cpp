/*
 * Checks how controls dispatch messages, hold their children and make, remake and lose their
 * windows. Messages arrive either directly through Perform, which needs no window, or through
 * SendMessageW and the control's window, and both ways end in Dispatch. The two differ for
 * exceptions: those from a window message go to the global Application, those from Perform to the
 * caller.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/Lists.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/winapi/user/Windows.h"

namespace {

// Both numbers lie above WM_USER, so no system message can be taken for them.
constexpr UINT kIdentify = WM_USER + 0x108;
constexpr UINT kFail = WM_USER + 1;

// Answers kIdentify with its own number and raises on kFail.
class TAnswering : public TWinControl {
 public:
  explicit TAnswering(TComponent* aOwner) : TWinControl(aOwner) {}
  std::vector<UINT> others;

  void Dispatch(TMessage& aMessage) override {
    static constexpr TMessageHandler<TAnswering> kHandlers[] = {{kIdentify, &TAnswering::Identify},
                                                                {kFail, &TAnswering::Fail}};
    DispatchWith<TWinControl>(*this, kHandlers, aMessage);
  }

  // Reached by messages that no handler in the chain takes. They are noted and go no further.
  void DefaultHandler(TMessage& aMessage) override { others.push_back(aMessage.Msg); }

 private:
  void Identify(TMessage& aMessage) { aMessage.Result = kIdentify; }
  void Fail(TMessage&) { throw Exception("handler failed"); }
};

TEST(Control, PerformDispatchesWithoutAWindow) {
  TControl plain(nullptr);
  EXPECT_EQ(plain.Perform(kIdentify, 0, 0), 0);
  TAnswering answering(nullptr);
  EXPECT_EQ(answering.Perform(kIdentify, 0, 0), static_cast<LRESULT>(kIdentify));
  // Perform answered through the handler table without making a window.
  EXPECT_FALSE(answering.HandleAllocated());
  answering.Perform(WM_USER + 7, 0, 0);
  EXPECT_EQ(answering.others, std::vector<UINT>{WM_USER + 7});
}

TEST(Control, ParentHoldsItsChildrenAndFreesThem) {
  auto* parent = new TWinControl(nullptr);
  // Owner and parent are separate ties: the owner is told when a component is freed, while the
  // parent holds the control as a child and frees it with itself.
  TComponent owner(nullptr);
  auto* a = new TControl(&owner);
  auto* b = new TWinControl(&owner);
  a->SetParent(parent);
  b->SetParent(parent);
  ASSERT_EQ(parent->ControlCount(), 2);
  EXPECT_EQ(parent->Controls(1), b);
  // Two children have the indexes 0 and 1, so 2 is the first one out of range.
  EXPECT_THROW(parent->Controls(2), EListError);
  EXPECT_THROW(b->SetParent(b), EInvalidOperation);
  delete a;
  EXPECT_EQ(parent->ControlCount(), 1);
  // Taking the parent away only detaches the control. It stays alive and can be given a parent
  // again.
  b->SetParent(nullptr);
  EXPECT_EQ(parent->ControlCount(), 0);
  b->SetParent(parent);
  delete parent;  // frees b, which leaves its owner
  EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(WinControl, WindowIsMadeOnDemandAndTakesMessages) {
  TAnswering parent(nullptr);
  auto* child = new TAnswering(nullptr);
  child->SetParent(&parent);
  // A child window needs its parent's window, so asking for this handle makes both.
  HWND childWnd = child->Handle();
  ASSERT_TRUE(IsWindow(childWnd));
  EXPECT_TRUE(parent.HandleAllocated());
  EXPECT_EQ(GetParent(childWnd), parent.Handle());
  EXPECT_EQ(child->Handle(), childWnd);
  EXPECT_EQ(SendMessageW(childWnd, kIdentify, 0, 0), static_cast<LRESULT>(kIdentify));

  TWinControl other(nullptr);
  child->SetParent(&other);  // the window is made again under the new parent
  EXPECT_FALSE(IsWindow(childWnd));
  EXPECT_FALSE(child->HandleAllocated());
  // Changing the parent only dropped the old window. The new one is made by this call to Handle.
  EXPECT_EQ(GetParent(child->Handle()), other.Handle());

  HWND otherWnd = other.Handle();
  delete child;
  EXPECT_TRUE(IsWindow(otherWnd));
  EXPECT_EQ(other.ControlCount(), 0);
}

TEST(WinControl, ChildWindowsGoWithTheParentWindow) {
  auto* parent = new TWinControl(nullptr);
  auto* child = new TWinControl(nullptr);
  child->SetParent(parent);
  HWND childWnd = child->Handle();
  HWND parentWnd = parent->Handle();
  // Frees the child object too, so only the saved window handles may be used from here on.
  delete parent;
  EXPECT_FALSE(IsWindow(parentWnd));
  EXPECT_FALSE(IsWindow(childWnd));
}

// Counts the WM_DESTROY messages of its window.
class TDestroyCounting : public TWinControl {
 public:
  // The count lives outside the control because the test reads it after the control is deleted.
  TDestroyCounting(TComponent* aOwner, int& aCount) : TWinControl(aOwner), fCount(aCount) {}

  void Dispatch(TMessage& aMessage) override {
    static constexpr TMessageHandler<TDestroyCounting> kHandlers[] = {{WM_DESTROY, &TDestroyCounting::Destroyed}};
    DispatchWith<TWinControl>(*this, kHandlers, aMessage);
  }

 private:
  void Destroyed(TMessage&) { ++fCount; }
  int& fCount;
};

TEST(WinControl, HandlersOfAPartAlreadyDestroyedAreNotReached) {
  int count = 0;
  TWinControl parent(nullptr);
  auto* control = new TDestroyCounting(nullptr, count);
  control->Handle();
  control->SetParent(&parent);  // the window goes while the control is whole
  EXPECT_EQ(count, 1);
  // Makes a new window, so that the delete below has one to destroy.
  control->Handle();
  // By the time the base destructor runs, the derived part is gone and virtual calls resolve to
  // the base's Dispatch, so the count stays 1.
  delete control;  // the window goes with the windowed-control part only
  EXPECT_EQ(count, 1);
}

class TExceptionSink {
 public:
  // The exception is only borrowed for the call, so its message is stored instead of a reference
  // to it.
  void Caught(TObject* aSender, const Exception& aException) {
    senders.push_back(aSender);
    messages.push_back(aException.Message());
  }
  std::vector<TObject*> senders;
  std::vector<String> messages;
};

TEST(WinControl, ExceptionInAWindowMessageGoesToTheApplication) {
  TExceptionSink sink;
  Application->OnException = TExceptionEvent(&sink, &TExceptionSink::Caught);
  TAnswering control(nullptr);
  // The handler's exception does not come out of SendMessageW: the sender just gets 0.
  EXPECT_EQ(SendMessageW(control.Handle(), kFail, 0, 0), 0);
  // Application outlives this test and the sink does not, so the handler is removed before the
  // sink goes.
  Application->OnException = {};
  ASSERT_EQ(sink.senders.size(), 1u);
  EXPECT_EQ(sink.senders[0], &control);
  EXPECT_EQ(sink.messages[0], u"handler failed");
  EXPECT_THROW(control.Perform(kFail, 0, 0), Exception);  // direct dispatch leaves it to the caller
}

}  // namespace
