// kvhost's --language: the plug-in's texts in the language the host chose.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/host/HostRun.h"

namespace {

using testing::HasSubstr;

// Sets LC_ALL, and so kvhost's user locale, for one scope.
class TLcAllScope {
 public:
  explicit TLcAllScope(const char* aValue) {
    const char* previous = std::getenv("LC_ALL");
    fHadPrevious = previous != nullptr;
    if (fHadPrevious) fPrevious = previous;
    setenv("LC_ALL", aValue, 1);
  }
  TLcAllScope(const TLcAllScope&) = delete;
  TLcAllScope& operator=(const TLcAllScope&) = delete;
  ~TLcAllScope() { fHadPrevious ? void(setenv("LC_ALL", fPrevious.c_str(), 1)) : void(unsetenv("LC_ALL")); }

 private:
  bool fHadPrevious;
  std::string fPrevious;
};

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
  // Seven levels of cuts on one sheet.
  std::ofstream(solution) << R"({"sheets": [{"material": {"kind": 2}, "dimensions": [2800, 2070, 15, 15, 0, 0],
    "cuts": [[1415, 15, 1415, 2070], [15, 1015, 1415, 1015], [715, 15, 715, 1015], [15, 515, 715, 515],
             [365, 15, 365, 515], [15, 265, 365, 265], [190, 15, 190, 265]]}]})";
  const struct {
    const char* userLocale;
    const char* error;
  } cases[] = {
      {"pl_PL.UTF-8", "Błąd arkusza nr 1 (280,0 x 207,0): Drzewo cięć jest zbyt głębokie."},
      {"en_US.UTF-8", "Błąd arkusza nr 1 (280.0 x 207.0): Drzewo cięć jest zbyt głębokie."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.userLocale);
    const TLcAllScope userLocale(c.userLocale);
    const TRun run = RunHost({"plot", "--language", "0x0415", solution, (folder / "out.opt").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Result: prDone\nSheet 1: not plotted\n");
    EXPECT_THAT(run.err, HasSubstr("Zodadid 352-ZID"));
    EXPECT_THAT(run.err, HasSubstr(c.error));
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
