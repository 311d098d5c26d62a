// The window component: its state broadcast, the form's key hook, the hot-key line, the manager
// link and loading, and the panel layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Components/uZkWManager.h"
#include "Components/uZkWWindow.h"
#include "platform/vcl/Forms.h"
#include "platform/winapi/gdi/Gdi.h"
#include "platform/winapi/user/WindowPaint.h"
#include "platform/winapi/core/VirtualKeys.h"
#include "tests/Components/ReadForm.h"
#include "tests/Components/ZkWTestControls.h"
#include "tests/support/MemoryCanvas.h"
#include "tests/support/WindowPixels.h"

namespace {

// Records the keys a form's key-down handler gets.
struct TKeyLog {
  void KeyDown(TObject* aSender, WORD& aKey, TShiftState aShift) {
    senders.push_back(aSender);
    keys.push_back(aKey);
    shifts.push_back(aShift);
    if (fail) throw Exception(u"old handler failed");
  }
  TKeyEvent Event() { return TKeyEvent(this, &TKeyLog::KeyDown); }

  std::vector<TObject*> senders;
  std::vector<WORD> keys;
  std::vector<TShiftState> shifts;
  bool fail = false;
};

class ZkWWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { manager = std::make_unique<TZkWMain>(nullptr); }

  // A form with a window component linked to the manager and the given controls.
  std::unique_ptr<TReadForm> MakeForm(int aControls, TKeyEvent aOldKeyDown = {}) {
    return std::make_unique<TReadForm>(nullptr, [&](TReadForm& aForm) {
      aForm.SetName(u"fTest");
      aForm.OnKeyDown = aOldKeyDown;
      window = new TZkWWindow(&aForm);
      window->SetName(u"ZkW");
      window->SetParent(&aForm);
      window->SetZkWMain(manager.get());
      window->OnKeyTextChange = lines.TextEvent();
      controls.clear();
      for (int i = 0; i < aControls; ++i) controls.push_back(new TRecordingZkWControl(&aForm, u"<" + Utf8ToString(std::to_string(i)) + u">"));
    });
  }

  std::unique_ptr<TZkWMain> manager;
  TZkWWindow* window = nullptr;
  std::vector<TRecordingZkWControl*> controls;
  TEventLog lines;
  TEventLog events;
};

TEST_F(ZkWWindowTest, InitialValues) {
  TZkWWindow plain(nullptr);
  EXPECT_EQ(plain.State(), sBrowse);
  EXPECT_EQ(plain.Width(), 185);
  EXPECT_EQ(plain.Height(), 41);
  EXPECT_EQ(plain.Caption(), u"");
  EXPECT_EQ(plain.BevelOuter(), bvNone);
  EXPECT_EQ(plain.BevelInner(), bvNone);
  EXPECT_EQ(plain.BevelWidth(), 1);
  EXPECT_EQ(plain.BorderWidth(), 0);
  EXPECT_EQ(plain.BorderStyle(), bsNone);
  EXPECT_EQ(plain.Color(), clBtnFace);
  EXPECT_TRUE(plain.FullRepaint());
  EXPECT_FALSE(plain.Locked());
  EXPECT_EQ(plain.ZkWMain(), nullptr);
  plain.SetAbout(u"text");
  EXPECT_EQ(plain.About(), u"");
  EXPECT_TRUE(plain.ControlStyle() & csAcceptsControls);
}

