// The language manager: choosing the language, reading the file, captions, state names, file
// name expansion, updates of the application's forms and the events it takes over.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <vector>

#include "Components/uZkWManager.h"
#include "Foundation/uDvApplication.h"
#include "platform/rtl/FilePaths.h"
#include "platform/vcl/Forms.h"
#include "platform/winapi/core/Debug.h"
#include "platform/winapi/core/Environment.h"
#include "platform/winapi/core/Locale.h"
#include "tests/Components/LangFileBuilder.h"
#include "tests/support/DebugCapture.h"
#include "tests/support/MessageBoxRecorder.h"

namespace {

// Drives the language manager with small language files written to a test folder and watches what
// it tells the outside. A form owned by the application holds a control that counts language and
// rights messages, event counters take the manager's events, and captures collect debugger lines
// and message boxes. Load makes a manager the way a form reader does, so that choosing a language
// at loading can be told from choosing it later through the setters. The user locale, environment
// variables and application events are shared by the whole process, so tests put them back. The
// second fixture covers the application and screen events that a manager takes over and must
// return.
constexpr uint32_t kPolish = 0x0415;
constexpr uint32_t kEnglish = 0x0409;
constexpr uint32_t kGerman = 0x0407;

// A language-aware control as the manager sees one: it answers the identification and counts
// the updates it is told of.
class TTestZkWControl : public TControl {
 public:
  explicit TTestZkWControl(TComponent* aOwner) : TControl(aOwner) {}

  // Three messages are answered from the table and the rest go on to TControl.
  void Dispatch(TMessage& aMessage) override {
    static constexpr TMessageHandler<TTestZkWControl> kHandlers[] = {
        {WM_ZKW_IDENTIFY, &TTestZkWControl::Identify},
        {WM_ZKW_UPDATELANGUAGE, &TTestZkWControl::UpdateLanguage},
        {WM_ZKW_RIGHTSCHANGED, &TTestZkWControl::RightsChanged}};
    DispatchWith<TControl>(*this, kHandlers, aMessage);
  }

  int updates = 0;
  int rightsChanges = 0;

 private:
  // Answering with the message's own number is what marks a control as language-aware. Without it
  // the manager would name the control on the debugger output and send it no updates.
  void Identify(TMessage& aMessage) { aMessage.Result = WM_ZKW_IDENTIFY; }
  void UpdateLanguage(TMessage&) { ++updates; }
  void RightsChanged(TMessage&) { ++rightsChanges; }
};

// Counts the events it receives.
struct TEventCounter {
  void Notify(TObject* aSender) {
    senders.push_back(aSender);
  }
  // Keeps the message text as well as the sender, so tests can tell which exception arrived. The
  // exception object itself is not held.
  void Exception(TObject* aSender, const ::Exception& aException) {
    senders.push_back(aSender);
    messages.push_back(aException.Message());
  }
  // The event points at this counter, so the counter must outlive whoever holds it. Events made by
  // separate calls compare equal for the same object and method, which the hook tests rely on.
  TNotifyEvent NotifyEvent() { return TNotifyEvent(this, &TEventCounter::Notify); }
  TExceptionEvent ExceptionEvent() { return TExceptionEvent(this, &TEventCounter::Exception); }

