#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/Classes.h"
#include "platform/rtl/Lists.h"

namespace {

std::vector<std::string> gLog;

// Records its life and its notifications in gLog; it is named after its tag.
class TProbe : public TComponent {
 public:
  TProbe(TComponent* aOwner, const char* aTag) : TComponent(aOwner), fTag(aTag) { SetName(Utf8ToString(aTag)); }
  ~TProbe() override {
    gLog.push_back("free " + fTag + ((ComponentState() & csDestroying) ? " destroying" : ""));
  }
  void Loaded() override {
    gLog.push_back("loaded " + fTag + ((ComponentState() & csLoading) ? " loading" : ""));
    TComponent::Loaded();
  }

 protected:
  void Notification(TComponent* aComponent, TOperation aOperation) override {
    TComponent::Notification(aComponent, aOperation);
    gLog.push_back(fTag + (aOperation == TOperation::opInsert ? " heard +" : " heard -") +
                   StringToUtf8(aComponent->Name()));
  }

 private:
  std::string fTag;
};

TEST(Component, OwnerFreesWhatItOwnsLastFirst) {
  auto* root = new TComponent(nullptr);
  auto* a = new TProbe(root, "a");
  new TProbe(root, "b");
  new TProbe(a, "a1");
  ASSERT_EQ(root->ComponentCount(), 2);
  EXPECT_EQ(root->Components(0), a);
  EXPECT_EQ(a->Owner(), root);
  gLog.clear();
  delete root;
  // Each removal is told down the whole tree, the removed component included.
  EXPECT_EQ(gLog, (std::vector<std::string>{"b heard -b", "a1 heard -b", "a heard -b", "free b destroying",
                                            "a1 heard -a", "a heard -a", "free a destroying", "a1 heard -a1",
                                            "free a1 destroying"}));
}

TEST(Component, NotificationsReachEveryOwnedComponent) {
  TProbe root(nullptr, "root");
  TProbe other(nullptr, "other");
  auto* a = new TProbe(&root, "a");
  auto* b = new TProbe(&root, "b");
  gLog.clear();
  other.InsertComponent(a);  // moves from its owner to another
  EXPECT_EQ(a->Owner(), &other);
  EXPECT_EQ(gLog, (std::vector<std::string>{"b heard -a", "a heard -a", "root heard -a", "a heard +a", "other heard +a"}));
  gLog.clear();
  root.InsertComponent(a);
  delete a;  // leaves its owner
  EXPECT_EQ(root.ComponentCount(), 1);
  EXPECT_EQ(root.Components(0), b);
  EXPECT_EQ(gLog, (std::vector<std::string>{"a heard -a", "other heard -a", "a heard +a", "b heard +a",
                                            "root heard +a", "free a", "b heard -a", "root heard -a"}));
  EXPECT_THROW(root.Components(1), EListError);
  EXPECT_THROW(root.Components(-1), EListError);
}

TEST(Component, NamesAreIdentifiersUniqueWithinTheOwner) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  a->SetName(u"ZkWM");
  EXPECT_EQ(owner.FindComponent(u"zkwm"), a);
  EXPECT_EQ(owner.FindComponent(u""), nullptr);
  const struct {
    const char16_t* name;
    const char* message;
  } refused[] = {
      {u"ZKWM", "A component named ZKWM already exists"},
      {u"1st", "'1st' is not a valid component name"},
      {u"a b", "'a b' is not a valid component name"},
  };
  for (const auto& r : refused) {
    try {
      b->SetName(r.name);
      ADD_FAILURE() << r.message;
    } catch (const EComponentError& e) {
      EXPECT_STREQ(e.what(), r.message);
    }
  }
  EXPECT_EQ(b->Name(), u"");
  TComponent elsewhere(nullptr);
  auto* twin = new TComponent(&elsewhere);
  twin->SetName(u"zkwm");
  EXPECT_THROW(owner.InsertComponent(twin), EComponentError);
  EXPECT_EQ(twin->Owner(), &elsewhere);  // refused before it left its owner
  a->SetName(u"ZKWM");  // its own name in other letters
  b->SetName(u"_b2");
  EXPECT_EQ(owner.FindComponent(u"_B2"), b);
}

