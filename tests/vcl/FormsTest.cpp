/*
 * Checks the lists, events and messages of the two global objects, Screen and Application. Both
 * outlive a single test, so a test that sets a handler, a title or a handle on them clears it
 * again before its own local objects go. One test takes the objects down and makes them anew to
 * watch how the forms are freed. Message boxes are caught by a recorder, so nothing waits for an
 * answer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/vcl/Forms.h"
#include "platform/winapi/user/Windows.h"
#include "tests/support/MessageBoxRecorder.h"

namespace {

// Keeps the calls of its handlers in one log, so a test can check their order and senders with a
// single comparison.
class TListener {
 public:
  void FormChanged(TObject* aSender) { log.push_back({"form", aSender}); }
  void ControlChanged(TObject* aSender) { log.push_back({"control", aSender}); }
  void Caught(TObject* aSender, const Exception& aException) {
    log.push_back({StringToUtf8(aException.Message()), aSender});
  }
  std::vector<std::pair<std::string, TObject*>> log;
};

TEST(Screen, KnowsTheFormsAndTheirOrder) {
  // Other forms may exist already, so counts and indexes are taken relative to this number.
  const int before = Screen->FormCount();
  auto* a = new TForm(Application);
  auto* b = new TForm(nullptr);
  ASSERT_EQ(Screen->FormCount(), before + 2);
  EXPECT_EQ(Screen->Forms(before), a);
  EXPECT_EQ(Screen->Forms(before + 1), b);
  // Freeing a form takes it out of the list and moves the later ones down: b goes from before + 1
  // to before.
  delete a;
  EXPECT_EQ(Screen->Forms(before), b);
  delete b;
  EXPECT_EQ(Screen->FormCount(), before);
}

TEST(Screen, ActiveFormAndControlFireTheirEventsOnChange) {
  TListener listener;
  Screen->OnActiveFormChange = TNotifyEvent(&listener, &TListener::FormChanged);
  Screen->OnActiveControlChange = TNotifyEvent(&listener, &TListener::ControlChanged);
  auto* form = new TForm(Application);
  auto* edit = new TWinControl(form);
  edit->SetParent(form);
  Screen->SetActiveForm(form);
  // Setting the same form again is no change, so the log below holds a single "form" entry.
  Screen->SetActiveForm(form);
  Screen->SetActiveControl(edit);
  EXPECT_EQ(Screen->ActiveForm(), form);
  EXPECT_EQ(Screen->ActiveControl(), edit);
  delete form;  // what goes stops being active, without events
  EXPECT_EQ(Screen->ActiveForm(), nullptr);
  EXPECT_EQ(Screen->ActiveControl(), nullptr);
  // The handlers point to the local listener, which ends with this test while Screen lives on.
  Screen->OnActiveFormChange = {};
  Screen->OnActiveControlChange = {};
  const std::vector<std::pair<std::string, TObject*>> expected{{"form", Screen}, {"control", Screen}};
  EXPECT_EQ(listener.log, expected);
}

TEST(Application, OwnsItsFormsAndFreesThemWhileWhole) {
  // A form that reads the application while it is freed with it.
  class TCheckingForm : public TForm {
   public:
    // The flag is a reference to the test's variable, because the form is gone by the time the
    // result is read.
    TCheckingForm(TComponent* aOwner, bool& aSawHandle) : TForm(aOwner), fSawHandle(aSawHandle) {}
    // Runs during Finalization, so the global pointer must still be set and the object behind it
    // still whole when its forms are freed.
    ~TCheckingForm() override { fSawHandle = Application && Application->Handle() == reinterpret_cast<HWND>(1); }

   private:
    bool& fSawHandle;
  };
  // A fresh Application owns nothing yet, which is what makes the count of exactly 1 below hold.
  uForms::Finalization();
  uForms::Initialization();
  bool sawHandle = false;
  new TCheckingForm(Application, sawHandle);
  Application->SetHandle(reinterpret_cast<HWND>(1));
  EXPECT_EQ(Application->ComponentCount(), 1);
  uForms::Finalization();
  EXPECT_TRUE(sawHandle);
  EXPECT_EQ(Application, nullptr);
  // Later tests use the globals, and the test environment calls Finalization once more at its end.
  uForms::Initialization();
}

TEST(Application, MessageBoxIsOwnedByItsWindow) {
  TMessageBoxRecorder recorder;
  TForm host(nullptr);
  Application->SetHandle(host.Handle());
  EXPECT_EQ(Application->MessageBox(u"text", u"caption", MB_OK | MB_ICONSTOP), IDOK);
  // Host is a local form, so its window must not stay the application's after the test.
  Application->SetHandle(nullptr);
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(recorder.boxes[0].owner, host.Handle());
  EXPECT_EQ(recorder.boxes[0].text, u"text");
  EXPECT_EQ(recorder.boxes[0].caption, u"caption");
  EXPECT_EQ(recorder.boxes[0].flags, MB_OK | MB_ICONSTOP);
}

TEST(Application, ExceptionsGoToTheEventOrAreShown) {
  TMessageBoxRecorder recorder;
  TListener listener;
  TComponent sender(nullptr);
  const auto raise = [&](auto aThrow) {
    try {
      aThrow();
    } catch (...) {
      // HandleException is given the sender alone, so it has to be called inside the catch block,
      // where the thrown object is still the current exception.
      Application->HandleException(&sender);
    }
  };
  Application->SetTitle(u"Kalvo");
  raise([] { throw Exception("Error reading file!"); });
  raise([] { throw Exception("Disk full"); });
  raise([] { throw std::runtime_error("bad"); });
  raise([] { throw 42; });
  // From here on exceptions go to the listener and no box is shown, so the recorder stays at four.
  Application->OnException = TExceptionEvent(&listener, &TListener::Caught);
  raise([] { throw Exception("handled"); });
  Application->OnException = {};
  Application->SetTitle(u"");

  ASSERT_EQ(recorder.boxes.size(), 4u);
  EXPECT_EQ(recorder.boxes[0].text, u"Error reading file!");  // ends below "." already
  // The period is added here: "l" is 0x6C, above "." at 0x2E, while the "!" of the first text is
  // 0x21, below it.
  EXPECT_EQ(recorder.boxes[1].text, u"Disk full.");
  EXPECT_EQ(recorder.boxes[2].text, u"bad.");
  // The thrown int carries no message, so a fixed text stands in.
  EXPECT_EQ(recorder.boxes[3].text, u"Unknown exception.");
  EXPECT_EQ(recorder.boxes[0].caption, u"Kalvo");
  EXPECT_EQ(recorder.boxes[0].flags, MB_OK | MB_ICONSTOP);
  const std::vector<std::pair<std::string, TObject*>> expected{{"handled", &sender}};
  EXPECT_EQ(listener.log, expected);
}

}  // namespace

TEST(Application, ExeNameIsTheExecutablesFullPath) {
  // On Linux /proc/self/exe is a symbolic link to the running program, so reading it gives the
  // full path without relying on how the program was started.
  EXPECT_EQ(Application->ExeName(), Utf8ToString(std::filesystem::read_symlink("/proc/self/exe").string()));
}
