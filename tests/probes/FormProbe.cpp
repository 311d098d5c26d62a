// A program with the pack's controls on a form on the display it is given, for the tests that
// drive a real display: a label, a link label and a picture button whose Cancel closes the form.
// The form is shown modally twice. Each time it is up, the program prints where its parts are on
// the screen ("label X Y W H", "link X Y" a point of the link's text and "button X Y" the button's
// middle) and "ready"; then one line for each link opened ("open LINK"), each press of
// the button ("press FLAGS") and its click ("click FLAGS"), the flags being the letters of the
// button's state (Down, Pressed, Hover, Focus, Active, Enable), and "result N" with what
// ShowModal answered.
#include <cstdio>
#include <string>
#include <vector>

#include "Components/uZkLabel.h"
#include "Components/uZkLinkLabel.h"
#include "Components/uZkUxTheme.h"
#include "platform/rtl/RtlString.h"
#include "platform/vcl/Forms.h"
#include "platform/winapi/user/Shell.h"
#include "platform/winapi/user/Timers.h"
#include "tests/Components/PictureButtonTools.h"

namespace {

// The button's picture in every state.
constexpr TColor kButtonColor = 0x3060C0;

void Say(const std::string& aLine) {
  std::printf("%s\n", aLine.c_str());
  std::fflush(stdout);
}

class TProbeButton : public TStateFlagsButton {
 public:
  using TStateFlagsButton::TStateFlagsButton;

 protected:
  void MouseDown(TMouseButtonKind aButton, TShiftState aShift, int aX, int aY) override {
    TStateFlagsButton::MouseDown(aButton, aShift, aX, aY);
    Say("press " + Flags());
  }
};

class TProbeForm : public TForm {
 public:
  TProbeForm() : TForm(nullptr) {
    SetBounds(40, 30, 320, 160);
    SetCaption(u"Zk form probe");
    fLabel = new TZkLabel(this);
    fLabel->SetParent(this);
    fLabel->SetBounds(10, 10, 200, 20);
    fLabel->Font().SetColor(0x0000FF);
    fLabel->Font().SetSmoothed(false);
    fLabel->SetCaption(u"Plotter Zodadid 352-ZID");
    fLink = new TZkLinkLabel(this);
    fLink->SetParent(this);
    fLink->SetBounds(10, 40, 200, 20);
    fLink->SetLinkType(ltHTML);
    fLink->SetLink(u"example.org");
    fLink->SetCaption(u"example.org");
    fButton = new TProbeButton(this);
    fButton->SetParent(this);
    fButton->SetBounds(220, 80, 80, 40);
    fButton->SetTabStop(true);
    fButton->SetCancel(true);
    fButton->OnNeedPicture = TZkNeedPictureEvent(this, &TProbeForm::NeedPicture);
    fButton->OnClick = TNotifyEvent(this, &TProbeForm::ButtonClicked);
  }

  // Where the parts are, once the form is on the screen.
  void TellPlaces() {
    const POINT label = fLabel->ClientToScreen(POINT{0, 0});
    Say("label " + std::to_string(label.x) + " " + std::to_string(label.y) + " " + std::to_string(fLabel->Width()) +
        " " + std::to_string(fLabel->Height()));
    const POINT link = fLink->ClientToScreen(POINT{6, fLink->Height() / 2});
    Say("link " + std::to_string(link.x) + " " + std::to_string(link.y));
    const POINT button = fButton->ClientToScreen(POINT{fButton->Width() / 2, fButton->Height() / 2});
    Say("button " + std::to_string(button.x) + " " + std::to_string(button.y));
    Say("ready");
  }

 private:
  void NeedPicture(TObject*, TPicture* aPicture, bool, bool, bool, bool, bool, bool) {
    FillPicture(*aPicture, fButton->Width(), fButton->Height(), kButtonColor);
  }
  void ButtonClicked(TObject*) {
    Say("click " + fButton->Flags());
    Close();
  }

  TZkLabel* fLabel;
  TZkLinkLabel* fLink;
  TProbeButton* fButton;
};

TProbeForm* gForm = nullptr;

// Runs once the form is painted: timers come after the paints.
void FormIsUp(HWND, UINT, UINT_PTR aId, DWORD) {
  KillTimer(nullptr, aId);
  gForm->TellPlaces();
}

}  // namespace

int main() {
  uForms::Initialization();
  uZkUxTheme::Initialization();
  SetShellLauncher([](const std::vector<std::string>& aArgv) {
    Say("open " + aArgv.back());
    return true;
  });
  {
    TProbeForm form;
    gForm = &form;
    for (int round = 0; round < 2; ++round) {
      SetTimer(nullptr, 0, 0, &FormIsUp);
      Say("result " + std::to_string(form.ShowModal()));
    }
  }
  uZkUxTheme::Finalization();
  uForms::Finalization();
  return 0;
}
