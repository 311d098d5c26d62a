/*
 * Checks how an action passes its settings and its handler to a control through the link between
 * them, and how both sides let go when the action is freed. The control supplies a link class of
 * its own, which lets the tests see what the link is told. Action and control belong to the
 * fixture's owner component, which frees them after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/vcl/ActnList.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ImgList.h"

namespace {

// A link that notes the image indexes and checked states it is given while linked.
class TNotingLink : public TControlActionLink {
 public:
  // Notes a value only while linked and does not pass it on to the base class, so the control
  // itself is left alone.
  void SetImageIndex(int aValue) override {
    if (IsImageIndexLinked()) images.push_back(aValue);
  }
  std::vector<int> images;
};

class TLinkedControl : public TControl {
 public:
  using TControl::TControl;
  using TControl::ActionChange;
  int executed = 0;
  void Clicked(TObject*) { ++executed; }

 protected:
  // Hands out the maker of the link rather than a link: the control makes one when it is given an
  // action.
  TControlActionLinkClass GetActionLinkClass() const override { return MakeActionLink<TNotingLink>; }
};

class Actions : public testing::Test {
 protected:
  // Declared first, because the two members below are constructed with it as their owner.
  TComponent owner{nullptr};
  TAction* action = new TAction(&owner);
  TLinkedControl* control = new TLinkedControl(&owner);
};

TEST_F(Actions, TheControlTakesTheActionsSettingsAndMakesItsOwnLink) {
  action->SetCaption(u"Open");
  action->SetHint(u"Opens");
  action->SetEnabled(false);
  action->OnExecute = TNotifyEvent(control, &TLinkedControl::Clicked);
  control->SetAction(action);
  // The cast succeeds only if the link came from GetActionLinkClass and is not the default one.
  ASSERT_NE(dynamic_cast<TNotingLink*>(control->ActionLink()), nullptr);
  EXPECT_EQ(control->ActionLink()->Client(), control);
  EXPECT_EQ(control->Caption(), u"Open");
  EXPECT_EQ(control->Hint(), u"Opens");
  EXPECT_FALSE(control->Enabled());
  EXPECT_EQ(action->ClientCount(), 1);
  EXPECT_TRUE(control->OnClick == action->OnExecute);
}

TEST_F(Actions, AChangeReachesTheControlOnlyWhereItStillHasTheActionsValue) {
  action->SetCaption(u"Open");
  control->SetAction(action);
  action->SetCaption(u"Open file");
  EXPECT_EQ(control->Caption(), u"Open file");
  // The caption now differs from the action's "Open file", which unlinks the caption alone: the
  // visible state and image index below still get through.
  control->SetCaption(u"Mine");
  EXPECT_FALSE(control->ActionLink()->IsCaptionLinked());
  action->SetCaption(u"Later");
  EXPECT_EQ(control->Caption(), u"Mine");
  action->SetVisible(false);
  EXPECT_FALSE(control->Visible());
  action->SetImageIndex(3);
  // Only the 3 is there, so assigning the action noted no image index.
  EXPECT_EQ(static_cast<TNotingLink*>(control->ActionLink())->images, std::vector<int>{3});
}

TEST_F(Actions, CheckDefaultsKeepsWhatTheControlHasSet) {
  action->SetCaption(u"Open");
  action->SetHint(u"Opens");
  control->SetCaption(u"Mine");
  control->SetAction(action);
  control->ActionChange(action, true);
  EXPECT_EQ(control->Caption(), u"Open");  // the assignment at run time took all of it
  control->SetCaption(u"Mine");
  control->SetHint(u"");
  // With true, the caption set on the control survives while the hint is taken from the action
  // again.
  control->ActionChange(action, true);
  EXPECT_EQ(control->Caption(), u"Mine");
  EXPECT_EQ(control->Hint(), u"Opens");
  // With false, the action's values replace the control's own, "Mine" included.
  control->ActionChange(action, false);
  EXPECT_EQ(control->Caption(), u"Open");
}

TEST_F(Actions, AClickExecutesTheActionUnlessTheControlHasAHandlerOfItsOwn) {
  int executedByAction = 0;
  struct TCounter {
    int& count;
    void Run(TObject*) { ++count; }
  } counter{executedByAction};
  action->OnExecute = TNotifyEvent(&counter, &TCounter::Run);
  control->SetAction(action);
  control->Click();
  EXPECT_EQ(executedByAction, 1);
  // A handler other than the action's takes over the click: it runs once and the action's count
  // stays at 1.
  control->OnClick = TNotifyEvent(control, &TLinkedControl::Clicked);
  control->Click();
  EXPECT_EQ(executedByAction, 1);
  EXPECT_EQ(control->executed, 1);
}

TEST_F(Actions, AFreedActionLeavesItsClientsAndItsList) {
  TActionList list(nullptr);
  TImageList images(nullptr);
  list.SetImages(&images);
  action->SetActionList(&list);
  control->SetAction(action);
  ASSERT_EQ(list.ActionCount(), 1);
  // Owner, control and list all still refer to the action here, so its destructor has to detach it
  // from each.
  delete action;
  EXPECT_EQ(control->Action(), nullptr);
  EXPECT_EQ(control->ActionLink(), nullptr);
  EXPECT_EQ(list.ActionCount(), 0);
  auto* otherImages = new TImageList(nullptr);
  list.SetImages(otherImages);
  // The list only refers to its images, so it must drop the pointer when they are freed first.
  delete otherImages;
  EXPECT_EQ(list.Images(), nullptr);
}

}  // namespace
