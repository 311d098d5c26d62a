/*
 * Runs a form's modal loop and works on it from inside, since ShowModal does not return until the
 * form is closed. A test fills steps, calls Run to attach the timer handler and then enters
 * ShowModal; ticks run the steps one after another. The close-query and exception handlers count
 * and record what the loop does, to be checked afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/vcl/ScriptedInput.h"

namespace {

// A form that a timer inside its modal loop works on: each tick runs the next step of Steps.
class Modal : public testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm>(nullptr);
    timer = new TTimer(form.get());
    timer->SetInterval(1);
    form->OnCloseQuery = TCloseQueryEvent(this, &Modal::CloseQuery);
    Application->OnException = TExceptionEvent(this, &Modal::Caught);
  }
  // Application outlives the fixture, so its handler must not keep pointing at this object.
  void TearDown() override { Application->OnException = {}; }

  void Run() { timer->SetOnTimer(TNotifyEvent(this, &Modal::Tick)); }
  void Tick(TObject*) {
    // The index advances before the step runs, so a step that is re-entered or throws is not
    // repeated. Ticks after the last step do nothing.
    if (step < steps.size()) steps[step++]();
  }
  void CloseQuery(TObject*, bool& aCanClose) {
    ++queries;
    // Counts down the closes still to be refused: with refuse at 1 the first query is turned down
    // and the second passes. raise works the same way for exceptions.
    if (refuse) {
      --refuse;
      aCanClose = false;
    }
    if (raise) {
      --raise;
      throw Exception("cannot close now");
    }
  }
  void Caught(TObject* aSender, const Exception& aException) {
    senders.push_back(aSender);
    messages.push_back(aException.Message());
  }

  std::unique_ptr<TForm> form;
  TTimer* timer = nullptr;
  std::vector<std::function<void()>> steps;
  size_t step = 0;
  int queries = 0;
  int refuse = 0;
  int raise = 0;
  std::vector<TObject*> senders;
  std::vector<String> messages;
};

TEST_F(Modal, ATimerInTheLoopClosesTheForm) {
  steps = {[&] {
    EXPECT_TRUE(form->Modal());
    EXPECT_TRUE(form->Visible());
    form->SetModalResult(mrOk);
  }};
  Run();
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(form->Modal());
  EXPECT_EQ(queries, 1);
}

TEST_F(Modal, ARefusedCloseKeepsTheLoopRunning) {
  refuse = 1;
  steps = {[&] { form->SetModalResult(mrOk); }, [&] {
             // A refused close resets the result to mrNone; otherwise the loop would still see
             // mrOk as a request to close.
             EXPECT_EQ(form->ModalResult(), mrNone);
             form->SetModalResult(mrYes);
           }};
  Run();
  EXPECT_EQ(form->ShowModal(), mrYes);
  EXPECT_EQ(queries, 2);
}

TEST_F(Modal, AnExceptionInOnCloseQueryResetsTheResultAndGoesToHandleException) {
  raise = 1;
  steps = {[&] { form->SetModalResult(mrOk); }, [&] {
             EXPECT_EQ(form->ModalResult(), mrNone);
             EXPECT_TRUE(form->Visible());
             form->SetModalResult(mrAbort);
           }};
  Run();
  EXPECT_EQ(form->ShowModal(), mrAbort);
  EXPECT_EQ(senders, std::vector<TObject*>{form.get()});
  EXPECT_EQ(messages, std::vector<String>{u"cannot close now"});
}

TEST_F(Modal, TheCloseButtonAndEscOfACancelButtonEndItWithTheirResults) {
  auto* cancel = new TButton(form.get());
  cancel->SetParent(form.get());
  cancel->SetCancel(true);
  cancel->SetModalResult(mrCancel);
  steps = {[&] { SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }};
  Run();
  EXPECT_EQ(form->ShowModal(), mrCancel);
  EXPECT_EQ(queries, 1);

  // The timer handler is still attached, so rewinding step is enough to run new steps. queries is
  // not reset, which is why the second run ends at 2.
  step = 0;
  steps = {[&] { HeadlessKey(VK_ESCAPE, true); }, [&] { HeadlessKey(VK_ESCAPE, false); }};
  EXPECT_EQ(form->ShowModal(), mrCancel);
  EXPECT_EQ(queries, 2);
}

TEST_F(Modal, OtherWindowsAreDisabledWhileItRuns) {
  TForm other(nullptr);
  other.Show();
  steps = {[&] {
    EXPECT_FALSE(IsWindowEnabled(other.Handle()));
    form->SetModalResult(mrOk);
  }};
  Run();
  form->ShowModal();
  EXPECT_TRUE(IsWindowEnabled(other.Handle()));
  // other is still visible, and a visible form cannot be shown modally.
  EXPECT_THROW(other.ShowModal(), EInvalidOperation);
}

}  // namespace
