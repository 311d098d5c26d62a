#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "Foundation/uDvApplication.h"
#include "Foundation/uDvRegistry.h"
#include "platform/rtl/StringLists.h"
#include "platform/vcl/Forms.h"
#include "platform/winapi/user/Windows.h"
#include "platform/winapi/user/Monitors.h"
#include "tests/support/RegistryDatabase.h"
#include "tests/support/RegistryScope.h"
#include "tests/support/TestWindowClass.h"

namespace {

constexpr char16_t kKey[] = u"Software\\Kalvo";
constexpr char16_t kFormKey[] = u"\\Software\\Kalvo\\Window Sizes\\AboutForm";

// The primary monitor at 144 pixels per inch, a second one left of it at 96.
const std::vector<TMonitorLayout> kTwoMonitors = {
    {{0, 0, 2880, 1620}, {0, 0, 2880, 1580}, 144},
    {{-1920, 0, 0, 1080}, {-1920, 0, 0, 1040}, 96},
};
constexpr POINT kPrimaryCenter{1440, 790};
constexpr POINT kSecondCenter{-960, 520};

struct TStored {
  std::optional<int32_t> left, top, width, height, state, centerX, centerY;
};

struct TBounds {
  int left, top, width, height;
  bool operator==(const TBounds&) const = default;
};

std::ostream& operator<<(std::ostream& aOut, const TBounds& aBounds) {
  return aOut << "(" << aBounds.left << ", " << aBounds.top << ", " << aBounds.width << ", " << aBounds.height << ")";
}

class WindowPlacement : public ::testing::Test {
 protected:
  WindowPlacement() : fMonitors(SetMonitorLayouts(kTwoMonitors)) {
    uForms::Initialization();
    uDvApplication::Initialization();
    fForm = new TForm(nullptr);
    fForm->SetName(u"AboutForm");
    fForm->SetBounds(10, 20, 300, 200);
  }
  ~WindowPlacement() override {
    delete fForm;
    uDvApplication::Finalization();
    uForms::Finalization();
    SetMonitorLayouts(fMonitors);
  }

  static void Store(const String& aKey, const TStored& aStored) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(aKey, true));
    const std::pair<const char16_t*, std::optional<int32_t>> values[] = {
        {u"Left", aStored.left},   {u"Top", aStored.top}, {u"Width", aStored.width},
        {u"Height", aStored.height}, {u"WindowState", aStored.state}, {u"Monitor Center X", aStored.centerX},
        {u"Monitor Center Y", aStored.centerY}};
    for (const auto& [name, value] : values)
      if (value) reg.WriteInteger(name, *value);
  }
  static TStored Normal(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight, POINT aCenter) {
    return {aLeft, aTop, aWidth, aHeight, 0, aCenter.x, aCenter.y};
  }

  TBounds Bounds() const { return {fForm->Left(), fForm->Top(), fForm->Width(), fForm->Height()}; }
  // The bounds that centre the form, as it is, on aMonitor's work area.
  TBounds Centered(size_t aMonitor) const {
    const RECT& area = kTwoMonitors[aMonitor].WorkArea;
    return {area.left + (area.right - area.left - fForm->Width()) / 2,
            area.top + (area.bottom - area.top - fForm->Height()) / 2, fForm->Width(), fForm->Height()};
  }
  static void DeliverPostedMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

  TRegistryScope fRegistry;
  std::vector<TMonitorLayout> fMonitors;
  TForm* fForm = nullptr;
};

TEST_F(WindowPlacement, SaveWritesSevenValuesAt96PixelsPerInch) {
  fForm->SetPixelsPerInch(144);
  fForm->SetBounds(150, 300, 600, 450);
  DvApplication->SaveWindowRect(fForm, kKey);
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(kFormKey, false));
  TStringList names;
  reg.GetValueNames(names);
  const std::vector<String> expectedNames = {u"Left", u"Top", u"Width", u"Height", u"WindowState",
                                             u"Monitor Center X", u"Monitor Center Y"};
  ASSERT_EQ(names.Count(), 7);
  const int32_t expected[] = {100, 200, 400, 300, 0, 1440, 790};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(names.Strings(i), expectedNames[i]);
    EXPECT_EQ(reg.ReadInteger(expectedNames[i]), expected[i]) << StringToUtf8(expectedNames[i]);
  }
  fForm->SetBounds(-1000, 10, 100, 100);
  fForm->SetPixelsPerInch(96);
  DvApplication->SaveWindowRect(fForm, kKey);
  reg.OpenKey(kFormKey, false);
  EXPECT_EQ(reg.ReadInteger(u"Monitor Center X"), -960) << "the monitor nearest to the form's window";
  EXPECT_EQ(reg.ReadInteger(u"Left"), -1000);
}

