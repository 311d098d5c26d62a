/*
 * Stores access rights and the user's profile and announces their changes. Both classes follow one
 * pattern: a setter ignores an equal value, stores a new one and then calls Changed, so a listener
 * already reads the new state. No access is decided here; whoever gets the notice has to act on
 * it.
 */
#include "Components/uZkUserRights.h"

#include "Components/uZkWTypes.h"
#include "platform/vcl/Controls.h"

// --- TZkControlRights ---

TZkControlRights::TZkControlRights(TControl* aControl, TZkUserGroups aVisibleRight, TZkUserGroups aEnabledRight)
    : fControl(aControl), fVisibleRight(aVisibleRight), fEnabledRight(aEnabledRight) {}

void TZkControlRights::Changed() {
  if (fControl) fControl->Perform(WM_ZKW_RIGHTSCHANGED, 0, 0);
}

void TZkControlRights::Assign(const TPersistent* aSource) {
  const auto* source = dynamic_cast<const TZkControlRights*>(aSource);
  if (!source) return TPersistent::Assign(aSource);
  // Both sets are stored before the single notice, so the control does not see a half-changed
  // pair. fControl is not copied: the rights stay with their own control.
  fVisibleRight = source->fVisibleRight;
  fEnabledRight = source->fEnabledRight;
  Changed();
}

void TZkControlRights::SetVisibleRight(TZkUserGroups aValue) {
  if (aValue == fVisibleRight) return;
  fVisibleRight = aValue;
  Changed();
}

void TZkControlRights::SetEnabledRight(TZkUserGroups aValue) {
  if (aValue == fEnabledRight) return;
  fEnabledRight = aValue;
  Changed();
}

// --- TZkUserProfile ---

void TZkUserProfile::Assign(const TPersistent* aSource) {
  const auto* source = dynamic_cast<const TZkUserProfile*>(aSource);
  if (!source) return TPersistent::Assign(aSource);
  fGroup = source->fGroup;
  fName = source->fName;
  fLogin = source->fLogin;
  Changed();
}

void TZkUserProfile::SetGroup(TZkUserGroup aValue) {
  if (aValue == fGroup) return;
  fGroup = aValue;
  Changed();
}

void TZkUserProfile::SetName(const String& aValue) {
  if (aValue == fName) return;
  fName = aValue;
  Changed();
}

void TZkUserProfile::SetLogin(const String& aValue) {
  if (aValue == fLogin) return;
  fLogin = aValue;
  Changed();
}