  std::vector<TObject*> senders;
  std::vector<String> messages;
};

// A text given and the text expected from it.
struct TTextCase {
  String given;
  String expected;
};

// Polish (default), English; captions with and without names and words.
std::string TwoLanguages() {
  // Each row has an identifier, a name, and one text for each language in order. Entry 3 has no
  // English word, entries 3 and 24 have no name, and 24 is a format for one integer and two
  // decimals.
  return LangFileBytes({{u"Polski", kPolish, true}, {u"English", kEnglish}},
                       {{1, "File", {u"Plik", u"File"}},
                        {2, "Size", {u"Rozmiar", u"Größe"}},
                        {3, "", {u"Tylko po polsku", u""}},
                        {10, "Edit", {u"Edycja", u"Editing"}},
                        {24, "", {u"Arkusz %d: %.1f x %.1f", u"Sheet %d: %.1f x %.1f"}}});
}

class ZkWManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    userLocale = GetUserDefaultLCID();
    // The locale decides which language a manager chooses at loading, so it is fixed here and the
    // machine's own setting cannot change the results.
    SetUserDefaultLCID(kPolish);
    twoLanguages = folder.Put("two.zld", TwoLanguages());
    // The application must own the form, because updates go to the application's forms and to no
    // others. The control belongs to the form and is freed with it.
    form = new TForm(Application);
    control = new TTestZkWControl(form);
  }
  void TearDown() override {
    delete form;
    SetUserDefaultLCID(userLocale);
  }

  // A manager made as the form reader makes it: loading while its settings are given.
  std::unique_ptr<TZkWMain> Load(const String& aLanguageFile, TNotifyEvent aOnUpdateLanguage = {},
                                 TNotifyEvent aOnLangFileNeeded = {}) {
    // The module exists just to get the manager through the loading state. The file name is given
    // first and the handlers after it, so they can still act when reading ends and the file is
    // opened.
    class TTestModule : public TDataModule {
     public:
      TTestModule(const String& aFile, TNotifyEvent aUpdate, TNotifyEvent aNeeded) : TDataModule(nullptr) {
        ReadComponents([&] {
          manager = new TZkWMain(this);
          manager->SetLanguageFile(aFile);
          manager->OnUpdateLanguage = aUpdate;
          manager->OnLangFileNeeded = aNeeded;
        });
      }
      TZkWMain* manager = nullptr;
    };
    TTestModule module(aLanguageFile, aOnUpdateLanguage, aOnLangFileNeeded);
    // The module would free the manager when it goes out of scope. Taking it off the module's list
    // first leaves the returned pointer as the single owner.
    module.RemoveComponent(module.manager);
    return std::unique_ptr<TZkWMain>(module.manager);
  }

  static TZkWLanguage* Language(const TZkWMain& aManager, uint32_t aId) {
    return aManager.Translations()->Languages()->LanguageById(aId);
  }
  // Gives 0 when no language is chosen, so a failed comparison shows a number instead of following
  // a null pointer.
  static uint32_t CurrentId(const TZkWMain& aManager) {
    return aManager.CurrentLanguage() ? aManager.CurrentLanguage()->Id() : 0;
  }

  LCID userLocale = 0;
  TTestFolder folder;
  String twoLanguages;
  TForm* form = nullptr;
  TTestZkWControl* control = nullptr;
  TEventCounter updates;
};

// The locale's language is in the file and is chosen quietly at loading: neither the control nor
// the event hears of it. Compare the next test, where the default is taken and both are told once.
TEST_F(ZkWManagerTest, LoadingChoosesTheUserLocaleLanguageWithoutAnUpdate) {
  SetUserDefaultLCID(kEnglish);
  auto manager = Load(twoLanguages, updates.NotifyEvent());
  EXPECT_EQ(CurrentId(*manager), kEnglish);
  EXPECT_EQ(manager->LanguageFile(), twoLanguages);
  EXPECT_EQ(control->updates, 0);
  EXPECT_TRUE(updates.senders.empty());
}

TEST_F(ZkWManagerTest, LoadingFallsBackToTheDefaultLanguageWithAnUpdate) {
  // The file has no German, so the language marked as default is used.
  SetUserDefaultLCID(kGerman);
  auto manager = Load(twoLanguages, updates.NotifyEvent());
  EXPECT_EQ(CurrentId(*manager), kPolish);
  EXPECT_EQ(control->updates, 1);
  ASSERT_EQ(updates.senders.size(), 1u);
  EXPECT_EQ(updates.senders[0], manager.get());
}

// The handler runs during loading and may still replace the recorded name. The recorded file does
// not exist, so a caption language can come from the handler's file alone.
TEST_F(ZkWManagerTest, AFileNeededHandlerReplacesTheRecordedFile) {
  struct TNeeded {
    void LangFileNeeded(TObject* aSender) {
      static_cast<TZkWMain*>(aSender)->SetLanguageFile(file);
      ++calls;
    }
    String file;
    int calls = 0;
  } needed{twoLanguages};
  auto manager = Load(folder.Wide(u"recorded-but-absent.zld"), {},
                      TNotifyEvent(&needed, &TNeeded::LangFileNeeded));
  EXPECT_EQ(needed.calls, 1);
  EXPECT_EQ(manager->LanguageFile(), twoLanguages);
  EXPECT_EQ(CurrentId(*manager), kPolish);
}

// There is no shortcut for an unchanged language, so setting it again works as a forced refresh.
// Loading with a Polish locale told nobody, which is why the event count is 1.
TEST_F(ZkWManagerTest, SettingTheCurrentLanguageAgainStillUpdates) {
  auto manager = Load(twoLanguages, updates.NotifyEvent());
  const int before = control->updates;
  manager->SetCurrentLanguage(manager->CurrentLanguage());
  EXPECT_EQ(control->updates, before + 1);
  EXPECT_EQ(updates.senders.size(), 1u);
}