TEST_F(WindowPlacement, RestoredOnTheMonitorItWasOn) {
  const struct {
    const char* name;
    TStored stored;
    TFormBorderStyle style;
    TBounds bounds;
  } cases[] = {
      {"144 ppi, sizeable", Normal(100, 50, 400, 300, kPrimaryCenter), bsSizeable, {150, 75, 600, 450}},
      {"144 ppi, sizeable tool", Normal(100, 50, 400, 300, kPrimaryCenter), bsSizeToolWin, {150, 75, 600, 450}},
      {"144 ppi, dialog keeps its size", Normal(100, 50, 400, 300, kPrimaryCenter), bsDialog, {150, 75, 300, 200}},
      {"96 ppi", Normal(-1500, 100, 400, 300, kSecondCenter), bsSizeable, {-1500, 100, 400, 300}},
      {"a centre of no monitor: the nearest", Normal(-1500, 100, 400, 300, POINT{-9000, 500}), bsSizeable,
       {-1500, 100, 400, 300}},
      {"a centre at the right end of the range: the nearest", Normal(100, 50, 400, 300, POINT{INT32_MAX, 500}),
       bsSizeable, {150, 75, 600, 450}},
      {"a centre at the lower left end of the range: the nearest",
       Normal(-1500, 100, 400, 300, POINT{INT32_MIN, INT32_MAX}), bsSizeable, {-1500, 100, 400, 300}},
      {"left beyond the right edge", Normal(0, 100, 400, 300, kSecondCenter), bsSizeable, {-400, 100, 400, 300}},
      {"right edge left of the work area", Normal(-2400, 100, 400, 300, kSecondCenter), bsSizeable,
       {-1920, 100, 400, 300}},
      {"right edge on the work area's left edge", Normal(-2320, 100, 400, 300, kSecondCenter), bsSizeable,
       {-1920, 100, 400, 300}},
      {"partly visible stays", Normal(-2000, -250, 400, 300, kSecondCenter), bsSizeable, {-2000, -250, 400, 300}},
      {"bottom edge on the work area's top edge", Normal(-1500, -300, 400, 300, kSecondCenter), bsSizeable,
       {-1500, 0, 400, 300}},
      {"top below the bottom edge", Normal(-1500, 5000, 400, 300, kSecondCenter), bsSizeable, {-1500, 740, 400, 300}},
      {"huge sizes are capped", Normal(-1500, 0, 100000, 2000000000, kSecondCenter), bsSizeable,
       {-1500, 0, 32767, 32767}},
      {"a state outside 0 to 2 restores the rest", {-1500, 100, 400, 300, 5, -960, 520}, bsSizeable,
       {-1500, 100, 400, 300}},
      {"0x100: normal by its lowest byte", {-1500, 100, 400, 300, 0x100, -960, 520}, bsSizeable,
       {-1500, 100, 400, 300}},
  };
  for (const auto& c : cases) {
    Store(kFormKey, c.stored);
    fForm->SetBorderStyle(c.style);
    fForm->SetPixelsPerInch(96);
    fForm->SetBounds(10, 20, 300, 200);
    DvApplication->JustReadWindowRect(fForm, kKey);
    EXPECT_EQ(Bounds(), c.bounds) << c.name;
    EXPECT_EQ(fForm->WindowState(), wsNormal) << c.name;
  }
}

