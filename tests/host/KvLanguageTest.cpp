// kvhost's --language: the plug-in's texts in the language the host chose.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/Components/LangFileBuilder.h"
#include "tests/host/DeepSheet.h"
#include "tests/host/HostRun.h"
#include "tests/support/TestFiles.h"

namespace {

using testing::HasSubstr;

// The plug-in module in a folder of its own, beside a language file of the test's.
class TModuleWithLanguages {
 public:
  // The module keeps its file name in the copy, because it looks for the language file
  // Zodadid352ZID.zld beside itself. Module() may be used here, since fFolder is constructed
  // before this body runs.
  TModuleWithLanguages(const std::vector<TTestLanguage>& aLanguages, const std::vector<TTestCaption>& aCaptions) {
    std::filesystem::copy_file(ZK_BIN_DIR "/Zodadid352ZID.so", Module());
    fFolder.Put("Zodadid352ZID.zld", LangFileBytes(aLanguages, aCaptions));
  }
  std::string Module() const { return fFolder.Native(u"Zodadid352ZID.so"); }
  // Writes a file next to the module and returns its path in UTF-8, ready to be an argument of
  // RunHost.
  std::string Put(const std::string& aName, const std::string& aBytes) const {
    return StringToUtf8(fFolder.Put(aName, aBytes));
  }
  // Only names a path and creates nothing, so a test can check afterwards whether kvhost made the
  // file.
  std::string Path(const std::string& aName) const { return fFolder.Native(Utf8ToString(aName)); }

 private:
  TTestFolder fFolder;
};


// Sets LC_ALL, and so kvhost's user locale, for one scope.
class TLcAllScope {
 public:
  // The old value is copied before setenv runs, because the pointer from getenv may no longer be
  // valid once the variable changes. The child process inherits the environment, which is how the
  // value reaches kvhost.
  explicit TLcAllScope(const char* aValue) {
    const char* previous = std::getenv("LC_ALL");
    fHadPrevious = previous != nullptr;
    if (fHadPrevious) fPrevious = previous;
    setenv("LC_ALL", aValue, 1);
  }
  // Not copyable: a second object would restore the variable a second time, possibly in the middle
  // of another scope.
  TLcAllScope(const TLcAllScope&) = delete;
  TLcAllScope& operator=(const TLcAllScope&) = delete;
  // A variable that did not exist before is removed again and not left behind empty.
  ~TLcAllScope() { fHadPrevious ? void(setenv("LC_ALL", fPrevious.c_str(), 1)) : void(unsetenv("LC_ALL")); }

