#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace {

using TLog = std::vector<std::string>;

// Notes whether it was loading when a setting was written, its Loaded, and the components of
// other owners that it was told went.
class TNoting : public TComponent {
 public:
  TNoting(TComponent* aOwner, const char* aName, TLog& aLog) : TComponent(aOwner), fLog(aLog) {
    SetName(Utf8ToString(aName));
  }
  void SetSetting(int) { fLog.push_back(StringToUtf8(Name()) + ((ComponentState() & csLoading) ? " set loading" : " set")); }
  void Loaded() override {
    TComponent::Loaded();
    fLog.push_back(StringToUtf8(Name()) + " loaded");
  }
  TComponent* watched = nullptr;

 protected:
  void Notification(TComponent* aComponent, TOperation aOperation) override {
    TComponent::Notification(aComponent, aOperation);
    if (aOperation == TOperation::opRemove && aComponent == watched) {
      fLog.push_back(StringToUtf8(Name()) + " lost " + StringToUtf8(aComponent->Name()));
      watched = nullptr;
    }
  }

 private:
  TLog& fLog;
};

class TData : public TDataModule {
 public:
  TData(TComponent* aOwner, TLog& aLog) : TDataModule(aOwner) {
    SetName(u"dmData");
    ReadComponents([&] { new TNoting(this, "Source", aLog); });
  }
};

// A form read from its description: two components, one of them linked to a component of a data
// module found by the module's and its own name.
class TReadForm : public TForm {
 public:
  TReadForm(TComponent* aOwner, TLog& aLog) : TForm(aOwner) {
    ReadComponents([&] {
      SetName(u"fRead");
      first = new TNoting(this, "First", aLog);
      first->SetSetting(1);
      second = new TNoting(this, "Second", aLog);
      second->watched = FindComponentPath(u"dmData.Source");
      if (second->watched) second->watched->FreeNotification(second);
      label = new TLabel(this);
      label->SetParent(this);
      label->SetCaption(u"Label");
      EXPECT_NE(label->ComponentState() & csLoading, 0);
    });
  }
  TNoting* first = nullptr;
  TNoting* second = nullptr;
  TLabel* label = nullptr;
};

TEST(Loading, SettingsAreWrittenWhileLoadingAndLoadedFollowsInCreationOrder) {
  TLog log;
  auto* data = new TData(Application, log);
  auto form = std::make_unique<TReadForm>(Application, log);
  EXPECT_EQ(log, (TLog{"Source loaded", "First set loading", "First loaded", "Second loaded"}));
  EXPECT_EQ(form->ComponentState() & csLoading, 0);
  EXPECT_EQ(form->label->ComponentState() & csLoading, 0);
  EXPECT_EQ(FindGlobalComponent(u"fRead"), form.get());
  EXPECT_EQ(FindComponentPath(u"dmData.source"), data->FindComponent(u"Source"));
  EXPECT_EQ(FindComponentPath(u"dmData.Missing"), nullptr);
  EXPECT_EQ(FindComponentPath(u"dmNone.Source"), nullptr);

  log.clear();
  delete data;  // another owner's component goes: the form's component is told
  EXPECT_EQ(log, (TLog{"Second lost Source"}));
  EXPECT_EQ(form->second->watched, nullptr);
}

TEST(FreeNotification, GoesBothWaysAndEndsWithEitherSide) {
  TLog log;
  TComponent ownerA(nullptr);
  TComponent ownerB(nullptr);
  auto* a = new TNoting(&ownerA, "A", log);
  auto* b = new TNoting(&ownerB, "B", log);
  a->watched = b;
  b->watched = a;
  a->FreeNotification(b);
  a->FreeNotification(b);  // once is enough
  delete b;
  EXPECT_EQ(log, (TLog{"A lost B"}));
  auto* c = new TNoting(&ownerB, "C", log);
  a->watched = c;
  c->FreeNotification(a);
  c->RemoveFreeNotification(a);
  delete c;
  EXPECT_EQ(log, (TLog{"A lost B"}));
}

}  // namespace
