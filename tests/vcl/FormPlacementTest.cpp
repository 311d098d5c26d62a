/*
 * Checks that a form's bounds, parent, state and scale agree with its window and with the monitors
 * it lies on. Asking a form for its Handle makes the window, so the tests set properties both
 * before and after that call to cover both ways. The monitor layouts are shared by the whole
 * process: a test that replaces them keeps the old ones and puts them back at its end. Scaling is
 * checked twice, for a form read from a description, which is scaled while it is made, and for a
 * plain form, which is scaled when it is shown.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/winapi/user/Windows.h"
#include "platform/winapi/user/Monitors.h"
#include "tests/support/TestWindowClass.h"

namespace {

RECT WindowRect(HWND aWnd) {
  RECT rect{};
  GetWindowRect(aWnd, &rect);
  return rect;
}

TEST(FormPlacement, BoundsGoToTheWindow) {
  TForm form(nullptr);
  form.SetBounds(10, 20, 300, 200);
  // The window is made here, after the bounds were set, so they must be handed over when it is
  // made: 10 + 300 = 310. The setters below act on a window that already exists.
  EXPECT_EQ(WindowRect(form.Handle()).right, 310);
  form.SetLeft(50);
  form.SetHeight(100);
  const RECT rect = WindowRect(form.Handle());
  EXPECT_EQ(rect.left, 50);
  EXPECT_EQ(rect.top, 20);
  EXPECT_EQ(rect.bottom, 120);
  EXPECT_EQ(GetWindowLongPtrW(form.Handle(), GWL_STYLE) & WS_CHILD, 0);
}

TEST(FormPlacement, AParentWindowMakesAChildWindowInItsClientArea) {
  const TTestWindowClass windows(u"HostWindow");
  const HWND host = windows.Make(0, 100, 200, 800, 600);
  {
    // The inner scope ends the form, and with it its window, before the host is destroyed.
    // DestroyWindow also destroys child windows, which would otherwise take the form's window from
    // under it.
    TForm form(nullptr);
    form.SetBounds(10, 20, 300, 200);
    // Makes a top-level window first, so that the change of parent has a window to give up.
    form.Handle();
    form.SetParentWindow(host);
    EXPECT_FALSE(form.HandleAllocated()) << "made again in its new parent";
    EXPECT_TRUE(GetWindowLongPtrW(form.Handle(), GWL_STYLE) & WS_CHILD);
    EXPECT_EQ(GetParent(form.Handle()), host);
    // GetWindowRect answers in screen coordinates: the host's left of 100 plus the form's own 10.
    EXPECT_EQ(WindowRect(form.Handle()).left, 110);
  }
  DestroyWindow(host);
}

TEST(FormPlacement, WindowStateActsOnTheWindow) {
  TForm form(nullptr);
  EXPECT_EQ(form.WindowState(), wsNormal);
  form.SetWindowState(wsMaximized);
  EXPECT_EQ(form.WindowState(), wsMaximized) << "kept until there is a window";
  form.Handle();
  EXPECT_EQ(form.WindowState(), wsNormal) << "then the window tells";
  // In this order each state differs from the one before it, starting from wsNormal, so a call
  // that did nothing would be noticed.
  for (const TWindowState state : {wsMinimized, wsMaximized, wsNormal}) {
    form.SetWindowState(state);
    EXPECT_EQ(form.WindowState(), state);
  }
  // 7 is not one of the states. The loop ended in wsNormal, and the state must still be that
  // afterwards.
  form.SetWindowState(static_cast<TWindowState>(7));
  EXPECT_EQ(form.WindowState(), wsNormal);
  // A posted message waits in the queue, so the state changes in the loop below, which runs until
  // the queue is empty.
  PostMessageW(form.Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_EQ(form.WindowState(), wsMaximized) << "the posted system command";
  EXPECT_EQ(form.BorderStyle(), bsSizeable);
}

TEST(FormPlacement, TheScreensMonitors) {
  // Two monitors side by side: bounds, work area and pixels per inch for each. The first, at the
  // origin, is the primary one, and the screen takes its 120.
  const auto saved = SetMonitorLayouts({{{0, 0, 1000, 800}, {0, 0, 1000, 760}, 120},
                                        {{1000, 0, 2000, 800}, {1000, 0, 2000, 800}, 144}});
  EXPECT_EQ(Screen->MonitorCount(), 2);
  EXPECT_EQ(Screen->PixelsPerInch(), 120);
  TForm form(nullptr);
  EXPECT_EQ(form.PixelsPerInch(), 120) << "a new form is scaled at the screen's";
  // From 1200 to 1300 the form lies wholly on the second monitor, which spans 1000 to 2000.
  form.SetBounds(1200, 10, 100, 100);
  const TMonitor monitor = Screen->MonitorFromWindow(form.Handle());
  EXPECT_EQ(monitor.PixelsPerInch(), 144);
  EXPECT_EQ(monitor.WorkareaRect().left, 1000);
  EXPECT_FALSE(monitor.Primary());
  // The point is left of both monitors. By default the primary one is given; with mdNull the
  // answer has no handle.
  EXPECT_TRUE(Screen->MonitorFromPoint(POINT{-50, 5}).Primary());
  EXPECT_EQ(Screen->MonitorFromPoint(POINT{-50, 5}, TMonitorDefaultTo::mdNull).Handle(), nullptr);
  SetMonitorLayouts(saved);
  EXPECT_EQ(monitor.PixelsPerInch(), 96) << "a monitor that is gone";
}

// A form read from its description, made at 96 pixels per inch: a container filling it, a
// button on that with the form's font and a label with a font of its own.
class TDescribedForm : public TForm {
 public:
  explicit TDescribedForm(TComponent* aOwner) : TForm(aOwner) {
    // The values inside are written for 96 pixels per inch. Once they have been read, the form and
    // its children are scaled together to the monitor, so a client width of 200 becomes 250 at
    // 120.
    ReadComponents([this] {
      SetBorderStyle(bsDialog);
      // Passing the present width and height changes the place alone; the size follows from the
      // client size on the next line.
      SetBounds(100, 50, Width(), Height());
      SetClientSize(200, 100);
      SetPixelsPerInch(96);
      Font().SetHeight(-11);
      box = new TWinControl(this);
      box->SetParent(this);
      box->SetAlign(alClient);
      button = new TButton(this);
      button->SetParent(box);
      button->SetBounds(10, 20, 75, 25);
      label = new TLabel(this);
      label->SetParent(box);
      // With automatic sizing the label would take the extent of its caption instead of the 33 x
      // 13 given below.
      label->SetAutoSize(false);
      label->SetBounds(5, 5, 33, 13);
      label->Font().SetHeight(-19);
    });
  }
  // The form is the owner of these three, so the pointers hold as long as it lives.
  TWinControl* box = nullptr;
  TButton* button = nullptr;
  TLabel* label = nullptr;
};

std::array<int, 4> Bounds(const TControl& aControl) {
  return {aControl.Left(), aControl.Top(), aControl.Width(), aControl.Height()};
}

TEST(FormPlacement, AFormReadFromItsDescriptionScalesToItsMonitor) {
  // Edges are scaled and rounded, halves away from zero, and sizes are their differences. At 120
  // the factor is 1.25: the button's left goes from 10 to 12.5, so 13, its right from 85 to
  // 106.25, so 106, and its width is 93, not the 94 that 75 * 1.25 rounds to. Font heights round
  // the same way: -11 * 1.5 = -16.5 gives -17.
  const struct {
    UINT ppi;
    std::array<int, 4> button, label;
    int clientWidth, clientHeight, fontHeight, labelFontHeight;
  } cases[] = {
      {96, {10, 20, 75, 25}, {5, 5, 33, 13}, 200, 100, -11, -19},
      {120, {13, 25, 93, 31}, {6, 6, 42, 17}, 250, 125, -14, -24},
      {144, {15, 30, 113, 38}, {8, 8, 49, 19}, 300, 150, -17, -29},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ppi) + " pixels per inch");
    // The layout must stand before the form is made, because the form is scaled in its
    // constructor.
    const auto saved = SetMonitorLayouts({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, c.ppi}});
    TDescribedForm form(nullptr);
    EXPECT_EQ(form.PixelsPerInch(), static_cast<int>(c.ppi));
    EXPECT_EQ(form.ClientWidth(), c.clientWidth);
    EXPECT_EQ(form.ClientHeight(), c.clientHeight);
    EXPECT_EQ(form.Left(), 100) << "its place stays";
    EXPECT_EQ(form.Top(), 50);
    EXPECT_EQ(Bounds(*form.box), (std::array{0, 0, c.clientWidth, c.clientHeight})) << "still aligned";
    EXPECT_EQ(Bounds(*form.button), c.button);
    EXPECT_EQ(Bounds(*form.label), c.label);
    EXPECT_EQ(form.Font().Height(), c.fontHeight);
    EXPECT_EQ(form.button->Font().Height(), c.fontHeight) << "the parent's font";
    EXPECT_EQ(form.label->Font().Height(), c.labelFontHeight) << "a font of its own";
    SetMonitorLayouts(saved);
  }
}

TEST(FormPlacement, AFormShownOnAnotherMonitorScalesToIt) {
  const auto saved = SetMonitorLayouts({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96},
                                        {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1080}, 144}});
  TForm form(nullptr);
  form.SetBorderStyle(bsDialog);
  form.SetBounds(2000, 100, form.Width(), form.Height());
  form.SetClientSize(300, 200);
  EXPECT_EQ(form.PixelsPerInch(), 96) << "the screen's, until it is shown";
  // Showing it finds a monitor of 144, so the client area grows by 144 / 96 = 1.5, from 300 x 200
  // to 450 x 300, while the left stays at 2000.
  form.Show();
  EXPECT_EQ(form.PixelsPerInch(), 144);
  EXPECT_EQ(form.ClientWidth(), 450);
  EXPECT_EQ(form.ClientHeight(), 300);
  EXPECT_EQ(form.Left(), 2000);
  form.Hide();
  // The form is at 144 by now, so the second showing has nothing to scale; another factor of 1.5
  // would make the width 675.
  form.Show();
  EXPECT_EQ(form.ClientWidth(), 450) << "once";
  form.Hide();
  SetMonitorLayouts(saved);
}

}  // namespace
