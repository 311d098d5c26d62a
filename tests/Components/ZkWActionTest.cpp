// The language-aware action: its initial values, and how a new value reaches the clients whose
// links offer IZkWActionLink before the action stores it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Components/uZkWAction.h"
#include "Components/uZkWManager.h"
#include "platform/rtl/RtlString.h"

namespace {

// A link that records each setter call with the value the action held meanwhile.
class TRecordingLink : public TActionLink, public IZkWActionLink {
 public:
  TRecordingLink(std::vector<std::string>& aCalls, std::string aName) : fCalls(aCalls), fName(std::move(aName)) {}

  HRESULT QueryInterface(REFIID aIid, void** aObject) override {
    *aObject = aIid == IZkWActionLink::kIid ? static_cast<IZkWActionLink*>(this) : nullptr;
    return *aObject ? S_OK : E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  bool IsZkWMainLinked() override { return false; }
  bool IsCaptionIdLinked() override { return false; }
  bool IsHintIdLinked() override { return false; }
  bool IsHotNameLinked() override { return false; }
  bool IsHotNameIdLinked() override { return false; }
  void SetZkWMain(TZkWMain* aValue) override { Record("ZkWMain", aValue ? "set" : "nil", Held()->ZkWMain() ? "set" : "nil"); }
  void SetCaptionId(int32_t aValue) override {
    Record("CaptionId", std::to_string(aValue), std::to_string(Held()->CaptionId()));
  }
  void SetHintId(int32_t aValue) override { Record("HintId", std::to_string(aValue), std::to_string(Held()->HintId())); }
  void SetHotName(const String& aValue) override {
    Record("HotName", StringToUtf8(aValue), StringToUtf8(Held()->HotName()));
  }
  void SetHotNameId(int32_t aValue) override {
    Record("HotNameId", std::to_string(aValue), std::to_string(Held()->HotNameId()));
  }

 private:
  TZkWAction* Held() const { return static_cast<TZkWAction*>(Action()); }
  void Record(const std::string& aWhat, const std::string& aValue, const std::string& aHeld) {
    fCalls.push_back(fName + " " + aWhat + " " + aValue + " (held " + aHeld + ")");
  }

  std::vector<std::string>& fCalls;
  std::string fName;
};

class ZkWActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    first.SetAction(&action);
    plain.SetAction(&action);
    second.SetAction(&action);
    action.OnChange = TNotifyEvent(this, &ZkWActionTest::Changed);
  }
  void Changed(TObject*) { calls.push_back("changed"); }

  TZkWAction action{nullptr};
  std::vector<std::string> calls;
  TRecordingLink first{calls, "first"};
  TActionLink plain;
  TRecordingLink second{calls, "second"};
};

TEST(ZkWAction, ANewActionHasNoCaptionsAndNoManager) {
  TZkWAction action(nullptr);
  EXPECT_EQ(action.CaptionId(), -1);
  EXPECT_EQ(action.HintId(), -1);
  EXPECT_EQ(action.HotNameId(), -1);
  EXPECT_EQ(action.HotName(), u"");
  EXPECT_EQ(action.ZkWMain(), nullptr);
}

TEST_F(ZkWActionTest, TheStoredValueCallsNoClientAndFiresNoChange) {
  action.SetCaptionId(-1);
  action.SetHintId(-1);
  action.SetHotNameId(-1);
  action.SetHotName(u"");
  action.SetZkWMain(nullptr);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ZkWActionTest, ANewValueReachesTheLanguageAwareClientsInOrderBeforeItIsStored) {
  action.SetCaptionId(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"first CaptionId 7 (held -1)", "second CaptionId 7 (held -1)", "changed"}));
  EXPECT_EQ(action.CaptionId(), 7);
}

TEST_F(ZkWActionTest, EachSettingGoesToItsOwnSetter) {
  TZkWMain manager(nullptr);
  action.SetHintId(3);
  action.SetHotNameId(4);
  action.SetZkWMain(&manager);
  EXPECT_EQ(calls, (std::vector<std::string>{"first HintId 3 (held -1)", "second HintId 3 (held -1)", "changed",
                                             "first HotNameId 4 (held -1)", "second HotNameId 4 (held -1)", "changed",
                                             "first ZkWMain set (held nil)", "second ZkWMain set (held nil)",
                                             "changed"}));
  action.SetZkWMain(nullptr);
}

TEST_F(ZkWActionTest, AHotNameDifferingInLetterCaseIsAChange) {
  action.SetHotName(u"Save");
  calls.clear();
  action.SetHotName(u"save");
  EXPECT_EQ(calls, (std::vector<std::string>{"first HotName save (held Save)", "second HotName save (held Save)",
                                             "changed"}));
  calls.clear();
  action.SetHotName(u"save");
  EXPECT_TRUE(calls.empty());
}

TEST(ZkWAction, ADestroyedManagerIsForgotten) {
  TZkWAction action(nullptr);
  auto manager = std::make_unique<TZkWMain>(nullptr);
  action.SetZkWMain(manager.get());
  manager.reset();
  EXPECT_EQ(action.ZkWMain(), nullptr);
}

TEST(ZkWAction, ALinkWithoutTheInterfaceIsNotOffered) {
  TActionLink plain;
  EXPECT_EQ(ZkWActionLinkOf(&plain), nullptr);
  EXPECT_EQ(ZkWActionLinkOf(nullptr), nullptr);
}

}  // namespace