TEST_F(ZkWManagerTest, CaptionsComeFromTheCurrentLanguageOnly) {
  auto manager = Load(twoLanguages);
  manager->SetCurrentLanguage(Language(*manager, kEnglish));
  EXPECT_EQ(manager->GetCaption(1), u"File");
  EXPECT_EQ(manager->GetCaption(AnsiString("Size")), u"Größe");
  // The literal is split because a hex escape runs on as long as hex digits follow, and the final
  // e would be taken as one.
  EXPECT_EQ(manager->GetAnsiCaption(2), AnsiString("Gr\xF6\xDF" "e"));  // code page 1252
  EXPECT_EQ(manager->GetAnsiCaption(AnsiString("File")), AnsiString("File"));
  EXPECT_EQ(manager->GetCaption(3), u"");  // no English word, and no fall-back
  EXPECT_EQ(manager->GetCaption(99), u"");
  EXPECT_EQ(manager->GetCaption(-1), u"");
  // Entries 3 and 24 have empty names, and an empty name must not find them.
  EXPECT_EQ(manager->GetCaption(AnsiString("")), u"");

  // Having no current language is allowed, and captions are then empty even though the store is
  // still full.
  manager->SetCurrentLanguage(nullptr);
  for (int32_t id : {1, 2, 3, 10, 24}) EXPECT_EQ(manager->GetCaption(id), u"") << id;
}

// A number picks the closest name: 1 takes "File1", 24 ends in 4 and takes "FileX4", and 5 fits
// neither and takes plain "File". Without any entry for the word, the identifier is -1 and the
// text is empty.
TEST_F(ZkWManagerTest, NumeralsFindTheBestFittingCaption) {
  const String file = folder.Put(
      "numerals.zld", LangFileBytes({{u"Polski", kPolish, true}},
                                    {{1, "File", {u"plików"}}, {2, "File1", {u"plik"}}, {3, "FileX4", {u"pliki"}}}));
  auto manager = Load(file);
  EXPECT_EQ(manager->FindNumeralId("File", 1), 2);
  EXPECT_EQ(manager->FindNumeral("File", 24), u"pliki");
  EXPECT_EQ(manager->FindNumeral("File", 5), u"plików");
  EXPECT_EQ(manager->FindNumeralId("Folder", 5), -1);
  EXPECT_EQ(manager->FindNumeral("Folder", 5), u"");
}

TEST_F(ZkWManagerTest, AMissingFileKeepsTheStoreAndChoosesAgainThroughTheSetter) {
  auto manager = Load(twoLanguages);
  manager->SetCurrentLanguage(Language(*manager, kEnglish));
  // Attached after English is chosen, so the counter sees just the failed change of file.
  manager->OnUpdateLanguage = updates.NotifyEvent();
  const int before = control->updates;
  // A file that cannot be read changes neither the name, the five captions nor the language, but
  // the current language is set again, and that sends one update.
  manager->SetLanguageFile(folder.Wide(u"absent.zld"));
  EXPECT_EQ(manager->LanguageFile(), twoLanguages);
  EXPECT_EQ(manager->Translations()->Captions()->Count(), 5);
  EXPECT_EQ(CurrentId(*manager), kEnglish);
  EXPECT_EQ(control->updates, before + 1);
  EXPECT_EQ(updates.senders.size(), 1u);
}

TEST_F(ZkWManagerTest, AFileThatCannotBeReadSaysWhyOnTheDebuggerOutput) {
  std::filesystem::create_directory(folder.Path() / "folder.zld");
  // Opening a pipe that has no writer would wait without end, so the manager has to refuse it
  // before reading. A hang in this test points there.
  ASSERT_EQ(mkfifo(folder.Native(u"fifo.zld").c_str(), 0600), 0);
  // The first 20 bytes of a good file: it exists and opens, but breaks off early.
  folder.Put("short.zld", TwoLanguages().substr(0, 20));
  const struct {
    const char16_t* name;
    const char16_t* reason;
  } cases[] = {{u"absent.zld", u"The system cannot find the file specified"},
               {u"none/absent.zld", u"The system cannot find the path specified"},
               {u"folder.zld", u"Access is denied"},
               {u"fifo.zld", u"Access is denied"},
               {u"short.zld", u"not a language data file, or a damaged one"}};
  auto manager = Load(twoLanguages);
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.name));
    // A new capture for each file, so exactly one line is expected each time. The line holds the
    // full path and the reason.
    TDebugCapture debug;
    manager->SetLanguageFile(folder.Wide(c.name));
    EXPECT_EQ(debug.lines,
              std::vector<String>{u"Cannot read the language file \"" + folder.Wide(c.name) + u"\": " + c.reason});
  }
  TDebugCapture debug;
  // After all the failures a good file still loads, and without a word on the debugger output.
  manager->SetLanguageFile(twoLanguages);
  EXPECT_TRUE(debug.lines.empty());
}

