/*
 * Tracks the active form, the active control and the cursor. It holds plain pointers, so
 * ControlDestroyed must hear of a dying control.
 */
#include "platform/vcl/Screen.h"

#include "platform/rtl/Lists.h"
#include "platform/vcl/CustomForm.h"

constinit TScreen* Screen = nullptr;

TCustomForm* TScreen::Forms(int aIndex) const {
  if (aIndex < 0 || aIndex >= FormCount()) throw EListError::IndexOutOfBounds(aIndex);
  return fForms[aIndex];
}

void TScreen::SetActiveForm(TCustomForm* aForm) {
  if (aForm == fActiveForm) return;
  // Set before the event, so that a handler already reads the new form.
  fActiveForm = aForm;
  OnActiveFormChange(this);
}

void TScreen::SetActiveControl(TWinControl* aControl) {
  if (aControl == fActiveControl) return;
  fActiveControl = aControl;
  OnActiveControlChange(this);
}

void TScreen::SetCursor(TCursor aCursor) {
  fCursor = aCursor;
  ::SetCursor(CursorHandle(aCursor));
}

void TScreen::ControlDestroyed(const TControl* aControl) {
  // Cleared directly, without raising the change events.
  if (fActiveForm == aControl) fActiveForm = nullptr;
  if (fActiveControl == aControl) fActiveControl = nullptr;
}
