// The plug-in main class through a copy of the built module that has a language data file of
// the test's own beside it: language selection, title, plotter information, extensions.
#include <signal.h>

#include <exception>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "Components/uMadExceptZkW.h"
#include "Plugins/Zodadid/uKvPlotterInfo.h"
#include "Plugins/Zodadid/uPluginMain.h"
#include "Plugins/Zodadid/udmKvBotMain.h"
#include "platform/madexcept/NVAssistant.h"
#include "platform/rtl/BoolStrs.h"
#include "platform/vcl/Forms.h"
#include "tests/Components/LangFileBuilder.h"
#include "tests/Plugins/LoadedModule.h"
#include "tests/Plugins/PlotterInfoStreamBytes.h"
#include "tests/Plugins/PlotSolutionDouble.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/UserLocaleScope.h"

namespace {

constexpr int32_t kPolish = 0x0415;
constexpr int32_t kEnglish = 0x0409;
constexpr int32_t kGerman = 0x0407;
constexpr int32_t kJapanese = 0x0411;  // not in the file

// Polish is the file's default; caption 22 is the title, 425 and 426 the Boolean words.
std::string ModuleLanguages(const std::u16string& aTitleSuffix = u"") {
  return LangFileBytes({{u"Polski", kPolish, true}, {u"English", kEnglish}, {u"Deutsch", kGerman}},
                       {{22, "sTitle", {u"Stół" + aTitleSuffix, u"Table" + aTitleSuffix, u"Tisch" + aTitleSuffix}},
                        {425, "sTrue", {u"Prawda", u"True", u"Wahr"}},
                        {426, "sFalse", {u"Fałsz", u"False", u"Falsch"}}});
}

struct TExtension {
  uint32_t kind;
  String extension;
  String description;
};

// Records the call before returning answer, so a call that is made to fail is still counted in
// added.
class TFakeCallback : public TCounted<IKvEnumExtensionsCallback> {
 public:
  HRESULT AddExtension(uint32_t aKind, BSTR aExtension, BSTR aDescription) override {
    added.push_back({aKind, BstrToString(aExtension), BstrToString(aDescription)});
    return answer;
  }
  std::vector<TExtension> added;
  HRESULT answer = S_OK;
};

class PluginMainTest : public TLoadedModuleTest {
 protected:
  static void SetUpTestSuite() {
    // The handlers are noted before the module is loaded, because loading alone could already
    // install something. Taken later, they would hide the change the test looks for.
    theCrashHandlers = CrashHandlers();
    theTerminate = std::get_terminate();
    theFolder = new TTestFolder();
    // The module looks for its language data beside itself, so a copy in the test's own folder
    // reads the file that SetUp writes there and not the built one.
    const std::filesystem::path copy = theFolder->Path() / "Zodadid352ZID.so";
    std::filesystem::copy_file(ZK_BIN_DIR "/Zodadid352ZID.so", copy);
    Open(copy.c_str());
  }
  static void TearDownTestSuite() {
    // The base tears down first, and only then does the folder with the module's copy go.
    TLoadedModuleTest::TearDownTestSuite();
    delete theFolder;
  }

  // Written anew before each test, because some tests replace the file or delete it and the module
  // stays loaded across them.
  void SetUp() override { theFolder->Put("Zodadid352ZID.zld", ModuleLanguages()); }
  void TearDown() override {
    // Some tests have already called Finalize, so this can be the second call on the same plug-in.
    // It must answer S_OK then as well.
    if (plugin) Finalize();
  }

  TKvpResult Finalize() {
    // Starts as a failure, so a Finalize that left the result untouched could not look like
    // prDone.
    TKvpResult result = prFailed;
    EXPECT_EQ(plugin->Finalize(&result), S_OK);
    return result;
  }
  String Title() {
    BSTR text = nullptr;
    EXPECT_EQ(plugin->GetTitle(&text), S_OK);
    return TakeBstr(text);
  }
  // After Finalize the plug-in still answers S_OK but hands out no object, so a caller that goes
  // on to use the result has to test the pointer first.
  TComPtr<IKvPlotterInfo> PlotterInfo() {
    TComPtr<IKvPlotterInfo> info;
    EXPECT_EQ(plugin->GetPlotterInfo(info.Out()), S_OK);
    return info;
  }
  HRESULT Enum(uint32_t aKind, TFakeCallback* aCallback, TKvpResult& aResult) {
    return plugin->EnumExtensions(aKind, aCallback, &aResult);
  }