// The language is matched by identifier, not by position or by the new file's default. English
// stays although German is the default, and "File (2)" proves that the text comes from the new
// file. The third file has no English, so its default takes over.
TEST_F(ZkWManagerTest, AnotherFileKeepsTheLanguageOfTheSameIdentifierOrTakesItsDefault) {
  const String germanFirst =
      folder.Put("german.zld", LangFileBytes({{u"Deutsch", kGerman, true}, {u"English", kEnglish}},
                                             {{1, "File", {u"Datei", u"File (2)"}}}));
  const String polishOnly = folder.Put("polish.zld", LangFileBytes({{u"Polski", kPolish, true}}, {{1, "File", {u"Plik"}}}));
  auto manager = Load(twoLanguages);
  manager->SetCurrentLanguage(Language(*manager, kEnglish));
  manager->SetLanguageFile(germanFirst);
  EXPECT_EQ(CurrentId(*manager), kEnglish);
  EXPECT_EQ(manager->GetCaption(1), u"File (2)");
  manager->SetLanguageFile(polishOnly);
  EXPECT_EQ(CurrentId(*manager), kPolish);
  EXPECT_EQ(manager->GetCaption(1), u"Plik");
}

// An empty name is a request to have no language file, unlike a name that cannot be read: the
// store is emptied, the current language becomes null and the controls are told.
TEST_F(ZkWManagerTest, AnEmptyFileNameEmptiesTheStoreAndUpdates) {
  auto manager = Load(twoLanguages, updates.NotifyEvent());
  const int before = control->updates;
  manager->SetLanguageFile(u"");
  EXPECT_EQ(manager->LanguageFile(), u"");
  EXPECT_EQ(manager->CurrentLanguage(), nullptr);
  EXPECT_EQ(manager->Translations()->Languages()->Count(), 0);
  EXPECT_EQ(manager->Translations()->Captions()->Count(), 0);
  EXPECT_EQ(control->updates, before + 1);
  EXPECT_EQ(manager->GetCaption(1), u"");
}

// At loading there is no earlier file to keep, so the recorded name stays although nothing was
// read. A later failure through the setter keeps the old name instead.
TEST_F(ZkWManagerTest, AnUnreadableFileAtLoadingLeavesNoLanguage) {
  auto manager = Load(folder.Wide(u"absent.zld"));
  EXPECT_EQ(manager->LanguageFile(), folder.Wide(u"absent.zld"));  // as recorded
  EXPECT_EQ(manager->CurrentLanguage(), nullptr);
  EXPECT_EQ(manager->GetCaption(1), u"");
}

// References are replaced first, and the result decides whether the module's folder goes in front.
// An unset variable before "/a.zld" leaves an absolute path, while "$()a.zld" becomes "a.zld" and
// lands beside the module. Without a closing bracket the text is taken literally.
TEST_F(ZkWManagerTest, DecodeFileNameExpandsReferencesAndPlacesRelativeNames) {
  const String moduleFolder = ExtractFilePath(DvApplication->ModuleName());
  ASSERT_FALSE(moduleFolder.empty());
  SetEnvironmentVariableW(u"ZK_TEST_LANG", u"/opt/lang");
  // Refers to the first variable in lower case, so it checks both that values are expanded again
  // and that names ignore case: it ends as "/opt/lang/inner".
  SetEnvironmentVariableW(u"ZK_TEST_OUTER", u"$(zk_test_lang)/inner");
  SetEnvironmentVariableW(u"ZK_TEST_SELF", u"x$(ZK_TEST_SELF)");
  SetEnvironmentVariableW(u"ZK_TEST_UNSET", nullptr);
  TZkWMain manager(nullptr);
  const TTextCase cases[] = {
      {u"$(ZK_TEST_UNSET)/a.zld", u"/a.zld"},
      {u"C:/Lang/a.zld", u"C:/Lang/a.zld"},
      {u"a.zld", moduleFolder + u"a.zld"},
      {u"/a.zld", u"/a.zld"},
      {u"", moduleFolder},
      {u"$(ZK_TEST_LANG)/a.zld", u"/opt/lang/a.zld"},
      {u"$(zk_test_lang)/a.zld", u"/opt/lang/a.zld"},
      {u"$(ZK_TEST_OUTER)/a.zld", u"/opt/lang/inner/a.zld"},
      {u"$()a.zld", moduleFolder + u"a.zld"},
      {u"$(ZK_TEST_LANG/a.zld", moduleFolder + u"$(ZK_TEST_LANG/a.zld"},
      {u"$(ZK_TEST_UNSET)$(ZK_TEST_LANG)", u"/opt/lang"},
  };
  for (const auto& c : cases) EXPECT_EQ(manager.DecodeFileName(c.given), c.expected) << StringToUtf8(c.given);

  // A variable that names itself stops at a bound instead of growing without end.
  const String selfReferring = manager.DecodeFileName(u"/$(ZK_TEST_SELF)");
  EXPECT_NE(selfReferring.find(u"$(ZK_TEST_SELF)"), String::npos);
  EXPECT_LT(selfReferring.size(), 1000u);

  // The variables belong to the whole process and would otherwise reach later tests.
  SetEnvironmentVariableW(u"ZK_TEST_LANG", nullptr);
  SetEnvironmentVariableW(u"ZK_TEST_OUTER", nullptr);
  SetEnvironmentVariableW(u"ZK_TEST_SELF", nullptr);
}