TEST_F(ZkWWindowTest, AStateChangeReachesTheControlsThenRebuildsTheLineThenFires) {
  auto form = MakeForm(2);
  std::vector<std::string> order;
  for (auto* control : controls)
    control->OnMessage = [&order, control, this](const TMessage&) {
      order.push_back("control " + std::to_string(control == controls[0] ? 0 : 1) + " sees " +
                      std::to_string(window->State()));
    };
  window->OnStateChange = events.NotifyEvent();
  lines.texts.clear();
  window->SetState(sEdit);
  EXPECT_EQ(order, (std::vector<std::string>{"control 0 sees 0", "control 1 sees 0",
                                             "control 0 sees 0", "control 1 sees 0"}));
  EXPECT_EQ(controls[0]->Messages(), (std::vector<UINT>{WM_ZKW_STATECHANGED, WM_ZKW_GETHOTKEYTEXT}));
  EXPECT_EQ(lines.texts, (std::vector<String>{u"<0><1>"}));
  EXPECT_EQ(events.senders, (std::vector<TObject*>{window}));
}

TEST_F(ZkWWindowTest, TheStoredStateSendsFiresAndRebuildsNothing) {
  auto form = MakeForm(1);
  window->OnStateChange = events.NotifyEvent();
  lines.texts.clear();
  window->SetState(sBrowse);
  EXPECT_TRUE(controls[0]->received.empty());
  EXPECT_TRUE(lines.texts.empty());
  EXPECT_TRUE(events.senders.empty());
}

TEST_F(ZkWWindowTest, AStateWrittenDuringTheBroadcastFailsAndFromTheWindowsEventSucceeds) {
  auto form = MakeForm(1);
  String failure;
  controls[0]->OnMessage = [&](const TMessage& aMessage) {
    if (aMessage.Msg != WM_ZKW_STATECHANGED || window->State() != sEdit) return;
    try {
      window->SetState(sInsert);
    } catch (const EZkWError& e) {
      failure = e.Message();
    }
  };
  window->SetState(sEdit);
  EXPECT_EQ(failure, u"State is already changing!");
  EXPECT_EQ(window->State(), sEdit);
  window->OnStateChange = TNotifyEvent(&events, &TEventLog::Notify);
  struct TChainer {
    TZkWWindow* window;
    void Changed(TObject*) {
      if (window->State() == sSelect) window->SetState(sReset);
    }
  } chainer{window};
  window->OnStateChange = TNotifyEvent(&chainer, &TChainer::Changed);
  window->SetState(sSelect);
  EXPECT_EQ(window->State(), sReset);
}

TEST_F(ZkWWindowTest, AControlFailingInTheBroadcastStopsItButLaterChangesWork) {
  auto form = MakeForm(2);
  controls[0]->OnMessage = [&](const TMessage& aMessage) {
    if (aMessage.Msg == WM_ZKW_STATECHANGED && window->State() == sEdit) throw Exception(u"control failed");
  };
  EXPECT_THROW(window->SetState(sEdit), Exception);
  EXPECT_TRUE(controls[1]->received.empty());
  EXPECT_EQ(window->State(), sEdit);
  window->SetState(sInsert);
  EXPECT_EQ(window->State(), sInsert);
  EXPECT_EQ(controls[1]->Messages(), (std::vector<UINT>{WM_ZKW_STATECHANGED, WM_ZKW_GETHOTKEYTEXT}));
}

TEST_F(ZkWWindowTest, AHotKeyChangeDuringTheBroadcastRebuildsTheLineOnceAtTheEnd) {
  auto form = MakeForm(1);
  controls[0]->OnMessage = [&](const TMessage& aMessage) {
    if (aMessage.Msg == WM_ZKW_STATECHANGED) SendMessageW(window->Handle(), WM_ZKW_HOTKEYCHANGED, 0, 0);
  };
  lines.texts.clear();
  window->SetState(sEdit);
  EXPECT_EQ(lines.texts.size(), 1u);
  SendMessageW(window->Handle(), WM_ZKW_HOTKEYCHANGED, 0, 0);
  EXPECT_EQ(lines.texts.size(), 2u);
}