  // What the process does on a crash signal, signal by signal.
  static std::vector<uintptr_t> CrashHandlers() {
    std::vector<uintptr_t> handlers;
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
      struct sigaction action {};
      // With no new action given, sigaction only reports the current one and changes nothing.
      sigaction(signal, nullptr, &action);
      // Kept as a number so that two lists can be compared and printed by EXPECT_EQ.
      handlers.push_back(reinterpret_cast<uintptr_t>(action.sa_handler));
    }
    return handlers;
  }

  static inline TTestFolder* theFolder = nullptr;
  static inline std::vector<uintptr_t> theCrashHandlers;
  static inline std::terminate_handler theTerminate = nullptr;
};

// Value is deduced from the getter, so the expected constant is compared with the getter's real
// type.
template <class Value>
Value Get(IKvPlotterInfo* aInfo, HRESULT (IKvPlotterInfo::*aGetter)(Value*)) {
  Value value{};
  EXPECT_EQ((aInfo->*aGetter)(&value), S_OK);
  return value;
}

TEST_F(PluginMainTest, ThePluginsPlotterInformationInItsStreamForm) {
  StartPlugin(kPolish);
  TMemoryStream stream;
  TKvPlotterInfo::SaveToStream(&stream, PlotterInfo().get());
  std::string expected = kNewPlotterInfoBytes;
  // The material kinds are the one byte after the four of the plotter type. The default 0x06
  // becomes 0x04, the set that holds mk2D alone.
  expected[4] = '\x04';
  // AxisY follows the four bytes of AxisX: 4 + 1 + 4 = 9. Its default 3 becomes 1, adNorth. The
  // remaining bytes must equal those of a new object.
  expected.replace(9, 4, std::string("\x01\0\0\0", 4));
  EXPECT_EQ(StreamBytes(stream), expected);
}

TEST_F(PluginMainTest, InitializeDescribesTheCuttingTable) {
  StartPlugin(kPolish);
  const TComPtr<IKvPlotterInfo> info = PlotterInfo();
  ASSERT_TRUE(info);
  IKvPlotterInfo* i = info.get();
  EXPECT_EQ(Get(i, &IKvPlotterInfo::GetMaterialKinds), SetOf<TMaterialKinds>(mk2D));
  EXPECT_EQ(Get(i, &IKvPlotterInfo::GetCanCrossCuts), 0);
  EXPECT_EQ(Get(i, &IKvPlotterInfo::GetTwoDimensionMoves), 1);
  EXPECT_EQ(Get(i, &IKvPlotterInfo::GetAxisX), adEast);
  EXPECT_EQ(Get(i, &IKvPlotterInfo::GetAxisY), adNorth);
  EXPECT_EQ(Get(i, &IKvPlotterInfo::GetDefaultRotation), 0);
  EXPECT_EQ(Get(i, &IKvPlotterInfo::GetDefaultMirror), 0);
  // The rest keeps the defaults.
  EXPECT_EQ(Get(i, &IKvPlotterInfo::GetPlotterType), ptUnknown);
  EXPECT_EQ(Get(i, &IKvPlotterInfo::GetSizeX), 133u);
  EXPECT_EQ(Get(i, &IKvPlotterInfo::GetSizeY), 100u);
  EXPECT_EQ(Get(i, &IKvPlotterInfo::GetFullCutsOnly), 1);
  EXPECT_EQ(Get(i, &IKvPlotterInfo::GetMarginWest), 5u);
  EXPECT_EQ(Get(i, &IKvPlotterInfo::GetBridgeSize), 10u);
  EXPECT_EQ(Get(i, &IKvPlotterInfo::GetHeadKnifeSpace), 5u);
  EXPECT_EQ(Get(i, &IKvPlotterInfo::GetPrefferedDirection), mdAlongX);
}