// The manager keeps the name as given, with its reference, and expands it separately for opening
// the file. Code that saves the setting should use the first form, code that opens the file the
// second.
TEST_F(ZkWManagerTest, ARelativeLanguageFileIsFoundBesideTheModule) {
  SetEnvironmentVariableW(u"ZK_TEST_FOLDER", Utf8ToString(folder.Path().string()).c_str());
  auto manager = Load(u"$(ZK_TEST_FOLDER)/two.zld");
  EXPECT_EQ(manager->LanguageFile(), u"$(ZK_TEST_FOLDER)/two.zld");
  EXPECT_EQ(manager->RealLanguageFile(), twoLanguages);
  EXPECT_EQ(manager->GetCaption(1), u"Plik");
  SetEnvironmentVariableW(u"ZK_TEST_FOLDER", nullptr);
}

// A path is absolute when it starts with a slash or with a letter and a colon, in either case of
// letter. A digit before the colon does not count, a letter alone is not enough, and a leading
// backslash still makes a relative path.
TEST(ZkWManagerPaths, IsRelativePath) {
  const struct {
    String path;
    bool relative;
  } cases[] = {{u"", true},          {u"a.zld", true},   {u"lang/a.zld", true}, {u"/a.zld", false},
               {u"/", false},        {u"C:", false},     {u"z:a", false},       {u"1:/a", true},
               {u":/a", true},       {u"\\a.zld", true}, {u"C", true}};
  for (const auto& c : cases) EXPECT_EQ(IsRelativePath(c.path), c.relative) << StringToUtf8(c.path);
}

// An unset variable, an empty one and an empty name all read as empty text, so callers cannot tell
// them apart.
TEST(ZkWManagerPaths, ReadEnvironmentVariable) {
  SetEnvironmentVariableW(u"ZK_TEST_VALUE", u"Zażółć");
  EXPECT_EQ(ReadEnvironmentVariable(u"zk_test_value"), u"Zażółć");
  SetEnvironmentVariableW(u"ZK_TEST_VALUE", u"");
  EXPECT_EQ(ReadEnvironmentVariable(u"ZK_TEST_VALUE"), u"");
  SetEnvironmentVariableW(u"ZK_TEST_VALUE", nullptr);
  EXPECT_EQ(ReadEnvironmentVariable(u"ZK_TEST_VALUE"), u"");
  EXPECT_EQ(ReadEnvironmentVariable(u""), u"");
}

// All rows run on one manager, and a refused text leaves the last accepted one. That is why 6 to
// 10 keep coming back, and why the second row must stay before the refused ones. One closing
// semicolon is allowed, two are not. Hex forms and a leading blank are read, so "$10" comes back
// as 16.
TEST_F(ZkWManagerTest, StateNamesLangDataTakesExactlyFiveIntegers) {
  TZkWMain manager(nullptr);
  EXPECT_EQ(manager.StateNamesLangData(), u"-1;-1;-1;-1;-1");
  const TTextCase cases[] = {
      {u"1;2;3;4;5", u"1;2;3;4;5"},
      {u"6;7;8;9;10;", u"6;7;8;9;10"},
      {u"1;2;3;4", u"6;7;8;9;10"},
      {u"1;2;3;4;5;6", u"6;7;8;9;10"},
      {u"1;2;3;4;5;;", u"6;7;8;9;10"},
      {u"1;2;;4;5", u"6;7;8;9;10"},
      {u"1;2;x;4;5", u"6;7;8;9;10"},
      {u"", u"6;7;8;9;10"},
      {u";1;2;3;4", u"6;7;8;9;10"},
      {u"-1;$10; 3;0x4;-2147483648", u"-1;16;3;4;-2147483648"},
  };
  for (const auto& c : cases) {
    manager.SetStateNamesLangData(c.given);
    EXPECT_EQ(manager.StateNamesLangData(), c.expected) << StringToUtf8(c.given);
  }
}

