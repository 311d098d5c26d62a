/*
 * Checks how controls react to changes and messages: component notifications between parent and
 * child, window creation, alignment, mouse clicks, cursors and painting. Small subclasses make the
 * inner workings visible, by recording messages as they pass through Dispatch or by overriding one
 * protected step. Most tests build a form or parent on the stack, attach controls to it, make a
 * change and then read back what was recorded or where things ended up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/vcl/Bitmaps.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/SysColors.h"
#include "tests/vcl/ScriptedInput.h"

namespace {

// Counts the component notifications it gets, and answers CM_ISTOOLCONTROL with Tool.
class TNotified : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  std::vector<UINT> got;
  LRESULT Tool = 0;
  int created = 0;

  void Dispatch(TMessage& aMessage) override {
    // Records before the inherited dispatch, so messages are listed in order of arrival; window
    // messages outside these 64 numbers are left out.
    if (aMessage.Msg >= CM_BASE && aMessage.Msg < CM_BASE + 64) got.push_back(aMessage.Msg);
    if (aMessage.Msg == CM_ISTOOLCONTROL) aMessage.Result = Tool;
    TCustomControl::Dispatch(aMessage);
  }
  int Count(UINT aMsg) const { return static_cast<int>(std::count(got.begin(), got.end(), aMsg)); }

 protected:
  void CreateParams(TCreateParams& aParams) override {
    TCustomControl::CreateParams(aParams);
    aParams.ExStyle |= WS_EX_CLIENTEDGE;
    // CreateParams runs when a window is made, so this counts the windows the control has had.
    ++created;
  }
};

TEST(Notifications, EachChangeTellsTheControlOnce) {
  TForm form(nullptr);
  auto* control = new TNotified(&form);
  control->SetParent(&form);
  // The rows run in order on the same control, and the order matters: when the parent's font and
  // 3-D look change, the control already has its own, so it is told of the change but keeps its
  // values.
  const struct {
    const char* change;
    std::function<void()> make;
    UINT notification;
  } cases[] = {
      {"enabled", [&] { control->SetEnabled(false); }, CM_ENABLEDCHANGED},
      {"visible", [&] { control->SetVisible(false); }, CM_VISIBLECHANGED},
      {"text", [&] { control->SetText(u"new"); }, CM_TEXTCHANGED},
      {"font", [&] { control->Font().SetHeight(-20); }, CM_FONTCHANGED},
      {"colour", [&] { control->SetColor(clRed); }, CM_COLORCHANGED},
      {"3-D look", [&] { control->SetCtl3D(false); }, CM_CTL3DCHANGED},
      {"parent's font", [&] { form.Font().SetHeight(-30); }, CM_PARENTFONTCHANGED},
      {"parent's 3-D look", [&] { form.SetCtl3D(false); }, CM_PARENTCTL3DCHANGED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    // Cleared once for a row and not between the two calls, so the second count of 1 proves that
    // the repeat sent nothing.
    control->got.clear();
    c.make();
    EXPECT_EQ(control->Count(c.notification), 1);
    c.make();  // the same value again changes nothing
    EXPECT_EQ(control->Count(c.notification), 1);
  }
  EXPECT_EQ(control->Font().Height(), -20);  // a font of its own is not the parent's
}

TEST(Notifications, AChildWithTheParentsFontFollowsIt) {
  TForm form(nullptr);
  auto* control = new TNotified(&form);
  control->SetParent(&form);
  form.Font().SetName(u"DejaVu Sans");
  EXPECT_EQ(control->Font().Name(), u"DejaVu Sans");
  EXPECT_TRUE(control->ParentFont());
  form.SetColor(clRed);
  EXPECT_EQ(control->Color(), clRed);
}

TEST(Notifications, SystemColoursReachEveryControlOfATopLevelWindow) {
  TForm form(nullptr);
  auto* panel = new TWinControl(&form);
  panel->SetParent(&form);
  auto* control = new TNotified(&form);
  control->SetParent(panel);
  // The colour change is announced to top-level windows, so the form needs a handle even though it
  // is not shown.
  form.HandleNeeded();
  const int index = COLOR_BTNFACE;
  const COLORREF colour = RGB(1, 2, 3);
  SetSysColors(1, &index, &colour);
  ResetSysColors();
  EXPECT_GE(control->Count(CM_SYSCOLORCHANGE), 1);
}

TEST(Notifications, BroadcastStopsAtTheFirstAnswer) {
  TWinControl parent(nullptr);
  auto* first = new TNotified(nullptr);
  auto* second = new TNotified(nullptr);
  first->SetParent(&parent);
  second->SetParent(&parent);
  TMessage message{CM_ISTOOLCONTROL, 0, 0, 0};
  parent.Broadcast(message);
  EXPECT_EQ(second->Count(CM_ISTOOLCONTROL), 1);
  // With Tool at 0, first's answer counted as none and the message went on to second. Now 1 ends
  // the round at first, so second's count stays at 1.
  first->Tool = 1;
  parent.Broadcast(message);
  EXPECT_EQ(message.Result, 1);
  EXPECT_EQ(second->Count(CM_ISTOOLCONTROL), 1);
}

TEST(WindowedControl, CreateParamsShapeTheWindowAndRecreateWndMakesItAgain) {
  TForm form(nullptr);
  auto* control = new TNotified(&form);
  control->SetParent(&form);
  // Asking for the handle creates the window, the first of the two that created counts.
  const HWND first = control->Handle();
  EXPECT_TRUE(GetWindowLongPtrW(first, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_TRUE(GetWindowLongPtrW(first, GWL_STYLE) & WS_CHILD);
  control->SetText(u"kept");
  control->RecreateWnd();
  // The old handle is dead as soon as RecreateWnd returns, so a handle kept from before the call
  // must be fetched again.
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(control->HandleAllocated());
  EXPECT_EQ(control->created, 2);
  wchar_t text[8] = {};
  // The text comes back as 16-bit units, so the buffer is read as char16_t whatever the width of
  // wchar_t.
  GetWindowTextW(control->Handle(), reinterpret_cast<LPWSTR>(text), 8);
  EXPECT_EQ(String(reinterpret_cast<char16_t*>(text)), u"kept");
}

// Narrows the rectangle that its children are aligned in by a border.
class TBordered : public TWinControl {
 public:
  using TWinControl::TWinControl;
  int border = 0;

 protected:
  void AlignControls(TControl* aControl, RECT& aRect) override {
    // Must come before the inherited call, which lays the children out in whatever rectangle it is
    // given.
    InflateRect(&aRect, -border, -border);
    TWinControl::AlignControls(aControl, aRect);
  }
};

TEST(WindowedControl, AlignedChildrenShareTheClientAreaInTheirOrder) {
  TBordered parent(nullptr);
  parent.border = 3;
  parent.SetBounds(0, 0, 100, 80);
  auto* top = new TControl(nullptr);
  auto* left = new TControl(nullptr);
  auto* client = new TControl(nullptr);
  // Parents and alignments are set with client first and top last, the reverse of the expected
  // layout, so the result shows that the kind of alignment decides and not the order of insertion.
  for (TControl* control : {client, left, top}) control->SetParent(&parent);
  top->SetHeight(10);
  left->SetWidth(20);
  client->SetAlign(alClient);
  left->SetAlign(alLeft);
  top->SetAlign(alTop);
  const auto bounds = [](TControl* aControl) {
    const RECT r = aControl->BoundsRect();
    return std::vector<LONG>{r.left, r.top, r.right, r.bottom};
  };
  // A border of 3 turns 100 by 80 into (3,3)-(97,77). top takes 10 rows, so the rest starts at y
  // 13; left takes 20 columns of that, so client starts at x 23. Widening the parent to 200 moves
  // client's right edge to 197.
  EXPECT_EQ(bounds(top), (std::vector<LONG>{3, 3, 97, 13}));
  EXPECT_EQ(bounds(left), (std::vector<LONG>{3, 13, 23, 77}));
  EXPECT_EQ(bounds(client), (std::vector<LONG>{23, 13, 97, 77}));
  parent.SetBounds(0, 0, 200, 80);
  EXPECT_EQ(bounds(client), (std::vector<LONG>{23, 13, 197, 77}));
}

class TClicks {
 public:
  void Clicked(TObject* aSender) { senders.push_back(aSender); }
  std::vector<TObject*> senders;
};

TEST(Mouse, AClickReachesAButtonAndAWindowlessControlThroughItsParent) {
  TForm form(nullptr);
  form.SetClientSize(200, 100);
  auto* button = new TButton(&form);
  button->SetParent(&form);
  button->SetBounds(10, 10, 75, 25);
  auto* label = new TLabel(&form);
  label->SetParent(&form);
  label->SetCaption(u"Label");
  label->SetLeft(100);
  label->SetTop(50);
  TClicks clicks;
  button->OnClick = TNotifyEvent(&clicks, &TClicks::Clicked);
  label->OnClick = TNotifyEvent(&clicks, &TClicks::Clicked);
  form.Show();
  ClickAt(form.Handle(), 20, 20);
  // The label has no window of its own, so the click is sent to the form's window, one pixel
  // inside the label, and the form has to pass it on.
  ClickAt(form.Handle(), label->Left() + 1, label->Top() + 1);
  ClickAt(form.Handle(), 150, 90);  // on the form itself
  EXPECT_EQ(clicks.senders, (std::vector<TObject*>{button, label}));
  // Clicking the button focused it, and the later clicks on the label and the bare form did not
  // take the focus away.
  EXPECT_TRUE(button->Focused());

  // Pressed on the label, released elsewhere: no click, and the capture is given back.
  HeadlessMouse(TDisplayEventKind::MouseMove, form.Handle(), label->Left() + 1, label->Top() + 1);
  HeadlessMouse(TDisplayEventKind::ButtonDown, form.Handle(), label->Left() + 1, label->Top() + 1);
  HeadlessMouse(TDisplayEventKind::MouseMove, form.Handle(), 5, 95);
  HeadlessMouse(TDisplayEventKind::ButtonUp, form.Handle(), 5, 95);
  Application->ProcessMessages();
  EXPECT_EQ(clicks.senders.size(), 2u);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST(Screen, CursorOverEveryWindowAndTheControlsOwn) {
  EXPECT_EQ(Screen->Cursor(), crDefault);
  Screen->SetCursor(crHourGlass);
  // The new cursor applies at once, without a mouse move. Comparing handles works because loading
  // a system cursor again gives the same shared handle.
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
  Screen->SetCursor(crDefault);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_EQ(CursorHandle(crHandPoint), LoadCursorW(nullptr, IDC_HAND));
}

// Answers the reflected static-control colour with its own brush number.
class TColoured : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  void Dispatch(TMessage& aMessage) override {
    // The inherited dispatch is left out for this message, so nothing can replace the answer.
    if (aMessage.Msg == CN_CTLCOLORSTATIC) aMessage.Result = 0x5150;
    else TCustomControl::Dispatch(aMessage);
  }

 protected:
  void Paint() override {
    Canvas().Brush().SetColor(clLime);
    Canvas().FillRect(ClientRect());
  }
};

TEST(WindowedControl, AChildsStaticColourIsAskedOfItselfAndItPrintsIntoAGivenDc) {
  TForm form(nullptr);
  auto* child = new TColoured(&form);
  child->SetParent(&form);
  child->SetBounds(0, 0, 4, 3);
  // The parent gets this message with the child's handle in lParam and reflects it to that child
  // as CN_CTLCOLORSTATIC. With the form's own handle, as below, there is no child to ask.
  EXPECT_EQ(SendMessageW(form.Handle(), WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(child->Handle())), 0x5150);
  EXPECT_NE(SendMessageW(form.Handle(), WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(form.Handle())), 0x5150)
      << "the default handling";

  TBitmap target(6, 4);
  SendMessageW(child->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target.Canvas().Handle()), PRF_CLIENT);
  // The child is 4 by 3 in a 6 by 4 bitmap, so on its last row, 2, pixel 3 is its last one and
  // pixel 4 lies just outside and stays black. The mask drops the byte that holds no colour.
  EXPECT_EQ(target.ScanLine(2)[3] & 0x00FFFFFF, 0x00FF00u);
  EXPECT_EQ(target.ScanLine(2)[4] & 0x00FFFFFF, 0u);
}

}  // namespace
