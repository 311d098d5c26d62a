#include "platform/vcl/Forms.h"

#include <algorithm>

#include "platform/rtl/Lists.h"
#include "platform/rtl/ModuleName.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/MessageBox.h"

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

// TCustomForm

TCustomForm::TCustomForm(TComponent* aOwner) : TWinControl(aOwner) {
  if (Screen) {
    Screen->fForms.push_back(this);
    fPixelsPerInch = Screen->PixelsPerInch();
  }
}

TCustomForm::~TCustomForm() {
  if (Screen) std::erase(Screen->fForms, this);
}

TWindowState TCustomForm::WindowState() {
  if (!HandleAllocated()) return fWindowState;
  if (IsIconic(Handle())) return wsMinimized;
  return IsZoomed(Handle()) ? wsMaximized : wsNormal;
}

void TCustomForm::SetWindowState(TWindowState aWindowState) {
  if (aWindowState > wsMaximized) return;
  fWindowState = aWindowState;
  if (!HandleAllocated()) return;
  const int show[] = {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
  ShowWindow(Handle(), show[aWindowState]);
}

// TScreen

TCustomForm* TScreen::Forms(int aIndex) const {
  if (aIndex < 0 || aIndex >= FormCount()) throw EListError::IndexOutOfBounds(aIndex);
  return fForms[aIndex];
}

void TScreen::SetActiveForm(TCustomForm* aForm) {
  if (aForm == fActiveForm) return;
  fActiveForm = aForm;
  OnActiveFormChange(this);
}

void TScreen::SetActiveControl(TWinControl* aControl) {
  if (aControl == fActiveControl) return;
  fActiveControl = aControl;
  OnActiveControlChange(this);
}

void TScreen::ControlDestroyed(const TControl* aControl) {
  if (fActiveForm == aControl) fActiveForm = nullptr;
  if (fActiveControl == aControl) fActiveControl = nullptr;
}

// TApplication

TApplication::~TApplication() { DestroyComponents(); }

String TApplication::ExeName() const { return GetModuleName(nullptr); }

void TApplication::HandleException(TObject* aSender) {
  if (!std::current_exception()) return;
  const auto handle = [&](const Exception& aException) {
    if (OnException) OnException(aSender, aException);
    else ShowException(aException);
  };
  try {
    throw;
  } catch (const Exception& e) {
    handle(e);
  } catch (const std::exception& e) {
    handle(Exception(std::string_view(e.what())));
  } catch (...) {
    handle(Exception("Unknown exception"));
  }
}

void TApplication::ShowException(const Exception& aException) {
  String text = aException.Message();
  if (!text.empty() && text.back() > u'.') text.push_back(u'.');
  MessageBox(text, fTitle, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const String& aText, const String& aCaption, UINT aFlags) {
  return MessageBoxW(fHandle, aText.c_str(), aCaption.c_str(), aFlags);
}

// The unit

namespace uForms {

void Initialization() {
  Screen = new TScreen(nullptr);
  Application = new TApplication(nullptr);
}

void Finalization() {
  delete Application;
  Application = nullptr;
  delete Screen;
  Screen = nullptr;
}

}  // namespace uForms