TEST_F(PluginMainTest, TheModuleInstallsNoCrashHandler) {
  StartPlugin(kPolish);
  // Compared with the values noted before loading, after both loading and Initialize have run.
  EXPECT_EQ(CrashHandlers(), theCrashHandlers);
  EXPECT_EQ(std::get_terminate(), theTerminate);
}

TEST_F(PluginMainTest, TheTitleFollowsTheLanguageAndTheNameStays) {
  const struct {
    int32_t languageId;
    // Japanese is missing from the file, so the title falls back to Polish, the file's default.
    // The id that was asked for is still the one reported.
    String title;
  } cases[] = {{kEnglish, u"Table"}, {kGerman, u"Tisch"}, {kJapanese, u"Stół"}, {kPolish, u"Stół"}};
  StartPlugin(kEnglish);
  for (const auto& c : cases) {
    ASSERT_EQ(plugin->SetLanguageId(c.languageId), S_OK);
    EXPECT_EQ(Title(), c.title) << c.languageId;
    int32_t id = 0;
    ASSERT_EQ(plugin->GetLanguageId(&id), S_OK);
    EXPECT_EQ(id, c.languageId);
  }
  BSTR name = nullptr;
  ASSERT_EQ(plugin->GetName(&name), S_OK);
  // The name stays the same after all the language changes, unlike the title.
  EXPECT_EQ(TakeBstr(name), u"Zodadid 352-ZID");
}

TEST_F(PluginMainTest, ALanguageTheFileLacksSelectsItsDefaultAtInitialize) {
  // The fallback has to work on the first selection too, when no earlier language is there to
  // keep.
  StartPlugin(kJapanese);
  EXPECT_EQ(Title(), u"Stół");
}

TEST_F(PluginMainTest, ExtensionsAreReportedForKindTwoOnly) {
  StartPlugin(kGerman);
  TFakeCallback callback;
  TKvpResult result = prFailed;
  // A kind without extensions is not an error: the result is prDone and the callback is not
  // called.
  ASSERT_EQ(Enum(1, &callback, result), S_OK);
  EXPECT_EQ(result, prDone);
  EXPECT_TRUE(callback.added.empty());
  result = prFailed;
  // 0x302 has the low byte 0x02, so it counts as kind 2. The callback is given 2 and not the wider
  // number.
  ASSERT_EQ(Enum(0x302, &callback, result), S_OK);  // the low byte counts
  EXPECT_EQ(result, prDone);
  ASSERT_EQ(callback.added.size(), 1u);
  EXPECT_EQ(callback.added[0].kind, 2u);
  EXPECT_EQ(callback.added[0].extension, u".opt");
  // The description is the title in the current language, here German.
  EXPECT_EQ(callback.added[0].description, u"Tisch");
  EXPECT_EQ(callback.Count(), 0u);
}

TEST_F(PluginMainTest, AFailingCallbackFailsTheEnumeration) {
  StartPlugin(kGerman);
  TFakeCallback callback;
  callback.answer = E_FAIL;
  TKvpResult result = prFailed;
  // The callback's own E_FAIL is not passed on; the caller sees E_UNEXPECTED. A null callback
  // gives the same status.
  EXPECT_EQ(Enum(2, &callback, result), E_UNEXPECTED);
  EXPECT_EQ(callback.added.size(), 1u);
  EXPECT_EQ(Enum(2, nullptr, result), E_UNEXPECTED);
}

TEST_F(PluginMainTest, TheConfigurationIsNobodysBusiness) {
  StartPlugin(kPolish);
  TKvpResult result = prFailed;
  ASSERT_EQ(plugin->LoadConfig(0, 0, &result), S_OK);
  EXPECT_EQ(result, prDone);
  result = prFailed;
  // Neither 0 above nor all ones here stops the calls from answering prDone, since there is no
  // configuration to load or save.
  ASSERT_EQ(plugin->SaveConfig(~uintptr_t{0}, &result), S_OK);
  EXPECT_EQ(result, prDone);
}