TEST_F(WindowPlacement, WithoutAStoredPlacementTheFormIsCentred) {
  const struct {
    const char* name;
    TStored stored;
  } cases[] = {
      {"nothing stored", {}},
      {"no Monitor Center Y", {-1500, 100, 400, 300, 0, -960, std::nullopt}},
      {"width 0", Normal(-1500, 100, 0, 300, kSecondCenter)},
      {"negative height", Normal(-1500, 100, 400, -5, kSecondCenter)},
  };
  for (const auto& c : cases) {
    const TRegistryScope fresh;
    if (c.stored.left) Store(kFormKey, c.stored);
    fForm->SetBounds(-1800, 20, 300, 200);  // on the second monitor
    DvApplication->JustReadWindowRect(fForm, kKey);
    EXPECT_EQ(Bounds(), Centered(1)) << c.name;
  }
  const TRegistryScope fresh;
  fForm->SetBounds(10, 20, 300, 200);
  DvApplication->ReadWindowRect(fForm, u"Software\\Nothing", true);
  EXPECT_EQ(Bounds(), Centered(0));
}

TEST_F(WindowPlacement, MaximisedComesBackThroughThePostedSystemCommand) {
  Store(kFormKey, {-1500, 100, 400, 300, 2, -960, 520});
  fForm->SetBounds(10, 20, 300, 200);
  DvApplication->JustReadWindowRect(fForm, kKey);
  EXPECT_EQ(fForm->WindowState(), wsNormal) << "not before the message is taken";
  DeliverPostedMessages();
  EXPECT_EQ(fForm->WindowState(), wsMaximized);
  fForm->SetWindowState(wsNormal);  // a maximised form takes its monitor's work area
  EXPECT_EQ(Bounds(), (TBounds{10, 20, 300, 200})) << "the normal place is kept";
}

TEST_F(WindowPlacement, TheStoredStateIsTheValuesLowestByte) {
  const struct {
    int32_t stored;
    TWindowState state;
  } cases[] = {{0x101, wsMinimized}, {0x102, wsMaximized}, {-254, wsMaximized}, {0x7FFFFF01, wsMinimized}};
  for (const auto& c : cases) {
    Store(kFormKey, {-1500, 100, 400, 300, c.stored, -960, 520});
    fForm->SetWindowState(wsNormal);
    fForm->SetBounds(10, 20, 300, 200);
    DvApplication->JustReadWindowRect(fForm, kKey);
    DeliverPostedMessages();
    EXPECT_EQ(fForm->WindowState(), c.state) << c.stored;
  }
  fForm->SetWindowState(wsNormal);
  EXPECT_EQ(Bounds(), (TBounds{10, 20, 300, 200})) << "the stored place is not applied";
}

TEST_F(WindowPlacement, MinimisedOnlyWhereAllowed) {
  Store(kFormKey, {-1500, 100, 400, 300, 1, -960, 520});
  Store(u"\\Base\\8.2\\Window Sizes\\AboutForm", {-1500, 100, 400, 300, 1, -960, 520});
  DvApplication->ReadWindowRect(fForm, u"Base", false);
  EXPECT_EQ(fForm->WindowState(), wsNormal);
  EXPECT_EQ(Bounds(), (TBounds{10, 20, 300, 200}));
  DvApplication->ReadWindowRect(fForm, u"Base", true);
  EXPECT_EQ(fForm->WindowState(), wsMinimized);
  fForm->SetWindowState(wsNormal);
  DvApplication->JustReadWindowRect(fForm, kKey);
  EXPECT_EQ(fForm->WindowState(), wsMinimized);
  EXPECT_EQ(Bounds(), (TBounds{10, 20, 300, 200}));
}

TEST_F(WindowPlacement, DimsRestoreTheSizeAtTheFormsScale) {
  Store(kFormKey, Normal(-1500, 100, 400, 300, kSecondCenter));
  const struct {
    TFormBorderStyle style;
    int ppi;
    TBounds bounds;
  } cases[] = {{bsSizeable, 144, {10, 20, 600, 450}}, {bsSizeable, 96, {10, 20, 400, 300}}, {bsSingle, 144, {10, 20, 300, 200}}};
  for (const auto& c : cases) {
    fForm->SetBounds(10, 20, 300, 200);
    fForm->SetBorderStyle(c.style);
    fForm->SetPixelsPerInch(c.ppi);
    DvApplication->JustReadWindowDims(fForm, kKey);
    EXPECT_EQ(Bounds(), c.bounds) << c.ppi;
  }
}