TEST_F(ZkWManagerTest, StateNamesAreCaptionsOrTheDefaultNames) {
  auto manager = Load(twoLanguages);
  // The first number belongs to the edit state and finds entry 10, "Edycja". Identifier 99 is not
  // in the file, and it falls back to the built-in name just as -1 does.
  manager->SetStateNamesLangData(u"10;99;-1;-1;-1");
  EXPECT_EQ(manager->StateNames(sEdit), u"Edycja");
  EXPECT_EQ(manager->StateNames(sInsert), u"Insert");
  EXPECT_EQ(manager->StateNames(sBrowse), u"Browse");
  EXPECT_EQ(manager->StateNames(sSelect), u"Select");
  EXPECT_EQ(manager->StateNames(sReset), u"Please wait...");
  const int before = control->updates;
  manager->SetStateIndices(sReset, 1);
  EXPECT_EQ(manager->StateIndices(sReset), 1);
  EXPECT_EQ(manager->StateNames(sReset), u"Plik");
  // Sets all five at once and sends one update, which with the single change above makes two.
  manager->SetRawStateIndices({-1, -1, -1, -1, -1});
  EXPECT_EQ(manager->StateNames(sEdit), u"Edit");
  EXPECT_EQ(control->updates, before + 2);
}

// A new manager's charset is already DEFAULT_CHARSET, so setting it again is no change and the
// controls are left alone.
TEST_F(ZkWManagerTest, ACharsetChangeUpdatesAndTheSameCharsetDoesNot) {
  TZkWMain manager(nullptr);
  EXPECT_EQ(manager.Charset(), DEFAULT_CHARSET);
  manager.SetCharset(DEFAULT_CHARSET);
  EXPECT_EQ(control->updates, 0);
  manager.SetCharset(238);
  EXPECT_EQ(manager.Charset(), 238);
  EXPECT_EQ(control->updates, 1);
}

// Updates go one level deep, from the application's forms to the components each form owns. A
// control owned by another control is not reached, nor is one on a form without an owner.
TEST_F(ZkWManagerTest, UpdatesReachTheApplicationsFormsOnlyAndNameTheOtherComponents) {
  auto* plain = new TComponent(form);
  plain->SetName(u"PlainComponent");
  // A control of another kind: it is asked what it is and told nothing else.
  struct TPlainControl : TControl {
    using TControl::TControl;
    // Messages that no handler takes end up here, so the list shows all that the manager sent to
    // this control.
    void DefaultHandler(TMessage& aMessage) override { messages.push_back(aMessage.Msg); }
    std::vector<UINT> messages;
  };
  auto* plainControl = new TPlainControl(form);
  plainControl->SetName(u"PlainControl");
  auto* nested = new TTestZkWControl(control);  // owned by a control, not by the form
  auto* unowned = new TForm(nullptr);
  auto* unownedControl = new TTestZkWControl(unowned);
  TZkWMain manager(nullptr);
  TDebugCapture debug;
  manager.UpdateLanguage();
  // The second round names the same two components again, since the manager does not remember what
  // it has already named.
  manager.UpdateLanguage();
  EXPECT_EQ(control->updates, 2);
  EXPECT_EQ(nested->updates, 0);
  EXPECT_EQ(unownedControl->updates, 0);
  EXPECT_EQ(plainControl->messages, (std::vector<UINT>{WM_ZKW_IDENTIFY, WM_ZKW_IDENTIFY}));
  EXPECT_EQ(debug.lines, (std::vector<String>{u"PlainComponent", u"PlainControl", u"PlainComponent", u"PlainControl"}));
  delete unowned;
}

// Rights go out as a message of their own: the control counts one change of rights and no language
// update.
TEST_F(ZkWManagerTest, RightsChangesReachTheLanguageAwareControlsOfForms) {
  struct TRightsManager : TZkWMain {
    using TZkWMain::TZkWMain;
    using TZkWMain::DoRightsChange;
  } manager(nullptr);
  manager.DoRightsChange();
  EXPECT_EQ(control->rightsChanges, 1);
  EXPECT_EQ(control->updates, 0);
}