TEST_F(PluginMainTest, FinalizeTakesThePlotterInformationAndTheDataModuleAway) {
  StartPlugin(kPolish);
  EXPECT_EQ(Finalize(), prDone);
  EXPECT_FALSE(PlotterInfo());
  // Set to a real pointer first, so the null below must come from the getter.
  IKalvo* held = &kalvo;
  ASSERT_EQ(plugin->GetKalvo(&held), S_OK);
  EXPECT_EQ(held, nullptr);
  EXPECT_EQ(kalvo.Count(), 0u);

  // What needs the data module fails; SetLanguageId has stored the id first.
  EXPECT_EQ(plugin->SetLanguageId(kGerman), E_UNEXPECTED);
  int32_t id = 0;
  ASSERT_EQ(plugin->GetLanguageId(&id), S_OK);
  EXPECT_EQ(id, kGerman);
  TFakeCallback callback;
  TKvpResult result = prFailed;
  EXPECT_EQ(Enum(2, &callback, result), E_UNEXPECTED);
  EXPECT_TRUE(callback.added.empty());
  // Kind 1 has nothing to describe and so still succeeds without the data module, while kind 2
  // needs it for the title.
  ASSERT_EQ(Enum(1, &callback, result), S_OK);
  EXPECT_EQ(result, prDone);

  // Initialize after Finalize makes a new data module that reads the file again.
  theFolder->Put("Zodadid352ZID.zld", ModuleLanguages(u" 2"));
  ASSERT_EQ(plugin->Initialize(nullptr, kEnglish, &kalvo, &result), S_OK);
  EXPECT_EQ(result, prDone);
  EXPECT_EQ(Title(), u"Table 2");
}

TEST_F(PluginMainTest, AHeldPlotterInformationOutlivesFinalize) {
  StartPlugin(kPolish);
  const TComPtr<IKvPlotterInfo> info = PlotterInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(Finalize(), prDone);
  EXPECT_EQ(Get(info.get(), &IKvPlotterInfo::GetMaterialKinds), SetOf<TMaterialKinds>(mk2D));
  // Only the test's own reference is left.
  EXPECT_EQ(info->AddRef(), 2u);
  EXPECT_EQ(info->Release(), 1u);
}

TEST_F(PluginMainTest, ASecondInitializeKeepsTheDataModuleAndReplacesThePlotterInformation) {
  StartPlugin(kPolish);
  // Holding the first object also keeps its address in use, so the second cannot be created there
  // and the comparison of pointers below means something.
  const TComPtr<IKvPlotterInfo> first = PlotterInfo();
  theFolder->Put("Zodadid352ZID.zld", ModuleLanguages(u" 2"));
  TKvpResult result = prFailed;
  // Initialize runs again with no Finalize between. The language changes to English from captions
  // already loaded, so the suffix written above does not appear.
  ASSERT_EQ(plugin->Initialize(nullptr, kEnglish, &kalvo, &result), S_OK);
  EXPECT_EQ(result, prDone);
  EXPECT_EQ(Title(), u"Table");  // the file was not read again
  const TComPtr<IKvPlotterInfo> second = PlotterInfo();
  EXPECT_NE(first.get(), second.get());
}

TEST_F(PluginMainTest, WithoutALanguageFileEveryCaptionIsEmpty) {
  // SetUp has just written the file, so it is removed before the plug-in starts. Initialize must
  // still succeed.
  std::filesystem::remove(theFolder->Path() / "Zodadid352ZID.zld");
  StartPlugin(kPolish);
  EXPECT_EQ(Title(), u"");
  TFakeCallback callback;
  TKvpResult result = prFailed;
  ASSERT_EQ(Enum(2, &callback, result), S_OK);
  // The extension is still reported, only its description is empty.
  ASSERT_EQ(callback.added.size(), 1u);
  EXPECT_EQ(callback.added[0].description, u"");
}

