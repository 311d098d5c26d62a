// The plug-in base before its host initialises it, and the entry point's steps with plug-ins
// whose Initialize does not succeed.
#include <gtest/gtest.h>

#include "Plugins/Zodadid/uKvPluginBase.h"
#include "Plugins/Zodadid/uKvPluginEntry.h"
#include "platform/rtl/Exception.h"
#include "tests/Plugins/TestDoubles.h"

namespace {

// The first two are results that InitializePlugin turns into a plain Exception. The third throws
// inside Initialize and reaches the caller as an EOleSysError.
enum class TInitializeAnswer { Failed, NotSupported, Raises };

class TTestPlugin : public TKvPluginBase {
 public:
  explicit TTestPlugin(TInitializeAnswer aAnswer) : TKvPluginBase(u"Test", u"Test title", false, 0x0003), fAnswer(aAnswer) {
    ++theLiving;
  }
  ~TTestPlugin() override { --theLiving; }
  // Goes up in the constructor and down in the destructor, so zero means that every test plug-in
  // has been destroyed.
  static inline int theLiving = 0;

  TKvpResult Initialize(const String& aRegRoot, int32_t aLanguageId, IKalvo* aKalvo) override {
    // The base runs first, so the plug-in already holds its reference to the host when it fails.
    // The tests can then check that this reference is given back.
    TKvPluginBase::Initialize(aRegRoot, aLanguageId, aKalvo);
    if (fAnswer == TInitializeAnswer::Raises) throw Exception("Test failure!");
    return fAnswer == TInitializeAnswer::Failed ? prFailed : prNotSupported;
  }

 private:
  TInitializeAnswer fAnswer;
};

TEST(PluginBase, BeforeInitializeRootIsEmptyIdZeroAndNoHost) {
  TComPtr<IKvPlugin> plugin(new TTestPlugin(TInitializeAnswer::Failed));
  BSTR root = nullptr;
  ASSERT_EQ(plugin->GetRegRoot(&root), S_OK);
  EXPECT_EQ(TakeBstr(root), u"");
  // Starts at a value other than the expected 0, so a getter that wrote nothing would be noticed.
  // The 0xAA further down serves the same end.
  int32_t id = -1;
  ASSERT_EQ(plugin->GetLanguageId(&id), S_OK);
  EXPECT_EQ(id, 0);
  IKalvo* kalvo = reinterpret_cast<IKalvo*>(&id);  // overwritten without being released
  ASSERT_EQ(plugin->GetKalvo(&kalvo), S_OK);
  EXPECT_EQ(kalvo, nullptr);
  uint8_t professional = 0xAA;
  ASSERT_EQ(plugin->GetProfessional(&professional), S_OK);
  EXPECT_EQ(professional, 0);
}

// The title stays as constructed, because the base does not tie it to a language.
TEST(PluginBase, SetLanguageIdOnlyStoresTheId) {
  TComPtr<IKvPlugin> plugin(new TTestPlugin(TInitializeAnswer::Failed));
  ASSERT_EQ(plugin->SetLanguageId(0x0407), S_OK);
  int32_t id = 0;
  ASSERT_EQ(plugin->GetLanguageId(&id), S_OK);
  EXPECT_EQ(id, 0x0407);
  BSTR title = nullptr;
  ASSERT_EQ(plugin->GetTitle(&title), S_OK);
  EXPECT_EQ(TakeBstr(title), u"Test title");
}

TEST(PluginEntry, InitializeNotDoneRaisesAndLeavesThePluginInTheVariable) {
  // Both results must end in the same message; the caller cannot tell them apart.
  for (const TInitializeAnswer answer : {TInitializeAnswer::Failed, TInitializeAnswer::NotSupported}) {
    TFakeKalvo kalvo;
    IKvPlugin* variable = nullptr;
    try {
      InitializePlugin(new TTestPlugin(answer), &variable, u"Root", 7, &kalvo);
      ADD_FAILURE() << "no exception";
    } catch (const EOleSysError&) {
      ADD_FAILURE() << "a status exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), u"Failed to initialize the plugin!");
    }
    ASSERT_NE(variable, nullptr);
    EXPECT_EQ(kalvo.Count(), 1u);  // the plug-in's own reference from Initialize
    // The variable holds the last reference. Releasing it destroys the plug-in, which in turn lets
    // go of the host, and both counts drop to 0.
    variable->Release();
    EXPECT_EQ(kalvo.Count(), 0u);
    EXPECT_EQ(TTestPlugin::theLiving, 0);
  }
}

TEST(PluginEntry, InitializeFailingWithAStatusRaisesTheStatusException) {
  TFakeKalvo kalvo;
  IKvPlugin* variable = nullptr;
  try {
    InitializePlugin(new TTestPlugin(TInitializeAnswer::Raises), &variable, u"Root", 7, &kalvo);
    ADD_FAILURE() << "no exception";
  } catch (const EOleSysError& e) {
    // The "Test failure!" exception does not cross the interface as it is: it becomes a status,
    // and that status is raised again on the caller's side.
    EXPECT_EQ(e.ErrorCode(), E_UNEXPECTED);
  }
  // The variable is filled before Initialize is called, so the caller must release the plug-in
  // after this failure too.
  ASSERT_NE(variable, nullptr);
  variable->Release();
  EXPECT_EQ(kalvo.Count(), 0u);
}

TEST(PluginEntry, MissingVariableRaisesAndFreesThePlugin) {
  TFakeKalvo kalvo;
  // With no variable to receive the plug-in, the caller never gets a pointer it could release, so
  // InitializePlugin has to free the object it was given.
  EXPECT_THROW(InitializePlugin(new TTestPlugin(TInitializeAnswer::Failed), nullptr, u"", 0, &kalvo), EOleSysError);
  EXPECT_EQ(TTestPlugin::theLiving, 0);
  EXPECT_EQ(kalvo.Count(), 0u);
}

}  // namespace
