#pragma once
// The pack's access model: a control's rights (for which user groups it is shown and may be
// enabled) and the current user's profile.
#include <cstdint>

#include "platform/rtl/Classes.h"

class TControl;

enum TZkUserGroup : uint8_t {
  ugAdministrators,
  ugPriviligedUser,
  ugAdvancedUser,
  ugUser,
  ugGuest,
  ugBackupOperator,
  ugDataControler
};

// A set of groups: bit n stands for the group of ordinal n.
using TZkUserGroups = uint8_t;
constexpr TZkUserGroups kZkAllUserGroups = 0x7F;

// A changed set is delivered to the control at once as WM_ZKW_RIGHTSCHANGED.
class TZkControlRights : public TPersistent {
 public:
  // Notifies nobody.
  TZkControlRights(TControl* aControl, TZkUserGroups aVisibleRight, TZkUserGroups aEnabledRight);

  // Takes both sets of another TZkControlRights and notifies the control once, changed or not.
  void Assign(const TPersistent* aSource) override;

  TZkUserGroups VisibleRight() const { return fVisibleRight; }
  void SetVisibleRight(TZkUserGroups aValue);
  TZkUserGroups EnabledRight() const { return fEnabledRight; }
  void SetEnabledRight(TZkUserGroups aValue);

 private:
  void Changed();

  TControl* fControl;
  TZkUserGroups fVisibleRight;
  TZkUserGroups fEnabledRight;
};

// The current user: group, name and login. A change fires OnProfileChange.
class TZkUserProfile : public TPersistent {
 public:
  // Takes group, name and login of another TZkUserProfile and fires once, changed or not.
  void Assign(const TPersistent* aSource) override;

  TZkUserGroup Group() const { return fGroup; }
  void SetGroup(TZkUserGroup aValue);
  const String& Name() const { return fName; }
  void SetName(const String& aValue);
  const String& Login() const { return fLogin; }
  void SetLogin(const String& aValue);

  TNotifyEvent OnProfileChange;

 private:
  void Changed() { OnProfileChange(this); }

  TZkUserGroup fGroup = ugGuest;
  String fName;
  String fLogin;
};