 private:
  bool fHadPrevious;
  std::string fPrevious;
};

// The identifier is accepted in hexadecimal and in decimal: 1045 is 0x0415, Polish. The
// description of the .opt extension is the translated title, so one expected text serves both
// checks.
TEST(KvLanguage, InfoShowsTitleAndExtensionInTheChosenLanguage) {
  const struct {
    const char* language;
    const char* title;
  } cases[] = {
      {"0x0409", "Zodadid 352-ZID cutting table"},
      {"1045", "Stół do cięcia Zodadid 352-ZID"},
      {"0x0407", "Schneidetisch Zodadid 352-ZID"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    const TRun run = RunHost({"info", "--language", c.language});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(std::string("Title: ") + c.title + "\n"));
    EXPECT_THAT(run.out, HasSubstr(std::string("Extensions of kind 2: .opt (") + c.title + ")\n"));
  }
}

// The language is the one chosen, the separator in the sizes the user locale's.
TEST(KvLanguage, PlotShowsTheSheetErrorInTheChosenLanguage) {
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / ("kvlanguage." + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string solution = (folder / "deep.json").string();
  std::ofstream(solution) << kDeepSheet;
  const struct {
    const char* userLocale;
    const char* error;
  } cases[] = {
      {"pl_PL.UTF-8", "Błąd arkusza nr 1 (280,0 x 207,0): Drzewo cięć jest zbyt głębokie."},
      {"en_US.UTF-8", "Błąd arkusza nr 1 (280.0 x 207.0): Drzewo cięć jest zbyt głębokie."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.userLocale);
    // Lives for one round of the loop, so the next locale starts from the original environment.
    const TLcAllScope userLocale(c.userLocale);
    const TRun run = RunHost({"plot", "--language", "0x0415", solution, (folder / "out.opt").string()});
    // A sheet that cannot be plotted does not fail the command: the result is prDone, and the
    // reason appears on standard error.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Result: prDone\nSheet 1: not plotted\nLanguage: Polski (0x0415)\n");
    EXPECT_THAT(run.err, HasSubstr("Zodadid 352-ZID"));
    EXPECT_THAT(run.err, HasSubstr(c.error));
  }
  std::filesystem::remove_all(folder);
}

// A sheet error text that does not fit its values, or makes too long a text, fails the plot as a
// box that cannot be built does; the debugger output names the caption and the formatter's
// complaint, in one line.
TEST(KvLanguage, ASheetErrorCaptionThatDoesNotFormatSaysWhy) {
  std::u16string greedy;
  // Each piece asks for argument 0 padded to 1048576 characters, so a hundred of them would give
  // over 100 million, far beyond the limit of 65536. The complaint quotes the first 64 characters
  // of the caption: five whole pieces of 11 and 9 characters of the sixth.
  for (int i = 0; i < 100; ++i) greedy += u"%0:1048576d";
  // The caption receives three values: the sheet number, an integer, and the two sizes. %s and %p
  // do not fit an integer, %*d would take its width from an argument, and the fourth specifier of
  // "Sheet %d (%.1f x %.1f) %d" finds no value left.
  const struct {
    std::u16string caption;
    std::string complaint;
  } cases[] = {
      {u"Error in sheet %s", "Format 'Error in sheet %s' invalid or incompatible with argument"},
      {u"Sheet %p", "Format 'Sheet %p' invalid or incompatible with argument"},
      {u"Sheet %*d", "Format 'Sheet %*d' invalid or incompatible with argument"},
      {u"Sheet %d (%.1f x %.1f) %d", "No argument for format 'Sheet %d (%.1f x %.1f) %d'"},
      {greedy, "Format '" + StringToUtf8(greedy.substr(0, 64)) + "...' gives more than 65536 characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.complaint);
    // Caption 24 is the sheet error text, and the complaint below names it by that number. A
    // caption holds one text for each language of the file, here a single one.
    const TModuleWithLanguages module({{u"English", 0x0409, true}}, {{24, "", {c.caption}}});
    const std::string solution = module.Put("deep.json", kDeepSheet);
    const std::string target = module.Path("out.opt");
    const TRun run = RunHost({"plot", "--headless", "--module", module.Module(), solution, target});
    // Status 3 is that of a plug-in call that answered a failing status. The same sheet with a
    // caption that formats gives 0.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "Sheet 1: not plotted\nLanguage: English (0x0409)\n");
    EXPECT_EQ(run.err, "Zodadid 352-ZID: sheet 1 failed (The cut tree is too deep.), and its error box cannot be "
                       "built: caption 24: " + c.complaint + "\nkvhost: BatchSavePlot failed with status 0x8000FFFF\n");
    EXPECT_FALSE(std::filesystem::exists(target));
  }
}

// The language that the plug-in took, also when the language file lacks the one asked for and
// the plug-in takes the file's default instead.
TEST(KvLanguage, InfoAndPlotNameTheLanguageOfTheTexts) {
  const std::vector<TTestLanguage> withDefault = {{u"English", 0x0409}, {u"Polski", 0x0415, true}};
  // Without a language marked as the default, the first one is.
  const std::vector<TTestLanguage> unmarked = {{u"English", 0x0409}, {u"Polski\x1B[2J", 0x0415}};
  // Caption 22 is the title, with its texts in the order of the languages above: English first,
  // Polish second.
  const std::vector<TTestCaption> titles = {{22, "", {u"Cutting table", u"Stół"}}};
  // The expected title and the language line must agree on which language was taken. An identifier
  // that the file lacks is repeated in capitals, so 0x040c is shown as 0x040C. A control character
  // in a language's name is shown as \x1B, not as a space. A file without languages gives an empty
  // title, although the caption has texts.
  const struct {
    std::vector<TTestLanguage> languages;
    const char* asked;
    const char* title;
    const char* line;
  } cases[] = {
      {withDefault, "0x0409", "Cutting table", "Language: English (0x0409)"},
      {withDefault, "1045", "Stół", "Language: Polski (0x0415)"},
      {withDefault, "0x040C", "Stół", "Language: Polski (0x0415), the language file's default: it has no 0x040C"},
      {unmarked, "0x0415", "Stół", "Language: Polski\\x1B[2J (0x0415)"},
      {unmarked, "0x040c", "Cutting table",
       "Language: English (0x0409), the language file's default: it has no 0x040C"},
      {{}, "0x0409", "", "Language: none, the language file holds none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const TModuleWithLanguages module(c.languages, titles);
    const TRun info = RunHost({"info", "--module", module.Module(), "--language", c.asked});
    EXPECT_EQ(info.exitCode, 0) << info.err;
    EXPECT_THAT(info.out, HasSubstr(std::string("\nTitle: ") + c.title + "\n"));
    EXPECT_THAT(info.out, testing::EndsWith(std::string("\n") + c.line + "\n"));
    // A solution without sheets is valid and prints no sheet lines, so the whole output of plot
    // can be compared.
    const std::string solution = module.Put("empty.json", R"({"sheets": []})");
    const TRun plot = RunHost({"plot", "--module", module.Module(), "--language", c.asked, solution,
                               module.Path("out.opt")});
    EXPECT_EQ(plot.exitCode, 0) << plot.err;
    EXPECT_EQ(plot.out, std::string("Result: prDone\n") + c.line + "\n");
  }
  // A module without a language file is told apart from one whose language file is there but holds
  // no language.
  const TTestFolder alone;
  std::filesystem::copy_file(ZK_BIN_DIR "/Zodadid352ZID.so", alone.Path() / "Zodadid352ZID.so");
  const TRun info = RunHost({"info", "--module", alone.Native(u"Zodadid352ZID.so")});
  EXPECT_THAT(info.out, testing::EndsWith("\nLanguage: none, its language file cannot be read\n"));
}

}  // namespace