TEST(Component, DesigningIsInheritedByWhatItGains) {
  TComponent owner(nullptr);
  auto* before = new TComponent(&owner);
  owner.SetDesigning(true);
  auto* after = new TComponent(&owner);
  EXPECT_TRUE(before->ComponentState() & csDesigning);
  EXPECT_TRUE(after->ComponentState() & csDesigning);
  owner.SetDesigning(false);
  EXPECT_FALSE(after->ComponentState() & csDesigning);
}

class TSettings : public TPersistent {
 public:
  int value = 0;

 protected:
  void AssignTo(TPersistent* aDest) const override {
    if (auto* settings = dynamic_cast<TSettings*>(aDest)) settings->value = value;
    else TPersistent::AssignTo(aDest);
  }
};
class TOther : public TPersistent {};

TEST(Persistent, AssignsWhatItKnowsAndNamesBothClassesOtherwise) {
  TSettings from, to;
  from.value = 7;
  to.Assign(&from);
  EXPECT_EQ(to.value, 7);
  TOther other;
  const struct {
    TPersistent* dest;
    const TPersistent* source;
    const char* message;
  } cases[] = {
      {&other, &from, "Cannot assign a TSettings to a TOther"},
      {&to, &other, "Cannot assign a TOther to a TSettings"},
      {&to, nullptr, "Cannot assign a nil to a TSettings"},
  };
  for (const auto& c : cases) {
    try {
      c.dest->Assign(c.source);
      ADD_FAILURE() << c.message;
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

class TAnswering : public TComponent {
 public:
  static constexpr UINT kAsk = 0x508;
  static constexpr UINT kOther = 0x509;
  explicit TAnswering(TComponent* aOwner) : TComponent(aOwner) {}
  int defaults = 0;

  void Dispatch(TMessage& aMessage) override {
    static constexpr TMessageHandler<TAnswering> kHandlers[] = {{kAsk, &TAnswering::Ask}};
    DispatchWith<TComponent>(*this, kHandlers, aMessage);
  }

  void DefaultHandler(TMessage& aMessage) override {
    ++defaults;
    TComponent::DefaultHandler(aMessage);
  }

 private:
  void Ask(TMessage& aMessage) { aMessage.Result = aMessage.WParam + 1; }
};

class TAnsweringMore : public TAnswering {
 public:
  explicit TAnsweringMore(TComponent* aOwner) : TAnswering(aOwner) {}

  void Dispatch(TMessage& aMessage) override {
    static constexpr TMessageHandler<TAnsweringMore> kHandlers[] = {{kAsk, &TAnsweringMore::AskMore}};
    DispatchWith<TAnswering>(*this, kHandlers, aMessage);
  }

 private:
  void AskMore(TMessage& aMessage) { aMessage.Result = 100; }
};

TEST(Component, DispatchFindsTheHandlerOfTheMessage) {
  TAnswering plain(nullptr);
  TMessage ask{TAnswering::kAsk, 41, 0, 0};
  plain.Dispatch(ask);
  EXPECT_EQ(ask.Result, 42);
  TMessage other{TAnswering::kOther, 1, 2, 0};
  plain.Dispatch(other);
  EXPECT_EQ(other.Result, 0);
  EXPECT_EQ(plain.defaults, 1);

  TAnsweringMore derived(nullptr);
  TMessage again{TAnswering::kAsk, 41, 0, 0};
  derived.Dispatch(again);
  EXPECT_EQ(again.Result, 100);
  EXPECT_EQ(derived.defaults, 0);
}

class TModule : public TDataModule {
 public:
  TModule(TComponent* aOwner, bool aFail) : TDataModule(aOwner) {
    ReadComponents([&] {
      first = new TProbe(this, "first");
      gLog.push_back((first->ComponentState() & csLoading) ? "first loading" : "first not loading");
      new TComponent(first);  // owned by a component, not by the module
      second = new TProbe(this, "second");
      if (aFail) throw Exception("broken description");
    });
  }
  void Loaded() override {
    gLog.push_back((ComponentState() & csLoading) ? "loaded module loading" : "loaded module");
    TDataModule::Loaded();
  }
  TProbe* first = nullptr;
  TProbe* second = nullptr;
};

TEST(DataModule, ComponentsLoadWhileCreatedThenAllAreLoaded) {
  gLog.clear();
  TComponent owner(nullptr);
  auto* module = new TModule(&owner, false);
  EXPECT_EQ(gLog, (std::vector<std::string>{"first loading", "first heard +", "first heard +", "loaded module loading",
                                            "loaded first loading", "loaded second loading"}));
  EXPECT_EQ(module->ComponentState() & csLoading, 0);
  EXPECT_EQ(module->first->ComponentState() & csLoading, 0);
  EXPECT_EQ(module->first->Components(0)->ComponentState() & csLoading, 0);
  EXPECT_EQ(owner.Components(0), module);
}

TEST(DataModule, FailedDescriptionFreesWhatItMade) {
  gLog.clear();
  EXPECT_THROW(TModule(nullptr, true), Exception);
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "free first destroying"), 1);
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "free second destroying"), 1);
}