TEST_F(PluginMainTest, AFileWithoutTheGeneratorsCaptionsGivesTheirBuiltInTexts) {
  const TUserLocaleScope userLocale(kEnglish);
  const TMessageBoxRecorder recorder;
  StartPlugin(kPolish);
  TTestSolution solution;
  TTestSheet& sheet = solution.AddSheet();
  sheet.AddCut(1010, 10, 1010, 2250);
  // GetX1 of the cut fails while the program is generated. The file holds captions 22, 425 and 426
  // only, so the error text must come from the module itself.
  sheet.Failing = "GetX1";
  const TOwnedBstr fileName = OwnedBstr(Utf8ToString((theFolder->Path() / "program.opt").string()));
  TKvpResult result = prFailed;
  ASSERT_EQ(plugin->BatchSavePlot(nullptr, 0, fileName.get(), &solution, &result), S_OK);
  // The faulty sheet is reported in a message box, yet the batch as a whole answers prDone.
  EXPECT_EQ(result, prDone);
  ASSERT_EQ(recorder.boxes.size(), 1u);
  // The number at the end is E_FAIL in hexadecimal.
  EXPECT_EQ(recorder.boxes[0].text, u"Error in sheet 1 (321.0 x 225.0): OLE error 80004005");
}

// Each plug-in object has a data module of its own.
TEST_F(PluginMainTest, FinalizeOfOnePluginLeavesAnothersDataModuleAlone) {
  StartPlugin(kPolish);
  // The first object moves to its own pointer and plugin is emptied, so StartPlugin can put a
  // second object from the same module there while the first lives on.
  TComPtr<IKvPlugin> first = plugin;
  plugin.Reset();
  StartPlugin(kEnglish);
  EXPECT_EQ(Title(), u"Table");
  TKvpResult result = prFailed;
  ASSERT_EQ(first->Finalize(&result), S_OK);
  EXPECT_EQ(result, prDone);
  first.Reset();
  // Switching the language needs the data module, so this would fail if the first plug-in's
  // Finalize had taken the second one's away.
  EXPECT_EQ(plugin->SetLanguageId(kGerman), S_OK);
  EXPECT_EQ(Title(), u"Tisch");
}

// A host that loads the module by a path relative to its current folder: the module still finds
// its own language data file beside it.
class RelativeModuleTest : public TLoadedModuleTest {
 protected:
  static void SetUpTestSuite() {
    theFolder = new TTestFolder();
    const std::filesystem::path modules = theFolder->Path() / "modules";
    std::filesystem::create_directory(modules);
    // Uses the language file that was built with the module, so the expected title is its real
    // German caption.
    for (const char* file : {"Zodadid352ZID.so", "Zodadid352ZID.zld"})
      std::filesystem::copy_file(std::filesystem::path(ZK_BIN_DIR) / file, modules / file);
    const std::filesystem::path previous = std::filesystem::current_path();
    // The current folder changes only for the load and is then restored. By the time the plug-in
    // starts, the relative path no longer leads to the module, so a module that kept that path
    // would not find its file.
    std::filesystem::current_path(theFolder->Path());
    Open("modules/Zodadid352ZID.so");
    std::filesystem::current_path(previous);
  }
  static void TearDownTestSuite() {
    TLoadedModuleTest::TearDownTestSuite();
    delete theFolder;
  }
  static inline TTestFolder* theFolder = nullptr;
};

TEST_F(RelativeModuleTest, TheTitleComesFromTheLanguageFileBesideTheModule) {
  StartPlugin(kGerman);
  BSTR title = nullptr;
  ASSERT_EQ(plugin->GetTitle(&title), S_OK);
  EXPECT_EQ(TakeBstr(title), u"Schneidetisch Zodadid 352-ZID");
  TKvpResult result = prFailed;
  EXPECT_EQ(plugin->Finalize(&result), S_OK);
}

