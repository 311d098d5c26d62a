// The cutting-table program, written by the built module for solutions of the test's own.
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <gtest/gtest.h>

#include "Plugins/Zodadid/uPluginMain.h"
#include "platform/rtl/Exception.h"
#include "platform/winapi/core/Bstr.h"
#include "platform/winapi/core/CodePages.h"
#include "platform/winapi/user/MessageBox.h"
#include "platform/winapi/user/Windows.h"
#include "tests/Plugins/CutTreeReference.h"
#include "tests/Plugins/LoadedModule.h"
#include "tests/Plugins/PlotSolutionDouble.h"
#include "tests/Plugins/RandomCutSheets.h"
#include "tests/support/DebugCapture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/NonPlainFiles.h"
#include "tests/support/UserLocaleScope.h"

namespace {

using TCut = std::array<int32_t, 4>;
using TCuts = std::vector<TCut>;

// Each test gets a started plug-in and an empty folder. Save is for tests that expect a failure
// and look at the status, fResult and Target themselves; Program is for those that expect success.
// TearDown expects Finalize to succeed, so a test that finalizes the plug-in itself must
// initialize it again before it ends.
class Plot : public TLoadedModuleTest {
 protected:
  void SetUp() override {
    StartPlugin(0x0409);
    // The process id keeps test processes that run side by side out of each other's folder.
    fFolder = std::filesystem::path(testing::TempDir()) / ("plot." + std::to_string(getpid()));
    // An earlier process with the same id may have left files, and some tests count the entries of
    // the folder.
    std::filesystem::remove_all(fFolder);
    std::filesystem::create_directories(fFolder);
    fTarget = fFolder / "program.opt";
  }

  void TearDown() override {
    TKvpResult result = prFailed;
    EXPECT_EQ(plugin->Finalize(&result), S_OK);
    plugin.Reset();
    std::filesystem::remove_all(fFolder);
  }

  // BatchSavePlot to the target; the plug-in must give back every reference it took.
  HRESULT Save(TTestSolution& aSolution, HWND aParentWnd = nullptr) {
    const BSTR fileName = StringToBstr(Utf8ToString(fTarget.string()));
    // A value that no test expects from a save, so the result of an earlier call cannot pass for
    // this one.
    fResult = prNotSupported;
    const HRESULT status = plugin->BatchSavePlot(aParentWnd, 0, fileName, &aSolution, &fResult);
    SysFreeString(fileName);
    // Checked after failed saves as well, so a reference lost on an error path shows up.
    EXPECT_TRUE(aSolution.Released());
    return status;
  }

  // The program of the solution, or what the failure left in the target.
  std::string Program(TTestSolution& aSolution) {
    EXPECT_EQ(Save(aSolution), S_OK);
    EXPECT_EQ(fResult, prDone);
    return Target();
  }