// The profile is copied into the one the manager made for itself. Pointers to it stay good, and
// the local profile may go away.
TEST_F(ZkWManagerTest, TheUserProfileIsAssignedIntoTheManagersOwn) {
  TZkWMain manager(nullptr);
  TZkUserProfile* own = manager.UserProfile();
  EXPECT_EQ(own->Group(), ugGuest);
  TZkUserProfile other;
  other.SetGroup(ugAdministrators);
  manager.SetUserProfile(&other);
  EXPECT_EQ(manager.UserProfile(), own);
  EXPECT_EQ(own->Group(), ugAdministrators);
}

TEST_F(ZkWManagerTest, MessageBoxesShowCaptionsOwnedByTheApplicationWindow) {
  // Stands in for the user and answers No to each box, so the test can see the answer come back
  // through both calls.
  TMessageBoxRecorder recorder(IDNO);
  auto manager = Load(twoLanguages);
  manager->SetCurrentLanguage(Language(*manager, kEnglish));
  EXPECT_EQ(manager->MessageBox(1, 2, MB_YESNO | MB_ICONQUESTION), IDNO);
  // Identifier -1 for the title gives an empty one. The numbers follow the user's locale, not the
  // caption's language: with Polish set, 225.04 with one decimal reads "225,0" in an English
  // sentence.
  EXPECT_EQ(manager->FormatMessageBox(24, {7, 321.0, 225.04}, -1, MB_OK), IDNO);
  const auto& boxes = recorder.boxes;
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].owner, Application->Handle());
  EXPECT_EQ(boxes[0].text, u"File");
  EXPECT_EQ(boxes[0].caption, u"Größe");
  EXPECT_EQ(boxes[0].flags, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(boxes[1].text, u"Sheet 7: 321,0 x 225,0");  // a Polish user's separator
  EXPECT_EQ(boxes[1].caption, u"");
}

// The box is not shown and the call raises as the formatter does; the debugger output says why.
TEST_F(ZkWManagerTest, ACaptionThatDoesNotFormatItsValuesIsNamedOnTheDebuggerOutput) {
  TMessageBoxRecorder recorder(IDOK);
  auto manager = Load(twoLanguages);
  manager->SetCurrentLanguage(Language(*manager, kEnglish));
  // The format wants an integer and two decimals. The first row gives text where the integer
  // belongs, the second gives two values for three places.
  const struct {
    std::vector<TVarRec> args;
    const char16_t* reason;
  } cases[] = {
      {{u"seven"}, u"caption 24: Format 'Sheet %d: %.1f x %.1f' invalid or incompatible with argument"},
      {{7, 321.0}, u"caption 24: No argument for format 'Sheet %d: %.1f x %.1f'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.reason));
    const TDebugCapture debug;
    try {
      manager->FormatMessageBox(24, c.args, -1, MB_OK);
      // Reached when the call returns normally. Without this line a missing exception would let
      // the test pass.
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.reason);
    }
    EXPECT_EQ(debug.lines, std::vector<std::u16string>{u"A message box cannot be built: " + String(c.reason)});
  }
  EXPECT_TRUE(recorder.boxes.empty());
}

// Puts known handlers on the application and the screen before any manager exists, so that each
// new manager finds them, keeps them and has something to give back.
class ZkWManagerHooksTest : public ZkWManagerTest {
 protected:
  void SetUp() override {
    ZkWManagerTest::SetUp();
    Application->OnException = original.ExceptionEvent();
    Screen->OnActiveFormChange = original.NotifyEvent();
    Screen->OnActiveControlChange = original.NotifyEvent();
  }
  // The application and the screen live on after the test, while the counter dies with the
  // fixture, so the events are cleared before anything else is taken down.
  void TearDown() override {
    Application->OnException = {};
    Screen->OnActiveFormChange = {};
    Screen->OnActiveControlChange = {};
    ZkWManagerTest::TearDown();
  }

  static void RaiseIntoTheApplication(const char* aMessage) {
    try {
      throw Exception(aMessage);
    } catch (...) {
      // Has to be called inside the catch block, as the exception being handled can be found only
      // there.
      Application->HandleException(nullptr);
    }
  }

  TEventCounter original;
};