// The data module itself, linked into this program: it reads the module's own language file
// beside this program.
TEST(DataModule, TheBooleanWordsFollowTheLanguageAndTheCrashReporterIsTranslated) {
  // Cleared first, so the check further down shows that creating the data module set it.
  AssistantCreatedHook = nullptr;
  dmKvBotMain = new TdmKvBotMain(Application);
  TZkWMain* manager = dmKvBotMain->ZkWM;
  EXPECT_EQ(manager->Owner(), dmKvBotMain);
  EXPECT_EQ(manager->StateNamesLangData(), u"-1;-1;-1;-1;-1");
  EXPECT_EQ(manager->UserProfile()->Group(), ugGuest);
  EXPECT_EQ(manager->RealLanguageFile(), Utf8ToString(ZK_BIN_DIR "/Zodadid352ZID.zld"));
  EXPECT_NE(AssistantCreatedHook, nullptr);
  for (uint32_t id : {0x0415u, 0x0409u, 0x0407u}) {
    manager->SetCurrentLanguage(manager->Translations()->Languages()->LanguageById(id));
    ASSERT_NE(manager->CurrentLanguage(), nullptr) << id;
    EXPECT_EQ(TrueBoolStrs, std::vector<String>{manager->GetCaption(425)});
    EXPECT_EQ(FalseBoolStrs, std::vector<String>{manager->GetCaption(426)});
    // Two empty captions would satisfy the comparisons above as well; this rules that out.
    EXPECT_FALSE(TrueBoolStrs[0].empty());
  }
  // A data module that a plug-in left behind keeps its name; a new one takes the next.
  auto second = std::make_unique<TdmKvBotMain>(Application);
  EXPECT_EQ(dmKvBotMain->Name(), u"dmKvBotMain");
  EXPECT_EQ(second->Name(), u"dmKvBotMain_1");
  second.reset();
  delete dmKvBotMain;
  // The variable is assigned by hand in this test, so it is also reset by hand. A stale pointer
  // would otherwise be left for the next test.
  dmKvBotMain = nullptr;
  AssistantCreatedHook = nullptr;
}

// Plug-in objects made in this program: each frees the data module it made, and only that one,
// also when it is released without Finalize.
TEST(DataModule, EachPluginFreesItsOwnAndTheModuleWideOneIsLiveOrNil) {
  AssistantCreatedHook = nullptr;
  // Only the difference to this count is tested, as the application may own other components
  // already.
  const int before = Application->ComponentCount();
  const auto start = [](IKvPlugin& aPlugin) {
    TKvpResult result = prFailed;
    EXPECT_EQ(aPlugin.Initialize(nullptr, 0x0409, nullptr, &result), S_OK);
  };
  TComPtr<IKvPlugin> first(new TPluginMain());
  TComPtr<IKvPlugin> second(new TPluginMain());
  start(*first.get());
  // Both plug-ins share this one variable, and the one initialised last sets it. The first
  // plug-in's module is still alive but no longer reachable through it.
  TdmKvBotMain* firstModule = dmKvBotMain;
  start(*second.get());
  EXPECT_NE(dmKvBotMain, firstModule);
  EXPECT_EQ(Application->ComponentCount(), before + 2);
  TKvpResult result = prFailed;
  ASSERT_EQ(second->Finalize(&result), S_OK);
  // It becomes null and does not fall back to the first plug-in's module, although that one still
  // exists.
  EXPECT_EQ(dmKvBotMain, nullptr) << "the module-wide one went with its plug-in";
  EXPECT_EQ(Application->ComponentCount(), before + 1);
  // Works while the variable is null, so the plug-in uses the module it made itself and not the
  // shared variable.
  EXPECT_EQ(first->SetLanguageId(0x0407), S_OK);
  // Released without Finalize: its data module goes with it.
  first.Reset();
  EXPECT_EQ(Application->ComponentCount(), before);
  // The finalized second plug-in can be started again and makes a new module. Releasing it without
  // Finalize must free the module and clear the variable too.
  start(*second.get());
  EXPECT_NE(dmKvBotMain, nullptr);
  second.Reset();
  EXPECT_EQ(dmKvBotMain, nullptr);
  EXPECT_EQ(Application->ComponentCount(), before);
  AssistantCreatedHook = nullptr;
}

}  // namespace