TEST_F(ZkWWindowTest, LoadingHooksTheFormsKeysAndKeepsItsHandler) {
  TKeyLog old;
  auto form = MakeForm(3, old.Event());
  EXPECT_TRUE(form->KeyPreview());
  controls[1]->SetEnabled(false);
  controls[2]->SetVisible(false);
  WORD key = 'S';
  form->OnKeyDown(form.get(), key, ssCtrl | ssShift);
  ASSERT_EQ(controls[0]->received.size(), 1u);
  EXPECT_EQ(controls[0]->received[0].Msg, WM_ZKW_KEYDOWN);
  EXPECT_EQ(controls[0]->received[0].WParam, WPARAM{'S'});
  EXPECT_EQ(controls[0]->received[0].LParam, LPARAM{ssCtrl | ssShift});
  EXPECT_TRUE(controls[1]->received.empty());
  EXPECT_TRUE(controls[2]->received.empty());
  EXPECT_EQ(old.senders, (std::vector<TObject*>{form.get()}));
  EXPECT_EQ(old.keys, (std::vector<WORD>{'S'}));
  EXPECT_EQ(old.shifts, (std::vector<TShiftState>{ssCtrl | ssShift}));
}

TEST_F(ZkWWindowTest, AKeyWithoutAnyActiveControlStillReachesTheOldHandler) {
  TKeyLog old;
  auto form = MakeForm(1, old.Event());
  controls[0]->SetVisible(false);
  WORD key = VK_F1;
  form->OnKeyDown(form.get(), key, ssAlt);
  EXPECT_EQ(old.keys, (std::vector<WORD>{VK_F1}));
  EXPECT_EQ(old.shifts, (std::vector<TShiftState>{ssAlt}));
}

TEST_F(ZkWWindowTest, AFailingControlKeepsTheKeyFromNoneAndTheFirstFailureIsRaised) {
  TKeyLog old;
  old.fail = true;
  auto form = MakeForm(3, old.Event());
  controls[0]->OnMessage = [](const TMessage&) { throw Exception(u"first failed"); };
  controls[1]->OnMessage = [](const TMessage&) { throw Exception(u"second failed"); };
  WORD key = 'A';
  try {
    form->OnKeyDown(form.get(), key, 0);
    FAIL() << "no failure raised";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"first failed");
  }
  EXPECT_EQ(controls[2]->Messages(), (std::vector<UINT>{WM_ZKW_KEYDOWN}));
  EXPECT_EQ(old.keys, (std::vector<WORD>{'A'}));
}

TEST_F(ZkWWindowTest, AControlFreedByAnEarlierHotKeyGetsNoKey) {
  TKeyLog old;
  auto form = MakeForm(3, old.Event());
  controls[0]->OnMessage = [&](const TMessage&) { delete controls[1]; };
  WORD key = 'D';
  form->OnKeyDown(form.get(), key, 0);
  EXPECT_EQ(form->ComponentCount(), 3);  // the window and two controls
  EXPECT_EQ(controls[2]->Messages(), (std::vector<UINT>{WM_ZKW_KEYDOWN}));
  EXPECT_EQ(old.keys, (std::vector<WORD>{'D'}));
}

TEST_F(ZkWWindowTest, ASecondWindowInstallsNothingAndTheHookReachesTheWholeForm) {
  TKeyLog old;
  TZkWWindow* second = nullptr;
  TRecordingZkWControl* control = nullptr;
  auto form = std::make_unique<TReadForm>(nullptr, [&](TReadForm& aForm) {
    aForm.OnKeyDown = old.Event();
    window = new TZkWWindow(&aForm);
    window->SetZkWMain(manager.get());
    second = new TZkWWindow(&aForm);
    second->SetZkWMain(manager.get());
    control = new TRecordingZkWControl(&aForm);
  });
  WORD key = 'K';
  form->OnKeyDown(form.get(), key, 0);
  EXPECT_EQ(control->Messages(), (std::vector<UINT>{WM_ZKW_KEYDOWN}));
  EXPECT_EQ(old.keys.size(), 1u);
  // The second one, freed first, leaves the first one's hook on the form.
  delete second;
  form->OnKeyDown(form.get(), key, 0);
  EXPECT_EQ(control->Messages(), (std::vector<UINT>{WM_ZKW_KEYDOWN, WM_ZKW_KEYDOWN}));
  delete window;
  EXPECT_EQ(form->OnKeyDown, old.Event());
}

