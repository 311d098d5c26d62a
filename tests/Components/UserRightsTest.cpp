// A control's rights and the user's profile: what changes notify, and assigning.
#include <gtest/gtest.h>

#include "Components/uZkUserRights.h"
#include "Components/uZkWTypes.h"
#include "platform/vcl/Controls.h"

namespace {

// Counts the rights messages it receives.
class TRightsCounter : public TControl {
 public:
  // No owner, so the test's own scope destroys the control.
  TRightsCounter() : TControl(nullptr) {}
  int received = 0;

  // The table sits inside the member function because Count is private and can be named only from
  // within the class.
  void Dispatch(TMessage& aMessage) override {
    static constexpr TMessageHandler<TRightsCounter> kHandlers[] = {{WM_ZKW_RIGHTSCHANGED, &TRightsCounter::Count}};
    DispatchWith<TControl>(*this, kHandlers, aMessage);
  }

 private:
  void Count(TMessage&) { ++received; }
};

// Its method has the shape of a TNotifyEvent, so a profile can be bound to it; sender stays null
// until the first call.
class TProfileListener : public TObject {
 public:
  void Changed(TObject* aSender) {
    ++fired;
    sender = aSender;
  }
  int fired = 0;
  TObject* sender = nullptr;
};

// A right is a mask with one bit for each group. Setting the value already held sends nothing, so
// only the two real changes count.
TEST(ControlRights, ChangedSetsNotifyOnce) {
  TRightsCounter control;
  TZkControlRights rights(&control, kZkAllUserGroups, kZkAllUserGroups);
  EXPECT_EQ(control.received, 0);
  rights.SetVisibleRight(kZkAllUserGroups);
  rights.SetEnabledRight(kZkAllUserGroups);
  EXPECT_EQ(control.received, 0);
  rights.SetVisibleRight(1 << ugGuest);
  EXPECT_EQ(control.received, 1);
  rights.SetEnabledRight(1 << ugUser);
  EXPECT_EQ(control.received, 2);
  EXPECT_EQ(rights.VisibleRight(), 1 << ugGuest);
  EXPECT_EQ(rights.EnabledRight(), 1 << ugUser);
}

// Unlike the setters, Assign notifies without comparing. It sends one message for both rights
// together: the second call changes both masks and the count rises only from 1 to 2.
TEST(ControlRights, AssignNotifiesEvenWhenEqual) {
  TRightsCounter control;
  TZkControlRights rights(&control, kZkAllUserGroups, kZkAllUserGroups);
  const TZkControlRights same(nullptr, kZkAllUserGroups, kZkAllUserGroups);
  rights.Assign(&same);
  EXPECT_EQ(control.received, 1);
  const TZkControlRights other(nullptr, 1 << ugAdministrators, 0);
  rights.Assign(&other);
  EXPECT_EQ(control.received, 2);
  EXPECT_EQ(rights.VisibleRight(), 1 << ugAdministrators);
  EXPECT_EQ(rights.EnabledRight(), 0);
}

TEST(UserProfile, StartsAsGuest) {
  const TZkUserProfile profile;
  EXPECT_EQ(profile.Group(), ugGuest);
  EXPECT_EQ(profile.Name(), u"");
  EXPECT_EQ(profile.Login(), u"");
  EXPECT_FALSE(profile.OnProfileChange);
}

// The first three calls write the starting values and stay silent. Of the five after them the
// repeated "anna" is silent too, while "Anna" to "anna" counts as a change, because case matters;
// that leaves 4.
TEST(UserProfile, ChangesFire) {
  TZkUserProfile profile;
  TProfileListener listener;
  profile.OnProfileChange = TNotifyEvent(&listener, &TProfileListener::Changed);
  profile.SetGroup(ugGuest);
  profile.SetName(u"");
  profile.SetLogin(u"");
  EXPECT_EQ(listener.fired, 0);
  profile.SetGroup(ugAdministrators);
  profile.SetName(u"Anna");
  profile.SetName(u"anna");
  profile.SetName(u"anna");
  profile.SetLogin(u"anna.k");
  EXPECT_EQ(listener.fired, 4);
  EXPECT_EQ(listener.sender, &profile);
}

// The name is set before the listener is attached, so the count starts at 0. Assigning from itself
// must keep the values and still fire.
TEST(UserProfile, AssignFiresOnceEvenFromItself) {
  TZkUserProfile profile;
  profile.SetName(u"Anna");
  TProfileListener listener;
  profile.OnProfileChange = TNotifyEvent(&listener, &TProfileListener::Changed);
  profile.Assign(&profile);
  EXPECT_EQ(listener.fired, 1);
  EXPECT_EQ(profile.Name(), u"Anna");

  TZkUserProfile other;
  other.SetGroup(ugBackupOperator);
  other.SetLogin(u"backup");
  // Group, name and login all change here, yet the event fires once. The profile's own handler
  // receives it, although the source has none.
  profile.Assign(&other);
  EXPECT_EQ(listener.fired, 2);
  EXPECT_EQ(profile.Group(), ugBackupOperator);
  EXPECT_EQ(profile.Name(), u"");
  EXPECT_EQ(profile.Login(), u"backup");
}

// Each side is given values unlike its defaults, so a partial copy before the exception would
// show, as would a notification sent too early.
TEST(AccessModel, AssigningAnotherKindFailsAndChangesNothing) {
  TRightsCounter control;
  TZkControlRights rights(&control, kZkAllUserGroups, 1);
  TZkUserProfile profile;
  profile.SetName(u"Anna");
  TProfileListener listener;
  profile.OnProfileChange = TNotifyEvent(&listener, &TProfileListener::Changed);

  EXPECT_THROW(rights.Assign(&profile), EConvertError);
  EXPECT_THROW(profile.Assign(&rights), EConvertError);
  EXPECT_EQ(control.received, 0);
  EXPECT_EQ(rights.EnabledRight(), 1);
  EXPECT_EQ(listener.fired, 0);
  EXPECT_EQ(profile.Name(), u"Anna");
}

}  // namespace
