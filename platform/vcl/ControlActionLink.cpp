/*
 * Passes an action's changes on to one control, property by property. Each test asks TActionLink
 * first, then needs a client, and last compares the control's value with the action's. Each setter
 * runs its test first, so a value that the control was given on its own is left alone.
 */
#include "platform/vcl/ControlActionLink.h"

bool TControlActionLink::IsCaptionLinked() const {
  return TActionLink::IsCaptionLinked() && fClient && fClient->Caption() == CustomAction()->Caption();
}

bool TControlActionLink::IsEnabledLinked() const {
  return TActionLink::IsEnabledLinked() && fClient && fClient->Enabled() == CustomAction()->Enabled();
}

bool TControlActionLink::IsHintLinked() const {
  return TActionLink::IsHintLinked() && fClient && fClient->Hint() == CustomAction()->Hint();
}

bool TControlActionLink::IsVisibleLinked() const {
  return TActionLink::IsVisibleLinked() && fClient && fClient->Visible() == CustomAction()->Visible();
}

bool TControlActionLink::IsOnExecuteLinked() const {
  return TActionLink::IsOnExecuteLinked() && fClient && fClient->OnClick == CustomAction()->OnExecute;
}

void TControlActionLink::SetCaption(String aValue) {
  // Has to run while the action still holds its old caption; otherwise the two differ and nothing
  // is set.
  if (IsCaptionLinked()) fClient->SetCaption(aValue);
}

void TControlActionLink::SetEnabled(bool aValue) {
  if (IsEnabledLinked()) fClient->SetEnabled(aValue);
}

void TControlActionLink::SetHint(String aValue) {
  if (IsHintLinked()) fClient->SetHint(aValue);
}

void TControlActionLink::SetVisible(bool aValue) {
  if (IsVisibleLinked()) fClient->SetVisible(aValue);
}