TEST_F(ZkWWindowTest, AFreedWindowLeavesAKeyHandlerThatReplacedItsHook) {
  TKeyLog old;
  TKeyLog later;
  auto form = MakeForm(0, old.Event());
  form->OnKeyDown = later.Event();
  delete window;
  EXPECT_EQ(form->OnKeyDown, later.Event());
}

TEST_F(ZkWWindowTest, AWindowOwnedByAnotherControlHooksNoKeysAndBuildsTheLineOfItsForm) {
  TRecordingZkWControl* onForm = nullptr;
  TZkWWindow* inner = nullptr;
  auto form = std::make_unique<TReadForm>(nullptr, [&](TReadForm& aForm) {
    onForm = new TRecordingZkWControl(&aForm, u"<form>");
    auto* panel = new TCustomControl(&aForm);
    panel->SetParent(&aForm);
    inner = new TZkWWindow(panel);
    inner->SetParent(panel);
    inner->SetZkWMain(manager.get());
    inner->OnKeyTextChange = lines.TextEvent();
  });
  EXPECT_FALSE(form->KeyPreview());
  EXPECT_FALSE(form->OnKeyDown);
  inner->RebuildKeyText();
  EXPECT_EQ(lines.texts.back(), u"<form>");
}

TEST_F(ZkWWindowTest, LoadingWithoutAManagerFailsWithTheNamesInQuotes) {
  try {
    TReadForm form(nullptr, [&](TReadForm& aForm) {
      aForm.SetName(u"fAbout");
      auto* bare = new TZkWWindow(&aForm);
      bare->SetName(u"ZkW");
    });
    FAIL() << "no failure raised";
  } catch (const EZkWError& e) {
    EXPECT_EQ(e.Message(), u"Property ZkWMain in \"ZkW\" component of the \"fAbout\" window is not assigned!");
  }
}

TEST_F(ZkWWindowTest, LoadingUpdatesTheLanguageAndADesignedWindowNeedsNoManager) {
  TEventLog updates;
  auto form = std::make_unique<TReadForm>(nullptr, [&](TReadForm& aForm) {
    window = new TZkWWindow(&aForm);
    window->SetZkWMain(manager.get());
    window->OnUpdateLanguage = updates.NotifyEvent();
  });
  EXPECT_EQ(updates.senders, (std::vector<TObject*>{window}));
  TReadForm designed(nullptr, [&](TReadForm& aForm) {
    aForm.SetDesigning(true);
    new TZkWWindow(&aForm);
  });
  EXPECT_FALSE(designed.KeyPreview());
}

TEST_F(ZkWWindowTest, ADesignedWindowLinksTheFirstManagerOfItsOwner) {
  TForm form(nullptr);
  form.SetDesigning(true);
  auto* first = new TZkWMain(&form);
  new TZkWMain(&form);
  TZkWWindow designed(&form);
  EXPECT_EQ(designed.ZkWMain(), first);
  form.RemoveComponent(&designed);
}

TEST_F(ZkWWindowTest, LinkingAManagerReassignsItsProfileAndADestroyedOneIsForgotten) {
  TZkWWindow plain(nullptr);
  manager->UserProfile()->OnProfileChange = events.NotifyEvent();
  plain.SetZkWMain(manager.get());
  plain.SetZkWMain(manager.get());
  EXPECT_EQ(events.senders, (std::vector<TObject*>{manager->UserProfile()}));
  manager.reset();
  EXPECT_EQ(plain.ZkWMain(), nullptr);
}