// Its first component frees the second when it is loaded.
class TSelfTrimmingModule : public TDataModule {
 public:
  TSelfTrimmingModule() : TDataModule(nullptr) {
    ReadComponents([&] {
      new TTrimmer(this, "first", second);
      second = new TProbe(this, "second");
      new TProbe(this, "third");
    });
  }

 private:
  class TTrimmer : public TProbe {
   public:
    TTrimmer(TComponent* aOwner, const char* aTag, TProbe*& aVictim) : TProbe(aOwner, aTag), fVictim(aVictim) {}
    void Loaded() override {
      TProbe::Loaded();
      delete fVictim;
    }

   private:
    TProbe*& fVictim;
  };
  TProbe* second = nullptr;
};

TEST(DataModule, AComponentFreedWhileOthersLoadIsNotLoaded) {
  gLog.clear();
  TSelfTrimmingModule module;
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "loaded second loading"), 0);
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "loaded third loading"), 1);
  EXPECT_EQ(module.ComponentCount(), 2);
}

// Refuses every component it is given.
class TRefusingOwner : public TComponent {
 public:
  TRefusingOwner() : TComponent(nullptr) {}

 protected:
  void Notification(TComponent* aComponent, TOperation aOperation) override {
    TComponent::Notification(aComponent, aOperation);
    if (aOperation == TOperation::opInsert) throw Exception("not here");
  }
};

TEST(Component, AComponentThatItsOwnerRefusesIsNotKept) {
  auto* owner = new TRefusingOwner();
  EXPECT_THROW(new TProbe(owner, "refused"), Exception);
  EXPECT_EQ(owner->ComponentCount(), 0);
  delete owner;
}

class THandlers {
 public:
  void One(TObject*) { ++ones; }
  void Two(TObject*) { ++twos; }
  int ones = 0, twos = 0;
};

class TMoreHandlers : public TObject, public THandlers {};

TEST(Events, EqualWhenTheyNameTheSameMethodOfTheSameObject) {
  THandlers x, y;
  TMoreHandlers more;
  const TNotifyEvent inherited(&more, &THandlers::Two);
  EXPECT_EQ(inherited, TNotifyEvent(static_cast<THandlers*>(&more), &THandlers::Two));
  inherited(nullptr);
  EXPECT_EQ(more.twos, 1);

  const TNotifyEvent xOne(&x, &THandlers::One);
  EXPECT_EQ(xOne, TNotifyEvent(&x, &THandlers::One));
  EXPECT_FALSE(xOne == TNotifyEvent(&x, &THandlers::Two));
  EXPECT_FALSE(xOne == TNotifyEvent(&y, &THandlers::One));
  EXPECT_FALSE(xOne == TNotifyEvent());
  EXPECT_EQ(xOne.Object(), &x);
  xOne(nullptr);
  TNotifyEvent()(nullptr);  // unset: nothing happens
  EXPECT_EQ(x.ones, 1);
  EXPECT_FALSE(TNotifyEvent());
  EXPECT_TRUE(xOne);
}

TEST(Events, SameMethodComparesTheOperationAlone) {
  THandlers x, y;
  const TNotifyEvent xOne(&x, &THandlers::One);
  EXPECT_TRUE(xOne.SameMethod(TNotifyEvent(&y, &THandlers::One)));
  EXPECT_FALSE(xOne.SameMethod(TNotifyEvent(&x, &THandlers::Two)));
  EXPECT_FALSE(xOne.SameMethod(TNotifyEvent()));
  EXPECT_TRUE(TNotifyEvent().SameMethod(TNotifyEvent()));
}

}  // namespace