  std::string Target() const {
    // Read as bytes, so line ends and a byte order mark can be compared. A target that cannot be
    // opened gives an empty text.
    std::ifstream file(fTarget, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  void WriteTarget(const std::string& aText) { std::ofstream(fTarget, std::ios::binary) << aText; }

  static TTestSheet& AddSheet(TTestSolution& aSolution, const TCuts& aCuts,
                              std::array<int32_t, 4> aDimensions = {3210, 2250, 10, 10}) {
    // The sheets lie in a deque, so this reference stays good when a test adds more sheets after
    // it.
    TTestSheet& sheet = aSolution.AddSheet();
    sheet.Dimensions = aDimensions;
    for (const auto& [x1, y1, x2, y2] : aCuts) sheet.AddCut(x1, y1, x2, y2);
    return sheet;
  }

  // The module's run-time library formats the sizes in the boxes by the user's locale.
  TUserLocaleScope fUserLocale{0x0409};
  TMessageBoxRecorder fRecorder;
  TDebugCapture fDebug;
  std::filesystem::path fFolder, fTarget;
  TKvpResult fResult = prNotSupported;
};

// The expected file: each line ends with CR LF, and the closing line follows even when the list is
// empty.
std::string Lines(std::initializer_list<const char*> aLines) {
  std::string text;
  for (const char* line : aLines) text += std::string(line) + "\r\n";
  return text + "[P0H0]\r\n";
}

// A tree of six levels on a sheet of 2800 x 2070 with the origin at (15, 15).
constexpr std::array<int32_t, 4> kSixLevelSheet = {2800, 2070, 15, 15};
// Each level has its letter, X Y Z W Q R from the outside in, and a piece is written as its size
// in hex. The first cut gives 1415 - 15 = 1400, X578; inside it come 1000 (Y3E8), 700 (Z2BC), 500
// (W1F4), 350 (Q15E) and 250 (RFA). What is left behind the last cut of a level is written with
// the same letter: 515 - 265 = 250 is the second RFA, and 2800 - 1415 = 1385 is X569.
const TCuts kSixLevels = {{1415, 15, 1415, 2070}, {15, 1015, 1415, 1015}, {715, 15, 715, 1015},
                            {15, 515, 715, 515},    {365, 15, 365, 515},    {15, 265, 365, 265},
                            {1415, 1215, 2800, 1215}};
const char* const kSixLevelTree = "X578Y3E8Z2BCW1F4Q15ERFARFAQ15EW1F4Z2BCY41FX569Y4B0Y357";

// Negative values are written as their 32-bit two's complement pattern, so -10 gives FFFFFFF6.
TEST(ToHex, UnsignedUpperCaseWithoutLeadingZeros) {
  const struct {
    int32_t value;
    const char16_t* text;
  } cases[] = {{0, u"0"},           {10, u"A"},           {0x1F4, u"1F4"},       {-10, u"FFFFFFF6"},
               {-1, u"FFFFFFFF"}, {INT32_MIN, u"80000000"}, {INT32_MAX, u"7FFFFFFF"}, {0x10000, u"10000"}};
  for (const auto& c : cases) EXPECT_EQ(TPluginMain::ToHex(c.value), c.text) << c.value;
}

// The head of a line holds the far edges and twice the origin: 3210 is C8A, 2250 is 8CA, 2 * 10 is
// 14. In the third case 1010 - 10 = 1000 gives X3E8 and Y3E8, the two halves of 500 give Z1F4
// twice, then 2250 - 1010 = 1240 gives Y4D8 and 3210 - 1010 = 2200 gives X898. A sheet divided
// first by a horizontal cut still starts with an X, here the full width of 3200, XC80.
TEST_F(Plot, WorkedExamples) {
  const struct {
    TCuts cuts;
    const char* line;
  } cases[] = {
      {{}, "[P1H1RC8AR8CAx14y14]"},
      {{{1010, 10, 1010, 2250}}, "[P1H1RC8AR8CAx14y14X3E8X898]"},
      {{{1010, 10, 1010, 2250}, {10, 1010, 1010, 1010}, {510, 10, 510, 1010}},
       "[P1H1RC8AR8CAx14y14X3E8Y3E8Z1F4Z1F4Y4D8X898]"},
      {{{10, 1010, 3210, 1010}}, "[P1H1RC8AR8CAx14y14XC80Y3E8Y4D8]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    TTestSolution solution;
    TTestSheet& sheet = AddSheet(solution, c.cuts);
    EXPECT_EQ(Program(solution), Lines({c.line}));
    EXPECT_EQ(sheet.Plotted, std::vector<int32_t>{1});
    EXPECT_TRUE(fRecorder.boxes.empty());
  }
}

// A cut divides a region only if it lies strictly inside and spans it exactly from edge to edge,
// in either direction. So cuts on the border, or starting at 0 where the region starts at 10,
// write nothing, while two cuts at one place leave a piece of size 0 between them, X0. The
// vertical cut that ends at 1010 does not span the sheet; it counts once the horizontal cut has
// made a piece of that height. Sums wrap at 32 bits: twice 0x40000000 is written as 80000000.
TEST_F(Plot, EdgesOfTheTree) {
  const struct {
    const char* what;
    std::array<int32_t, 4> dimensions;
    TCuts cuts;
    const char* line;
  } cases[] = {
      {"no width", {10, 2250, 10, 10}, {{1010, 10, 1010, 2250}}, "[P1H1RAR8CAx14y14]"},
      {"no height", {3210, 10, 10, 10}, {{1010, 10, 1010, 2250}}, "[P1H1RC8ARAx14y14]"},
      {"two cuts at one place", {3210, 2250, 10, 10}, {{1010, 10, 1010, 2250}, {1010, 2250, 1010, 10}},
       "[P1H1RC8AR8CAx14y14X3E8X0X898]"},
      {"cuts sorted by position", {3210, 2250, 10, 10}, {{2010, 10, 2010, 2250}, {1010, 10, 1010, 2250}},
       "[P1H1RC8AR8CAx14y14X3E8X3E8X4B0]"},
      {"cuts on the border", {3210, 2250, 10, 10}, {{10, 10, 10, 2250}, {3210, 10, 3210, 2250}, {10, 10, 3210, 10}},
       "[P1H1RC8AR8CAx14y14]"},
      {"a cut beyond the region", {3210, 2250, 10, 10}, {{1010, 0, 1010, 2250}, {0, 1010, 3210, 1010}},
       "[P1H1RC8AR8CAx14y14]"},
      {"a partial cut divides a smaller piece", {3210, 2250, 10, 10}, {{1010, 10, 1010, 1010}, {10, 1010, 3210, 1010}},
       "[P1H1RC8AR8CAx14y14XC80Y3E8Z3E8Z898Y4D8]"},
      {"negative origin", {100, 100, -5, 0}, {}, "[P1H1R64R64xFFFFFFF6y0]"},
      {"twice the origin wraps", {0x40000000, 2250, 0x40000000, 10}, {}, "[P1H1R40000000R8CAx80000000y14]"},
      {"the width wraps", {INT32_MIN, 100, 1, 0}, {{0x40000000, 0, 0x40000000, 100}},
       "[P1H1R80000000R64x2y0]"},
      {"six levels in full", kSixLevelSheet, kSixLevels, "[P1H1RAF0R816x1Ey1EX578Y3E8Z2BCW1F4Q15ERFARFAQ15EW1F4Z2BCY41FX569Y4B0Y357]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestSolution solution;
    AddSheet(solution, c.cuts, c.dimensions);
    EXPECT_EQ(Program(solution), Lines({c.line}));
    EXPECT_TRUE(fRecorder.boxes.empty());
  }
}

// The walk over a cut list read once writes what the algorithm that re-reads the list for every
// region writes: the same program, error boxes and marks, and it reads each list once at most.
TEST_F(Plot, ReadingTheCutsOnceWritesWhatReReadingThemWrites) {
  for (uint32_t seed = 1; seed <= 600; ++seed) {
    // Names the seed in a failure message, so that the one solution can be built again.
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    TTestSolution solution;
    // One to three sheets; the bound is drawn once, and the sheets take their values from the same
    // generator.
    for (int i = std::uniform_int_distribution(1, 3)(random); i > 0; --i) AddRandomSheet(solution, random);
    const TReferencePlot expected = ReferencePlot(solution);
    // The reference reads the cut lists of the same sheets, so its reads must be wiped before the
    // plug-in's are counted.
    for (TTestSheet& sheet : solution.Sheets) sheet.CutListReads = 0;
    fRecorder.boxes.clear();
    EXPECT_EQ(Program(solution), expected.Program);
    // Must stop here on a mismatch, since the loop below indexes both lists with one bound.
    ASSERT_EQ(fRecorder.boxes.size(), expected.Boxes.size());
    for (size_t i = 0; i < expected.Boxes.size(); ++i) EXPECT_EQ(fRecorder.boxes[i].text, expected.Boxes[i]);
    for (size_t i = 0; i < solution.Sheets.size(); ++i) {
      EXPECT_EQ(solution.Sheets[i].Plotted.size(), expected.Plotted[i] ? 1u : 0u) << i;
      // Zero is allowed too, as a sheet that is passed over need not have its cuts read.
      EXPECT_LE(solution.Sheets[i].CutListReads, 1) << i;
    }
  }
}

// A horizontal cut placed at its higher end carries the pieces below it past the top of the
// region it divides; a second such cut carries them further, to a cut that only they reach.
TEST_F(Plot, CutsReachedThroughRisingCutsDivideTheirPieces) {
  // The region that {0, 70, 50, 20} divides ends at 50, but the cut is placed at 70, so {25, 10,
  // 25, 70} spans the piece from 10 to 70. In the left half of that, {0, 90, 25, 60} is placed at
  // 90 and makes a piece from 60 to 90. These cuts use all six levels.
  const TCuts risingCuts = {{100, 0, 100, 100}, {0, 50, 100, 50}, {50, 0, 50, 50},  {0, 10, 50, 10},
                            {0, 70, 50, 20},    {25, 10, 25, 70}, {0, 60, 25, 60},  {0, 90, 25, 60}};
  TTestSolution solution;
  AddSheet(solution, risingCuts, {200, 100, 0, 0});
  TCuts reached = risingCuts;
  // Spans exactly the piece from 60 to 90. Being a seventh level, it turns into an error as soon
  // as it is reached.
  reached.push_back({10, 60, 10, 90});
  AddSheet(solution, reached, {200, 100, 0, 0});
  const TReferencePlot expected = ReferencePlot(solution);
  // Checks the reference first: if both walks missed the ninth cut, comparing them with each other
  // would show nothing.
  EXPECT_EQ(expected.Boxes, std::vector<std::u16string>{u"Error in sheet 2 (20.0 x 10.0): The cut tree is too deep."});
  EXPECT_EQ(Program(solution), expected.Program);
  ASSERT_EQ(fRecorder.boxes.size(), 1u);
  EXPECT_EQ(fRecorder.boxes[0].text, expected.Boxes[0]);
}

// The device name must match to the letter: another case or a trailing blank makes it another
// device. A 2D sheet without a device is written. The H number counts written lines, not sheets,
// so the ninth sheet gets H2.
TEST_F(Plot, SkipsSheetsByKindAndDeviceAndNumbersWrittenLines) {
  TTestSolution solution;
  const struct {
    uint8_t kind;
    std::optional<String> device;
    bool written;
  } sheets[] = {
      {mk1D, std::nullopt, false},
      {mk2D, u"zodadid 352-zid", false},
      {mk2D, u"Zodadid 352-ZID ", false},
      {mkUnknown, std::nullopt, false},
      {8, std::nullopt, false},
      {0x42, std::nullopt, false},
      {mk2D, std::nullopt, true},
      {mk2D, u"Other table", false},
      {mk2D, u"Zodadid 352-ZID", true},
  };
  int32_t size = 100;
  for (const auto& s : sheets) {
    // A width of its own tells which sheet a line came from: the seventh has 106, 6A, and the
    // ninth 108, 6C.
    TTestSheet& sheet = AddSheet(solution, {}, {size++, 100, 0, 0});
    sheet.Kind = s.kind;
    sheet.Device = s.device;
  }
  EXPECT_EQ(Program(solution), Lines({"[P1H1R6AR64x0y0]", "[P1H2R6CR64x0y0]"}));
  for (size_t i = 0; i < std::size(sheets); ++i)
    EXPECT_EQ(solution.Sheets[i].Plotted, sheets[i].written ? std::vector<int32_t>{1} : std::vector<int32_t>{}) << i;
}

// Both having no sheets and having none to write count as success: Program expects S_OK and
// prDone.
TEST_F(Plot, NothingToWriteGivesTheClosingLineOnly) {
  TTestSolution empty;
  EXPECT_EQ(Program(empty), "[P0H0]\r\n");
  TTestSolution skipped;
  AddSheet(skipped, {}).Kind = mk1D;
  EXPECT_EQ(Program(skipped), "[P0H0]\r\n");
}

TEST_F(Plot, ATreeTooDeepCostsItsSheetTheLineWithAnErrorBox) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.lpszClassName = u"PlotTestHost";
  RegisterClassW(&windowClass);
  // The box needs a real window as owner; with a handle that is none, the whole call fails.
  const HWND hostWindow = CreateWindowExW(0, u"PlotTestHost", u"Kalvo", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                                          nullptr);
  ASSERT_NE(hostWindow, nullptr);

  const struct {
    LCID userLocale;
    const char16_t* text;
  } cases[] = {
      {0x0409, u"Error in sheet 2 (280.0 x 207.0): The cut tree is too deep."},
      {0x0415, u"Error in sheet 2 (280,0 x 207,0): The cut tree is too deep."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.userLocale);
    // Takes over from the fixture's locale for one pass, as the decimal sign in the box text
    // depends on it.
    const TUserLocaleScope userLocale(c.userLocale);
    fRecorder.boxes.clear();
    TTestSolution solution;
    TCuts sevenLevels = kSixLevels;
    // Divides the piece from 15 to 365 and 15 to 265, which is already the sixth level, so this
    // cut would need a seventh letter.
    sevenLevels.push_back({190, 15, 190, 265});
    AddSheet(solution, {});
    TTestSheet& tooDeep = AddSheet(solution, sevenLevels, kSixLevelSheet);
    // The same tree without the extra cut, to show that six levels still pass after a failure. It
    // is the third sheet but the second line, hence H2, while the box counts sheets and says 2 for
    // the failed one.
    AddSheet(solution, kSixLevels, kSixLevelSheet);
    ASSERT_EQ(Save(solution, hostWindow), S_OK);
    EXPECT_EQ(fResult, prDone);
    EXPECT_EQ(Target(), Lines({"[P1H1RC8AR8CAx14y14]",
                               "[P1H2RAF0R816x1Ey1EX578Y3E8Z2BCW1F4Q15ERFARFAQ15EW1F4Z2BCY41FX569Y4B0Y357]"}));
    // A sheet that gets no line must not be marked as plotted.
    EXPECT_TRUE(tooDeep.Plotted.empty());
    ASSERT_EQ(fRecorder.boxes.size(), 1u);
    EXPECT_EQ(fRecorder.boxes[0].owner, hostWindow);
    EXPECT_EQ(fRecorder.boxes[0].text, c.text);
    EXPECT_EQ(fRecorder.boxes[0].caption, u"Zodadid 352-ZID");
    EXPECT_EQ(fRecorder.boxes[0].flags, MB_OK | MB_ICONERROR);
  }
  DestroyWindow(hostWindow);
  UnregisterClassW(u"PlotTestHost", nullptr);
}

// The cuts and the mark belong to the sheet step: when one of these calls fails, the sheet loses
// its line, a box tells of it, and the program goes on. SetPlotted is among them, so a sheet that
// cannot be marked gets no line either, although its cuts were read.
TEST_F(Plot, AFailingCallInsideTheSheetStepCostsOnlyThatSheet) {
  for (const char* method :
       {"GetSolutionCuts", "GetCount", "GetItem", "GetX1", "GetY1", "GetX2", "GetY2", "SetPlotted"}) {
    SCOPED_TRACE(method);
    fRecorder.boxes.clear();
    TTestSolution solution;
    // The width of -10 shows how the box formats sizes: as unsigned it is 4294967286, and in
    // tenths 429496728.6.
    TTestSheet& failing = AddSheet(solution, {{1010, 10, 1010, 2250}}, {-10, 2250, 10, 10});
    failing.Failing = method;
    TTestSheet& next = AddSheet(solution, {{1010, 10, 1010, 2250}});
    // The second sheet gets H1, as the failed one used up no number.
    EXPECT_EQ(Program(solution), Lines({"[P1H1RC8AR8CAx14y14X3E8X898]"}));
    EXPECT_TRUE(failing.Plotted.empty());
    EXPECT_EQ(next.Plotted, std::vector<int32_t>{1});
    ASSERT_EQ(fRecorder.boxes.size(), 1u);
    // 80004005 is E_FAIL, the code the double returned.
    EXPECT_EQ(fRecorder.boxes[0].text, u"Error in sheet 1 (429496728.6 x 225.0): OLE error 80004005");
    EXPECT_EQ(fDebug.lines, std::vector<std::u16string>{u"Zodadid 352-ZID: " + fRecorder.boxes[0].text});
    // The capture lasts for the whole test, and the check above expects exactly one line.
    fDebug.lines.clear();
  }
}

// These calls come before the sheet step, where no single sheet can be given up. The caller gets
// E_UNEXPECTED instead of the E_FAIL that the double returned.
TEST_F(Plot, AFailingCallOutsideTheSheetStepFailsTheWholeCall) {
  for (const char* method : {"GetSheetCount", "GetSheet", "GetStockSheet", "GetMaterial", "GetKind", "GetDevice",
                             "GetPlotterName", "GetDimensions"}) {
    SCOPED_TRACE(method);
    // Known contents, to show that the target is left alone even though the first sheet could be
    // written.
    WriteTarget("old program\r\n");
    TTestSolution solution;
    AddSheet(solution, {});
    TTestSheet& sheet = AddSheet(solution, {{1010, 10, 1010, 2250}});
    // Without a device GetPlotterName would not be asked, and its fault would not occur.
    sheet.Device = u"Zodadid 352-ZID";
    sheet.Failing = method;
    // The name is set in both places; the solution answers to the first two methods, the sheet to
    // the others.
    solution.Failing = method;
    EXPECT_EQ(Save(solution), E_UNEXPECTED);
    EXPECT_EQ(Target(), "old program\r\n");
    EXPECT_TRUE(fRecorder.boxes.empty());
  }
}

TEST_F(Plot, NilWhereAnInterfaceWasPromisedIsAFailingCall) {
  for (const char* method : {"GetSolutionCuts", "GetItem"}) {
    SCOPED_TRACE(method);
    fRecorder.boxes.clear();
    TTestSolution solution;
    AddSheet(solution, {{1010, 10, 1010, 2250}}).Nil = method;
    EXPECT_EQ(Program(solution), "[P0H0]\r\n");
    ASSERT_EQ(fRecorder.boxes.size(), 1u);
    // 80004003 is E_POINTER: success with a null object is treated like a call that failed with
    // this code.
    EXPECT_EQ(fRecorder.boxes[0].text, u"Error in sheet 1 (321.0 x 225.0): OLE error 80004003");
  }
  // The saves above left a program here, which would defeat the checks that no file is made.
  std::filesystem::remove(fTarget);
  for (const char* method : {"GetStockSheet", "GetMaterial"}) {
    SCOPED_TRACE(method);
    TTestSolution solution;
    AddSheet(solution, {}).Nil = method;
    EXPECT_EQ(Save(solution), E_UNEXPECTED);
    EXPECT_FALSE(std::filesystem::exists(fTarget));
  }
  TKvpResult result = prNotSupported;
  const BSTR fileName = StringToBstr(Utf8ToString(fTarget.string()));
  // A null solution fails in the same way, before a file is made.
  EXPECT_EQ(plugin->BatchSavePlot(nullptr, 0, fileName, nullptr, &result), E_UNEXPECTED);
  SysFreeString(fileName);
  EXPECT_FALSE(std::filesystem::exists(fTarget));
}

// A sheet may be left out only if the user is told. When the box does not appear, the call fails
// and the old program stays.
TEST_F(Plot, AnErrorBoxThatCannotBeShownFailsTheWholeCall) {
  const auto failingSheet = [this](TTestSolution& aSolution) {
    AddSheet(aSolution, {{1010, 10, 1010, 2250}}).Failing = "GetItem";
  };
  WriteTarget("old program\r\n");
  {
    SCOPED_TRACE("the owner is not a window, so the system shows no box");
    TTestSolution solution;
    failingSheet(solution);
    // A handle value that belongs to no window.
    EXPECT_EQ(Save(solution, reinterpret_cast<HWND>(0x4242)), E_UNEXPECTED);
    EXPECT_EQ(Target(), "old program\r\n");
    EXPECT_TRUE(fRecorder.boxes.empty());
  }
  {
    SCOPED_TRACE("showing the box raises");
    // The exception must end inside the plug-in and come back as a result code, not pass through
    // the interface call.
    SetMessageBoxResponder([](HWND, std::u16string_view, std::u16string_view, UINT) -> int {
      throw Exception("No box today!");
    });
    TTestSolution solution;
    failingSheet(solution);
    EXPECT_EQ(Save(solution), E_UNEXPECTED);
    EXPECT_EQ(Target(), "old program\r\n");
  }
}

TEST_F(Plot, OutsideInitializeAndFinalizeThereIsNoProgram) {
  TKvpResult result = prFailed;
  ASSERT_EQ(plugin->Finalize(&result), S_OK);
  TTestSolution solution;
  AddSheet(solution, {});
  EXPECT_EQ(Save(solution), E_UNEXPECTED);
  EXPECT_FALSE(std::filesystem::exists(fTarget));
  // TearDown finalizes the plug-in and expects success, so it has to be started again.
  ASSERT_EQ(plugin->Initialize(nullptr, 0x0409, &kalvo, &result), S_OK);
}

TEST_F(Plot, AUtf8CodePageWritesTheByteOrderMarkFirst) {
  const UINT previous = GetACP();
  // Tried before anything is saved: if the code page cannot be set, the test stops with the old
  // one in place.
  ASSERT_TRUE(SetSystemAnsiCodePage(CP_UTF8));
  TTestSolution solution;
  AddSheet(solution, {});
  const std::string program = Program(solution);
  // Put back before the comparison, so that whatever its outcome the next test does not write a
  // byte order mark.
  SetSystemAnsiCodePage(previous);
  EXPECT_EQ(program, "\xEF\xBB\xBF" + Lines({"[P1H1RC8AR8CAx14y14]"}));
}

// A copy of the module without its language data file beside it: captions 23 and 24 are the
// built-in English texts.
TEST_F(Plot, WithoutTheLanguageFileTheBoxSpeaksBuiltInEnglish) {
  // The module looks for its language file in its own folder, so a copy in the empty test folder
  // finds none.
  const std::filesystem::path copy = fFolder / "Zodadid352ZID.so";
  std::filesystem::copy_file(ZK_BIN_DIR "/Zodadid352ZID.so", copy);
  void* module = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  // The entry point is looked up in the copy, so this plug-in is separate from the fixture's,
  // which stays started.
  const auto entry = reinterpret_cast<TKvpInitializeProc>(dlsym(module, "KvpInitialize"));
  TComPtr<IKvPlugin> bare;
  entry(bare.Out(), u"Software\\Kalvo\\Plugins", 0x0409, &kalvo);
  ASSERT_TRUE(bare);
  // The missing file is reported once on the debugger output and does not keep the plug-in from
  // starting.
  EXPECT_EQ(fDebug.lines, std::vector<std::u16string>{u"Cannot read the language file \"" +
                                                      Utf8ToString((fFolder / "Zodadid352ZID.zld").string()) +
                                                      u"\": The system cannot find the file specified"});

  TTestSolution solution;
  TCuts sevenLevels = kSixLevels;
  // The seventh level again, for the one text; the failing GetItem below brings up the other.
  sevenLevels.push_back({190, 15, 190, 265});
  AddSheet(solution, sevenLevels, kSixLevelSheet);
  AddSheet(solution, {{1010, 10, 1010, 2250}}).Failing = "GetItem";
  const BSTR fileName = StringToBstr(Utf8ToString(fTarget.string()));
  TKvpResult result = prFailed;
  EXPECT_EQ(bare->BatchSavePlot(nullptr, 0, fileName, &solution, &result), S_OK);
  SysFreeString(fileName);
  EXPECT_EQ(result, prDone);
  ASSERT_EQ(fRecorder.boxes.size(), 2u);
  EXPECT_EQ(fRecorder.boxes[0].text, u"Error in sheet 1 (280.0 x 207.0): The cut tree is too deep.");
  EXPECT_EQ(fRecorder.boxes[1].text, u"Error in sheet 2 (321.0 x 225.0): OLE error 80004005");
  EXPECT_EQ(bare->Finalize(&result), S_OK);
  // The plug-in's code lives in the copy, so its last reference must go before the module is
  // unloaded.
  bare.Reset();
  dlclose(module);
}

// A file that cannot be written is reported as S_OK with prFailed, unlike the faults in reading
// the solution, which give E_UNEXPECTED.
TEST_F(Plot, AnUnwritableTargetFailsAndKeepsWhatWasThere) {
  TTestSolution solution;
  // Twenty lines of at least 76 bytes, so the program is sure to go past the limit of 100 bytes
  // set below.
  for (int i = 0; i < 20; ++i) AddSheet(solution, kSixLevels, kSixLevelSheet);

  fTarget = fFolder / "missing" / "program.opt";
  EXPECT_EQ(Save(solution), S_OK);
  EXPECT_EQ(fResult, prFailed);

  fTarget = fFolder / "folder.opt";
  std::filesystem::create_directory(fTarget);
  // Makes the folder non-empty, so that its contents show whether the save removed or replaced it.
  std::ofstream(fTarget / "inside") << "kept";
  EXPECT_EQ(Save(solution), S_OK);
  EXPECT_EQ(fResult, prFailed);
  EXPECT_TRUE(std::filesystem::exists(fTarget / "inside"));
  std::filesystem::remove_all(fTarget);

  // A write that fails half-way: files may not grow past 100 bytes.
  fTarget = fFolder / "program.opt";
  WriteTarget("old program\r\n");
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit small = {100, limit.rlim_max};
  // Going past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error that the plug-in can report.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  const HRESULT status = Save(solution);
  // Lifted before any check, since the limit holds for all files this process writes, a test log
  // included.
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(status, S_OK);
  EXPECT_EQ(fResult, prFailed);
  EXPECT_EQ(Target(), "old program\r\n");
  // The target is the sole entry: the failed write left no partial file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fFolder), std::filesystem::directory_iterator()), 1);
  EXPECT_TRUE(fRecorder.boxes.empty());
  EXPECT_EQ(fDebug.lines.back(), u"Zodadid 352-ZID: the program was not saved: Cannot write file \"" +
                                     Utf8ToString(fTarget.string()) +
                                     u"\". The file size exceeds the limit allowed and cannot be saved");
  // Sheets stay marked although the file could not be written.
  EXPECT_EQ(solution.Sheets[0].Plotted, (std::vector<int32_t>{1, 1, 1}));
}

// Targets that are not plain files with one name are written where they are; the program is
// the same whatever it reaches.
TEST_F(Plot, PipesDevicesAndFilesWithMoreLinksGetTheProgramInPlace) {
  TTestSolution solution;
  AddSheet(solution, {{1010, 10, 1010, 2250}});
  const std::string program = Lines({"[P1H1RC8AR8CAx14y14X3E8X898]"});
  {
    SCOPED_TRACE("a named pipe");
    fTarget = fFolder / "pipe";
    // The reader has to be there before the save, because opening a pipe for writing waits for
    // one.
    TFifoReader reader(fTarget.string());
    ASSERT_TRUE(reader.Made());
    EXPECT_EQ(Save(solution), S_OK);
    EXPECT_EQ(fResult, prDone);
    EXPECT_EQ(reader.Bytes(), program);
    EXPECT_TRUE(IsFifo(fTarget.string()));
  }
  {
    SCOPED_TRACE("a file with a second name");
    fTarget = fFolder / "program.opt";
    // Longer than the new program, so a tail of the old one would show if the file were not cut to
    // length.
    WriteTarget("old program, a longer one than the new\r\n");
    std::filesystem::create_hard_link(fTarget, fFolder / "second.opt");
    EXPECT_EQ(Program(solution), program);
    // Replacing the file by a new one would leave the second name with the old program and bring
    // this count down to 1.
    EXPECT_EQ(std::filesystem::hard_link_count(fTarget), 2u);
    fTarget = fFolder / "second.opt";
    EXPECT_EQ(Target(), program);
  }
  // The pipe and the two names of the file; nothing temporary remains.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fFolder), std::filesystem::directory_iterator()), 3);
  EXPECT_TRUE(fDebug.lines.empty());
  fTarget = fFolder / "null";
  // Making a device can be refused, and the skip ends the test, so this case comes last.
  if (const std::string why = MakeCharDevice(fTarget.string(), 1, 3); !why.empty()) GTEST_SKIP() << why;
  // The device swallows what is written and reads back as empty; Program still expects prDone.
  EXPECT_EQ(Program(solution), "");
  EXPECT_TRUE(IsCharDevice(fTarget.string()));
}

TEST_F(Plot, ATargetThatCannotBeWrittenFailsWithItsReasonOnTheDebuggerOutput) {
  MakeLinkLoop(fFolder);
  // The link points into a folder that does not exist, so writing through it fails on the path and
  // not on the name.
  std::filesystem::create_symlink("none/program.opt", fFolder / "away");
  const std::string full = (fFolder / "full").string();
  // An empty answer means that the device was made; otherwise it holds the reason for the skip at
  // the end.
  const std::string why = MakeCharDevice(full, 1, 7);
  struct TCase {
    const char* name;
    const char16_t* failure;
  };
  std::vector<TCase> cases = {{"loop1", u"Cannot create file \"%s\". The name of the file cannot be resolved by the system"},
                              {"away", u"Cannot create file \"%s\". The system cannot find the path specified"}};
  // Opening this device works and writing fails, hence "write" where the other two say "create".
  if (why.empty()) cases.push_back({"full", u"Cannot write file \"%s\". There is not enough space on the disk"});
  TTestSolution solution;
  AddSheet(solution, {});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    fDebug.lines.clear();
    fTarget = fFolder / c.name;
    EXPECT_EQ(Save(solution), S_OK);
    EXPECT_EQ(fResult, prFailed);
    String failure = c.failure;
    // The expected message names the link itself, not what it points to.
    failure.replace(failure.find(u"%s"), 2, Utf8ToString(fTarget.string()));
    EXPECT_EQ(fDebug.lines, std::vector<std::u16string>{u"Zodadid 352-ZID: the program was not saved: " + failure});
  }
  // Both links must still be links with their old targets: a failed save may not put a file in
  // their place.
  EXPECT_EQ(std::filesystem::read_symlink(fFolder / "loop1"), "loop2");
  EXPECT_EQ(std::filesystem::read_symlink(fFolder / "away"), "none/program.opt");
  // Skips after the loop, so the two link cases are checked even where no device can be made.
  if (!why.empty()) GTEST_SKIP() << "a full device: " << why;
  EXPECT_TRUE(IsCharDevice(full));
}

}  // namespace