TEST_F(ZkWWindowTest, TheManagersUpdatesAndActiveControlChangesReachTheWindow) {
  TEventLog updates;
  auto* form = new TReadForm(Application, [&](TReadForm& aForm) {
    window = new TZkWWindow(&aForm);
    window->SetParent(&aForm);
    window->SetZkWMain(manager.get());
    window->OnKeyTextChange = lines.TextEvent();
  });
  window->OnUpdateLanguage = updates.NotifyEvent();
  window->OnControlChange = events.NotifyEvent();
  auto* unplaced = new TZkWWindow(form);  // without a parent: sent nothing
  unplaced->OnControlChange = events.NotifyEvent();
  manager->UpdateLanguage();
  EXPECT_EQ(updates.senders, (std::vector<TObject*>{window}));
  lines.texts.clear();
  Screen->SetActiveForm(form);
  Screen->OnActiveControlChange(Screen);
  EXPECT_EQ(events.senders, (std::vector<TObject*>{window}));
  EXPECT_EQ(lines.texts.size(), 1u);
  delete form;
}

TEST_F(ZkWWindowTest, BevelsAndBorderInsetTheAlignedChildren) {
  auto form = MakeForm(0);
  window->SetBounds(0, 0, 100, 60);
  auto* child = new TCustomControl(form.get());
  child->SetParent(window);
  child->SetAlign(alClient);
  window->SetBevelOuter(bvRaised);
  window->SetBevelInner(bvLowered);
  window->SetBevelWidth(2);
  window->SetBorderWidth(3);
  const RECT bounds = child->BoundsRect();
  EXPECT_EQ(bounds.left, 7);
  EXPECT_EQ(bounds.top, 7);
  EXPECT_EQ(bounds.right, 93);
  EXPECT_EQ(bounds.bottom, 53);
}

TEST_F(ZkWWindowTest, TheToolControlQueryAnswersOneUnlessLocked) {
  TZkWWindow plain(nullptr);
  EXPECT_EQ(plain.Perform(CM_ISTOOLCONTROL, 0, 0), 1);
  plain.SetLocked(true);
  EXPECT_EQ(plain.Perform(CM_ISTOOLCONTROL, 0, 0), 0);
}