TEST_F(WindowPlacement, AFormInAForeignParentWindowIsKeptOnTheScreenInItsParentsCoordinates) {
  const TTestWindowClass windows(u"KalvoMain");
  const HWND host = windows.Make(0, 100, 200, 800, 600);
  fForm->SetParentWindow(host);
  ASSERT_TRUE(GetWindowLongPtrW(fForm->Handle(), GWL_STYLE) & WS_CHILD);
  const struct {
    TStored stored;
    TBounds bounds;
  } cases[] = {
      {Normal(-2000, 10, 400, 300, kPrimaryCenter), {-100, 15, 600, 450}},  // screen -2900 moves to 0
      {Normal(-20, 10, 400, 300, kPrimaryCenter), {-30, 15, 600, 450}},     // screen 70 stays
  };
  for (const auto& c : cases) {
    Store(kFormKey, c.stored);
    DvApplication->JustReadWindowRect(fForm, kKey);
    EXPECT_EQ(Bounds(), c.bounds);
  }
  delete fForm;
  fForm = nullptr;
  DestroyWindow(host);
}

TEST_F(WindowPlacement, AnOlderVersionsPlacementsAreCopiedToThisOne) {
  Store(u"\\Base\\8.1\\Window Sizes\\AboutForm", Normal(-1500, 100, 400, 300, kSecondCenter));
  Store(u"\\Base\\8.1\\Window Sizes\\Other\\Deeper", {1, 2, 3, 4, 0, 5, 6});
  DvApplication->ReadWindowRect(fForm, u"Base", false);
  EXPECT_EQ(Bounds(), (TBounds{-1500, 100, 400, 300}));
  TDvRegistry reg;
  EXPECT_TRUE(reg.KeyExists(u"\\Base\\8.1\\Window Sizes\\AboutForm")) << "the older key stays";
  ASSERT_TRUE(reg.OpenKey(u"\\Base\\8.2\\Window Sizes\\Other\\Deeper", false)) << "subkeys come along";
  EXPECT_EQ(reg.ReadInteger(u"Monitor Center Y"), 6);

  Store(u"\\Base\\8.1\\Window Sizes\\AboutForm", Normal(-1700, 100, 400, 300, kSecondCenter));
  DvApplication->ReadWindowRect(fForm, u"Base", false);
  EXPECT_EQ(Bounds(), (TBounds{-1500, 100, 400, 300})) << "the second call reads 8.2";
}

TEST_F(WindowPlacement, ACopyThatFailsIsMadeAgainNextTime) {
  Store(u"\\Base\\8.1\\Window Sizes\\AboutForm", Normal(-1500, 100, 400, 300, kSecondCenter));
  Store(u"\\Base\\8.1\\Window Sizes\\Other", {1, 2, 3, 4, 0, 5, 6});
  // The database refuses the copy's last value, after the keys and the first values were written.
  EditDatabase(fRegistry.DatabasePath(),
               "CREATE TRIGGER refuse BEFORE INSERT ON key_values WHEN NEW.name = 'Monitor Center Y' AND"
               " NEW.key_id IN (SELECT id FROM keys WHERE path LIKE '%8.2%Other')"
               " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  fForm->SetBounds(-1800, 20, 300, 200);
  DvApplication->ReadWindowRect(fForm, u"Base", false);
  EXPECT_EQ(Bounds(), Centered(1));
  TDvRegistry reg;
  EXPECT_FALSE(reg.KeyExists(u"\\Base\\8.2")) << "what the copy made is gone";

  EditDatabase(fRegistry.DatabasePath(), "DROP TRIGGER refuse");
  DvApplication->ReadWindowRect(fForm, u"Base", false);
  EXPECT_EQ(Bounds(), (TBounds{-1500, 100, 400, 300})) << "copied the next time";
  EXPECT_TRUE(reg.KeyExists(u"\\Base\\8.2\\Window Sizes\\Other"));
}

}  // namespace