// The manager puts itself in front of the earlier handlers and calls both those and its own. The
// exception's null sender is passed on unchanged to both.
TEST_F(ZkWManagerHooksTest, EventsArePassedOnToTheKeptHandlerAndTheManagersOwn) {
  TEventCounter own;
  auto manager = std::make_unique<TZkWMain>(nullptr);
  manager->OnException = own.ExceptionEvent();
  manager->OnActiveFormChange = own.NotifyEvent();
  manager->OnActiveControlChange = own.NotifyEvent();
  RaiseIntoTheApplication("broken");
  EXPECT_EQ(original.messages, std::vector<String>{u"broken"});
  EXPECT_EQ(own.messages, std::vector<String>{u"broken"});

  auto* other = new TForm(Application);
  Screen->SetActiveForm(other);
  auto* edit = new TWinControl(other);
  Screen->SetActiveControl(edit);
  // The kept handlers hear of the screen, the manager's own of the manager.
  EXPECT_EQ(original.senders, (std::vector<TObject*>{nullptr, Screen, Screen}));
  EXPECT_EQ(own.senders, (std::vector<TObject*>{nullptr, manager.get(), manager.get()}));
  delete other;

  // Going away puts the kept handlers back in all three places.
  manager.reset();
  EXPECT_EQ(Application->OnException, original.ExceptionEvent());
  EXPECT_EQ(Screen->OnActiveFormChange, original.NotifyEvent());
  EXPECT_EQ(Screen->OnActiveControlChange, original.NotifyEvent());
}

// The second manager keeps the first one's handlers as its earlier ones. If the first goes first,
// the second must not call into it any more, yet the exception still has to reach the original
// handler once. Two rounds, one for each order, give two messages.
TEST_F(ZkWManagerHooksTest, ManagersDestroyedInEitherOrderLeaveNoHandlerOfAFreedOne) {
  for (const bool creationOrder : {true, false}) {
    auto first = std::make_unique<TZkWMain>(nullptr);
    auto second = std::make_unique<TZkWMain>(nullptr);
    (creationOrder ? first : second).reset();
    RaiseIntoTheApplication("one left");
    (creationOrder ? second : first).reset();
    EXPECT_EQ(Application->OnException, original.ExceptionEvent());
    EXPECT_EQ(Screen->OnActiveFormChange, original.NotifyEvent());
    EXPECT_EQ(Screen->OnActiveControlChange, original.NotifyEvent());
  }
  EXPECT_EQ(original.messages, (std::vector<String>{u"one left", u"one left"}));
}

// The manager gives an event back only if it still holds it. Restoring the kept handler here would
// throw out the one installed later.
TEST_F(ZkWManagerHooksTest, AHandlerInstalledAfterTheManagerKeepsTheEvent) {
  TEventCounter later;
  auto manager = std::make_unique<TZkWMain>(nullptr);
  Application->OnException = later.ExceptionEvent();
  manager.reset();
  EXPECT_EQ(Application->OnException, later.ExceptionEvent());
}

TEST_F(ZkWManagerHooksTest, AnExceptionNobodyHandlesGoesToTheDebuggerOutput) {
  // Cleared before the manager is made, so it finds no handler to keep. With none of its own
  // either, the message goes to the debugger output and is not lost.
  Application->OnException = {};
  auto manager = std::make_unique<TZkWMain>(nullptr);
  TDebugCapture debug;
  RaiseIntoTheApplication("nobody listens");
  EXPECT_EQ(debug.lines, std::vector<String>{u"nobody listens"});
}

TEST_F(ZkWManagerHooksTest, ADesignedManagerTakesNoEventOver) {
  class TDesigned : public TComponent {
   public:
    // The owner is already designing when the manager is made, which is when the manager decides
    // about the events. The owner also frees the manager.
    TDesigned() : TComponent(nullptr) { SetDesigning(true); }
  } designer;
  auto* manager = new TZkWMain(&designer);
  EXPECT_EQ(Application->OnException, original.ExceptionEvent());
  (void)manager;
}

TEST_F(ZkWManagerHooksTest, AManagerDesignedOnlyAfterItTookTheEventsOverGivesThemBack) {
  TComponent designer(nullptr);
  designer.SetDesigning(true);
  auto* manager = new TZkWMain(nullptr);
  // The manager took the events while it had no owner, and becomes a designed component here. Its
  // destruction must go by what it took, not by the designing state at that moment, or the events
  // would point at a freed object.
  designer.InsertComponent(manager);
  delete manager;
  EXPECT_EQ(Application->OnException, original.ExceptionEvent());
  EXPECT_EQ(Screen->OnActiveFormChange, original.NotifyEvent());
  EXPECT_EQ(Screen->OnActiveControlChange, original.NotifyEvent());
}

}  // namespace