TEST_F(ZkWWindowTest, ASingleBorderIsAFrameOrAClientEdge) {
  auto form = MakeForm(0);
  window->SetBorderStyle(bsSingle);
  const HWND handle = window->Handle();
  EXPECT_TRUE(GetWindowLongPtrW(handle, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_FALSE(GetWindowLongPtrW(handle, GWL_STYLE) & WS_BORDER);
  window->SetCtl3D(false);
  EXPECT_TRUE(GetWindowLongPtrW(window->Handle(), GWL_STYLE) & WS_BORDER);
  window->SetBorderStyle(bsNone);
  EXPECT_FALSE(GetWindowLongPtrW(window->Handle(), GWL_STYLE) & WS_BORDER);
}

TEST_F(ZkWWindowTest, PaintingDrawsTheBevelsAroundTheColour) {
  auto form = MakeForm(0);
  form->SetBounds(0, 0, 120, 80);
  window->SetBounds(0, 0, 20, 12);
  window->SetColor(clRed);
  window->SetBevelOuter(bvRaised);
  window->SetBevelInner(bvLowered);
  form->Show();
  window->Repaint();
  const auto pixel = [&](int aX, int aY) { return PixelOf(window->Handle(), aX, aY); };
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  EXPECT_EQ(pixel(0, 0), highlight);
  EXPECT_EQ(pixel(0, 6), highlight);
  EXPECT_EQ(pixel(10, 0), highlight);
  EXPECT_EQ(pixel(19, 6), shadow);
  EXPECT_EQ(pixel(10, 11), shadow);
  EXPECT_EQ(pixel(1, 1), shadow);  // the lowered inner bevel
  EXPECT_EQ(pixel(18, 10), highlight);
  EXPECT_EQ(pixel(2, 2), COLORREF{0x0000FF});
  EXPECT_EQ(pixel(17, 9), COLORREF{0x0000FF});
}

TEST_F(ZkWWindowTest, PrintingTheClientPaintsIntoTheGivenContext) {
  auto form = MakeForm(0);
  window->SetBounds(0, 0, 16, 8);
  window->SetColor(clBlue);
  window->SetBevelOuter(bvLowered);
  const TMemoryCanvas memory(16, 8);
  SendMessageW(window->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.Dc()), PRF_CLIENT);
  EXPECT_EQ(GetPixel(memory.Dc(), 0, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(memory.Dc(), 8, 4), COLORREF{0xFF0000});
}

TEST_F(ZkWWindowTest, ErasingFillsWithTheColourAndAnswersOne) {
  auto form = MakeForm(0);
  window->SetBounds(0, 0, 10, 10);
  window->SetColor(clLime);
  form->Show();
  const auto pixel = [&](int aX, int aY) { return PixelOf(window->Handle(), aX, aY); };
  HDC dc = GetDC(window->Handle());
  EXPECT_EQ(SendMessageW(window->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
  ReleaseDC(window->Handle(), dc);
  EXPECT_EQ(pixel(5, 5), COLORREF{0x00FF00});
}

TEST_F(ZkWWindowTest, AResizeRepaintsTheWholeWindowOrOnlyTheFrameStrips) {
  auto form = MakeForm(0);
  window->SetBounds(0, 0, 40, 30);
  window->SetBorderWidth(2);
  window->SetFullRepaint(false);
  // What the window itself asks to be painted when it is told of a new size; its real window
  // stays 40 pixels wide, which clips what is asked for.
  const auto dirtyAfter = [&](int aWidth, int aHeight) {
    ValidateRect(window->Handle(), nullptr);
    WINDOWPOS place{window->Handle(), nullptr, 0, 0, aWidth, aHeight, SWP_NOZORDER | SWP_NOMOVE};
    SendMessageW(window->Handle(), WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&place));
    RECT dirty{};
    GetUpdateRect(window->Handle(), &dirty, FALSE);
    return dirty;
  };
  RECT dirty = dirtyAfter(50, 30);
  EXPECT_EQ(dirty.left, 40 - 2 - 1);
  EXPECT_EQ(dirty.top, 0);
  EXPECT_EQ(dirty.right, 40);
  EXPECT_EQ(dirty.bottom, 30);
  dirty = dirtyAfter(50, 20);
  EXPECT_EQ(dirty.left, 0);
  EXPECT_EQ(dirty.top, 30 - 2 - 1);
  EXPECT_EQ(dirty.right, 40);
  EXPECT_EQ(dirty.bottom, 30);
  window->SetBorderWidth(0);
  dirty = dirtyAfter(60, 20);
  EXPECT_TRUE(IsRectEmpty(&dirty));
  window->SetFullRepaint(true);
  dirty = dirtyAfter(70, 20);
  EXPECT_EQ(dirty.left, 0);
  EXPECT_EQ(dirty.right, 40);
}

TEST_F(ZkWWindowTest, AResizeFiresOnResizeOutsideLoading) {
  TEventLog resizes;
  auto form = std::make_unique<TReadForm>(nullptr, [&](TReadForm& aForm) {
    window = new TZkWWindow(&aForm);
    window->SetParent(&aForm);
    window->SetZkWMain(manager.get());
    window->OnResize = resizes.NotifyEvent();
    window->SetBounds(0, 0, 30, 30);
    window->HandleNeeded();
    window->SetBounds(0, 0, 40, 30);
  });
  EXPECT_TRUE(resizes.senders.empty());
  window->SetBounds(0, 0, 50, 30);
  EXPECT_EQ(resizes.senders, (std::vector<TObject*>{window}));
}

}  // namespace
