/*
 * Opens the real about box on a headless display and checks its texts, placement, scaling, link
 * and painting. About is modal and returns after the box has closed, so a test hands Show a step;
 * a timer runs that step inside the modal loop, and the step has to close the box, mostly with
 * Esc. Values wanted afterwards are copied out to locals, because fAbout is null again once Show
 * returns. Placement goes through the registry, which TRegistryScope keeps apart for each test or
 * case.
 */
#include <gtest/gtest.h>

#include <absl/cleanup/cleanup.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Components/uZkUxTheme.h"
#include "Plugins/Zodadid/uAboutForm.h"
#include "Plugins/Zodadid/uPluginMain.h"
#include "Plugins/Zodadid/udmKvBotMain.h"
#include "platform/winapi/core/Processes.h"
#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/display/Headless.h"
#include "platform/winapi/gdi/Png.h"
#include "platform/winapi/registry/Registry.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/GuiResources.h"
#include "platform/winapi/user/Monitors.h"
#include "platform/winapi/user/Timers.h"
#include "platform/winapi/user/WindowPaint.h"
#include "tests/support/DebugCapture.h"
#include "tests/support/RegistryDatabase.h"
#include "tests/support/RegistryScope.h"
#include "tests/support/RegistryValues.h"
#include "tests/support/ShellLaunches.h"
#include "tests/support/WindowPixels.h"

namespace {

constexpr int32_t kPolish = 0x0415;
constexpr int32_t kEnglish = 0x0409;
constexpr int32_t kGerman = 0x0407;
constexpr const char16_t* kRoot = u"Software\\KvhostTest\\Kalvo";
constexpr const char16_t* kPlacement = u"Software\\KvhostTest\\Kalvo\\Window Sizes\\fAbout";

// Runs a step of the test inside the box's modal loop, once the box is shown and active.
class TInsideTheBox {
 public:
  // Has to be called before the box is opened: the timer belongs to no window, so it ticks in
  // whichever message loop runs next, which is the modal one.
  static void Run(std::function<void(TfAbout&)> aStep) {
    theStep = std::move(aStep);
    theFailure = nullptr;
    theTimer = SetTimer(nullptr, 0, 1, &Tick);
  }
  // Called after About has returned. The timer is still set only if the box never became active,
  // for example when About failed early; it is stopped so that a stale step cannot run in a later
  // box. A failure kept by Tick is thrown again here, outside the modal loop, where the test
  // framework can report it.
  static void Finish() {
    if (theTimer) KillTimer(nullptr, theTimer);
    theTimer = 0;
    if (theFailure) std::rethrow_exception(theFailure);
  }

 private:
  // Ticks come before the box exists or is active too; those return and leave the timer running
  // for another try.
  static void Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (!fAbout || !fAbout->HandleAllocated() || GetActiveWindow() != fAbout->Handle()) return;
    // The timer stops before the step starts, because a step may process messages itself and would
    // otherwise be entered a second time.
    KillTimer(nullptr, theTimer);
    theTimer = 0;
    try {
      theStep(*fAbout);
    } catch (...) {
      // The exception is kept rather than let through the modal loop, and the box is closed in the
      // step's place; without that Close the loop would wait for ever.
      theFailure = std::current_exception();
      fAbout->Close();
    }
  }
  static inline std::function<void(TfAbout&)> theStep;
  static inline std::exception_ptr theFailure;
  static inline UINT_PTR theTimer = 0;
};

struct TBoxTexts {
  String caption, name, version, pluginFor, author, copyright, ok;
};

TBoxTexts TextsOf(TfAbout& aBox) {
  return {aBox.Caption(),           aBox.lName->Caption(),         aBox.lVersion->Caption(),
          aBox.ZkLabel1->Caption(), aBox.lAuthorsLabel->Caption(), aBox.lCopyrightLalbel->Caption(),
          aBox.bOK->Caption()};
}

// Every later value write of the database is refused.
void RefuseValueWrites(const std::string& aDatabase) {
  // A trigger covers one kind of event, so inserts and updates each get their own. A value is then
  // refused whether or not it was stored before, while reads go on working.
  for (const char* event : {"INSERT", "UPDATE"}) {
    const std::string sql = std::string("CREATE TRIGGER refuse_") + event + " BEFORE " + event +
                            " ON key_values BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    EditDatabase(aDatabase, sql.c_str());
  }
}

class AboutBox : public testing::Test {
 protected:
  // The headless display is chosen before the first window is made. The host window stands in for
  // the application that owns the box, and the plug-in starts in English, so a test that sets no
  // language sees English texts.
  void SetUp() override {
    UseHeadlessDisplay();
    fHost = CreateWindowExW(0, u"STATIC", u"Kalvo", 0, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(plugin.Initialize(kRoot, kEnglish, nullptr), prDone);
  }
  void TearDown() override {
    plugin.Finalize();
    DestroyWindow(fHost);
  }

  // Shows the box; aStep runs inside it and must close it.
  TKvpResult Show(std::function<void(TfAbout&)> aStep) {
    // The order matters: the step has to be waiting before About enters its loop, and Finish may
    // throw, so the result is taken first.
    TInsideTheBox::Run(std::move(aStep));
    const TKvpResult result = plugin.About(fHost);
    TInsideTheBox::Finish();
    return result;
  }
  static void Press(WORD aKey) {
    HeadlessKey(aKey, true);
    HeadlessKey(aKey, false);
  }
  // aX and aY count from the control's own corner and are moved into the box's coordinates: with
  // the OK button at (346, 138), the offset (30, 12) becomes (376, 150). This holds for controls
  // placed directly on the box.
  static void Click(TfAbout& aBox, TControl& aControl, int aX, int aY) {
    for (const auto kind : {TDisplayEventKind::ButtonDown, TDisplayEventKind::ButtonUp})
      HeadlessMouse(kind, aBox.Handle(), aControl.Left() + aX, aControl.Top() + aY);
  }

  // Declared before the plug-in, so it is built first and destroyed last; the plug-in's whole life
  // falls inside the test's own registry.
  TRegistryScope fRegistry;
  TPluginMain plugin;
  HWND fHost = nullptr;
};

}  // namespace

TEST_F(AboutBox, TextsInEachLanguage) {
  const struct {
    int32_t Language;
    TBoxTexts Texts;
  } cases[] = {
      {kEnglish,
       {u"About...", u"Zodadid 352-ZID", u"Version 0.0.0.0", u"Plug-in for Kalvo", u"Author:", u"Copyright:", u"OK"}},
      {kPolish,
       {u"O programie...", u"Zodadid 352-ZID", u"Wersja 0.0.0.0", u"Wtyczka dla programu Kalvo", u"Autor:",
        u"Copyright:", u"OK"}},
      {kGerman, {u"Info...", u"Zodadid 352-ZID", u"Version 0.0.0.0", u"Plug-in für Kalvo", u"Autor:", u"Copyright:", u"OK"}},
  };
  for (const auto& c : cases) {
    // The language changes while no box is open, so each Show builds a new box that reads its
    // texts in that language.
    plugin.DoSetLanguageId(c.Language);
    TBoxTexts seen;
    EXPECT_EQ(Show([&](TfAbout& aBox) {
                seen = TextsOf(aBox);
                Press(VK_ESCAPE);
              }),
              prDone);
    EXPECT_EQ(seen.caption, c.Texts.caption);
    EXPECT_EQ(seen.name, c.Texts.name);
    EXPECT_EQ(seen.version, c.Texts.version) << "the test program has no version record";
    EXPECT_EQ(seen.pluginFor, c.Texts.pluginFor);
    EXPECT_EQ(seen.author, c.Texts.author);
    EXPECT_EQ(seen.copyright, c.Texts.copyright);
    EXPECT_EQ(seen.ok, c.Texts.ok);
    EXPECT_EQ(fAbout, nullptr) << "freed after it closed";
  }
}

TEST_F(AboutBox, WithoutALanguageFileTheDesignTextsShow) {
  dmKvBotMain->ZkWM->SetLanguageFile(u"");
  TBoxTexts seen;
  Show([&](TfAbout& aBox) {
    seen = TextsOf(aBox);
    Press(VK_ESCAPE);
  });
  EXPECT_EQ(seen.caption, u"...");
  // The line is the translated word, a space and the number. Without the word the space stays in
  // front.
  EXPECT_EQ(seen.version, u" 0.0.0.0");
  EXPECT_EQ(seen.pluginFor, u"Wtyczka dla programu Kalvo");
  EXPECT_EQ(seen.author, u"Autor:");
  EXPECT_EQ(seen.ok, u"OK");
}

TEST_F(AboutBox, TheVersionLineOfTheModule) {
  // The number comes from the module file named, not from the running program, and a file without
  // a version record gives zeros instead of an error. The leading u"" makes the whole joined
  // literal UTF-16.
  EXPECT_EQ(TfAbout::VersionLine(u"Version", u"" ZK_BIN_DIR "/Zodadid352ZID.so"), u"Version 1.0.0.222");
  EXPECT_EQ(TfAbout::VersionLine(u"Version", u"" ZK_BIN_DIR "/test_probe_plain.so"), u"Version 0.0.0.0");
}

TEST_F(AboutBox, OkEnterEscAndTheCloseButtonEachCloseAndStoreThePlacement) {
  const struct {
    const char* Case;
    std::function<void(TfAbout&)> Close;
  } cases[] = {
      {"OK", [](TfAbout& aBox) { Click(aBox, *aBox.bOK, 30, 12); }},
      {"Enter", [](TfAbout&) { Press(VK_RETURN); }},
      {"Esc", [](TfAbout&) { Press(VK_ESCAPE); }},
      {"close button", [](TfAbout& aBox) { HeadlessScript({.kind = TDisplayEventKind::Close, .wnd = aBox.Handle()}); }},
  };
  for (const auto& c : cases) {
    // An empty registry for each way of closing: otherwise the 100 and 120 stored by the case
    // before would let a close that stores nothing pass.
    const TRegistryScope fresh;
    EXPECT_EQ(Show([&](TfAbout& aBox) {
                aBox.SetBounds(100, 120, aBox.Width(), aBox.Height());
                c.Close(aBox);
              }),
              prDone)
        << c.Case;
    EXPECT_EQ(StoredDword(kPlacement, u"Left"), 100) << c.Case;
    EXPECT_EQ(StoredDword(kPlacement, u"Top"), 120) << c.Case;
  }
}

TEST_F(AboutBox, FirstCentredThenBackWhereItWas) {
  RECT first{};
  RECT work{};
  Show([&](TfAbout& aBox) {
    first = aBox.BoundsRect();
    work = Screen->MonitorFromWindow(aBox.Handle()).WorkareaRect();
    aBox.SetBounds(200, 150, aBox.Width(), aBox.Height());
    Press(VK_ESCAPE);
  });
  // Centred in the work area of the box's monitor, not in the host window: in a work area from 0
  // to 1920, a box 440 wide would start at (1920 - 440) / 2 = 740.
  EXPECT_EQ(first.left, work.left + (work.right - work.left - (first.right - first.left)) / 2) << "centred";
  EXPECT_EQ(first.top, work.top + (work.bottom - work.top - (first.bottom - first.top)) / 2);
  POINT again{};
  Show([&](TfAbout& aBox) {
    again = POINT{aBox.Left(), aBox.Top()};
    Press(VK_ESCAPE);
  });
  EXPECT_EQ(again.x, 200);
  EXPECT_EQ(again.y, 150);
}

// Shown and closed again and again on one monitor of each density, the box takes the monitor's
// pixels per inch, its size, controls and fonts scaled to it, and stays where it was: its first,
// centred place comes back within a pixel (it is stored at 96 pixels per inch), then exactly.
TEST_F(AboutBox, ScaledToItsMonitorItStaysWhereItWasAtAnyDensity) {
  // The other rows are the first one scaled by ppi / 96 and rounded to the nearest pixel: at 144
  // the client width is 431 * 1.5 = 646.5, so 647. A control's size is the distance between its
  // scaled edges, not its own size scaled: at 100 the button's left edge 346 goes to 360 and its
  // right edge 421 to 439, which gives 79, where 75 alone would give 78.
  const struct {
    UINT ppi;
    SIZE client;
    std::array<int, 4> ok;  // left, top, width, height
    int nameHeight, fontHeight;
  } cases[] = {
      {96, {431, 170}, {346, 138, 75, 25}, -19, -11},
      {100, {449, 177}, {360, 144, 79, 26}, -20, -11},
      {144, {647, 255}, {519, 207, 113, 38}, -29, -17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ppi) + " pixels per inch");
    const TRegistryScope fresh;
    // One monitor with a work area 40 pixels shorter than the screen. The earlier layout is kept
    // and put back after the four shows, before the positions are compared.
    const auto saved = SetMonitorLayouts({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, c.ppi}});
    std::vector<POINT> shown, stored;
    for (int i = 0; i < 4; ++i) {
      Show([&](TfAbout& aBox) {
        shown.push_back({aBox.Left(), aBox.Top()});
        // Size and fonts are checked at the first show only; the later shows are there for the
        // position.
        if (i == 0) {
          EXPECT_EQ(aBox.PixelsPerInch(), static_cast<int>(c.ppi));
          EXPECT_EQ(aBox.ClientWidth(), c.client.cx);
          EXPECT_EQ(aBox.ClientHeight(), c.client.cy);
          EXPECT_EQ((std::array{aBox.bOK->Left(), aBox.bOK->Top(), aBox.bOK->Width(), aBox.bOK->Height()}), c.ok);
          EXPECT_EQ(aBox.lName->Font().Height(), c.nameHeight);
          EXPECT_EQ(aBox.Font().Height(), c.fontHeight);
        }
        Press(VK_ESCAPE);
      });
      // Read after Show, since the placement is written when the box closes.
      stored.push_back({StoredDword(kPlacement, u"Left"), StoredDword(kPlacement, u"Top")});
    }
    SetMonitorLayouts(saved);
    // Storing at 96 pixels per inch can move the first place by one pixel. With rounding to the
    // nearest at 144, a left edge of 637 is stored as 425 (424.67) and comes back as 638 (637.5).
    EXPECT_LE(std::abs(shown[1].x - shown[0].x), 1);
    EXPECT_LE(std::abs(shown[1].y - shown[0].y), 1);
    // From the second show on nothing may move: 638 is stored as 425 again and returns as 638. A
    // drift of one pixel per show would be caught here.
    for (size_t i = 2; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].x, shown[1].x) << "show " << i + 1;
      EXPECT_EQ(shown[i].y, shown[1].y) << "show " << i + 1;
    }
    for (size_t i = 1; i < stored.size(); ++i) {
      EXPECT_EQ(stored[i].x, stored[0].x) << "close " << i + 1;
      EXPECT_EQ(stored[i].y, stored[0].y) << "close " << i + 1;
    }
  }
}

TEST_F(AboutBox, AFailingRegistryWriteStillLetsItClose) {
  // This close still succeeds and leaves a stored placement; the refusal starts after it, so the
  // second box opens normally and fails only when it stores its place.
  Show([](TfAbout&) { Press(VK_ESCAPE); });
  RefuseValueWrites(fRegistry.DatabasePath());
  const TDebugCapture debug;
  EXPECT_EQ(Show([](TfAbout&) { Press(VK_ESCAPE); }), prDone);
  // Exactly one line is wanted: the failure is reported once and names the value whose write was
  // refused.
  const auto reasons = std::ranges::count_if(debug.lines, [](const std::u16string& aLine) {
    return aLine == u"About box: its place could not be stored: Failed to set data for 'Left'";
  });
  EXPECT_EQ(reasons, 1);
}

TEST_F(AboutBox, ALanguageSwitchWhileOpenReadsTheTextsAgain) {
  TBoxTexts before, after;
  Show([&](TfAbout& aBox) {
    before = TextsOf(aBox);
    // Both sets of texts are read in the same step with no messages processed in between, so the
    // open box has to be updated before DoSetLanguageId returns.
    plugin.DoSetLanguageId(kGerman);
    after = TextsOf(aBox);
    Press(VK_ESCAPE);
  });
  EXPECT_EQ(before.caption, u"About...");
  EXPECT_EQ(after.caption, u"Info...");
  EXPECT_EQ(after.pluginFor, u"Plug-in für Kalvo");
  EXPECT_EQ(after.version, u"Version 0.0.0.0");
}

TEST_F(AboutBox, AClickOnTheLinkAsksTheShellOnceAndTheBoxStays) {
  TShellLaunches shell;
  bool stayed = false;
  Show([&](TfAbout& aBox) {
    Click(aBox, *aBox.lWebPage, aBox.lWebPage->Width() / 2, aBox.lWebPage->Height() / 2);
    // Lets whatever the click has queued run before Visible is read; a box that closed itself in
    // answer to the click would show up here.
    Application->ProcessMessages();
    stayed = aBox.Visible();
    Press(VK_ESCAPE);
  });
  EXPECT_TRUE(stayed);
  EXPECT_EQ(shell.links, std::vector<std::string>{"http://www.zodadid.pl"});
}

TEST_F(AboutBox, TheWebAddressAndItsFocusRectangleFitTheLabel) {
  const TShellLaunches shell;
  int textWidth = 0, labelWidth = 0;
  RECT client{}, ink{}, focus{};
  std::vector<int> sideDots, sideLengths;  // top, bottom, left, right
  Show([&](TfAbout& aBox) {
    TZkWLinkLabel& link = *aBox.lWebPage;
    // The bitmap's size does not matter: its canvas is used only to measure the caption in the
    // link's own font.
    TBitmap measure(1, 1);
    measure.Canvas().Font().Assign(&link.Font());
    textWidth = measure.Canvas().TextWidth(link.Caption());
    labelWidth = link.Width();
    client = link.ClientRect();
    const TWindowPicture unfocused(link.Handle(), client.right, client.bottom);
    // The corner pixel serves as the background colour, so ink is the smallest rectangle round
    // everything drawn in another colour, the letters of the address.
    ink = unfocused.DifferingFrom(unfocused.At(0, 0));
    Click(aBox, link, link.Width() / 2, link.Height() / 2);  // a click gives it the focus
    Application->ProcessMessages();
    const TWindowPicture focused(link.Handle(), client.right, client.bottom);
    // Both pictures show the same label, so what differs between them is what the focus added.
    focus = focused.DifferingFrom(unfocused);
    const LONG l = focus.left, t = focus.top, r = focus.right, b = focus.bottom;
    // Four strips one pixel thick, one for each side. For a strip, width plus height minus 1 is
    // its length: 100 x 1 gives 100, so at least 50 of its pixels have to differ.
    for (const RECT side : {RECT{l, t, r, t + 1}, RECT{l, b - 1, r, b}, RECT{l, t, l + 1, b}, RECT{r - 1, t, r, b}}) {
      sideDots.push_back(focused.CountDifferingFrom(unfocused, side));
      sideLengths.push_back(side.right - side.left + side.bottom - side.top - 1);
    }
    Press(VK_ESCAPE);
  });
  EXPECT_LE(textWidth, labelWidth) << "the address in the box's font";
  RECT both;
  // A rectangle lies within another when their intersection equals it. IntersectRect returns false
  // for an empty result, so a focus rectangle that was never drawn fails too.
  EXPECT_TRUE(IntersectRect(&both, &focus, &client) && EqualRect(&both, &focus)) << "within the label";
  RECT inside = focus;
  // Shrunk by the thickness of the dotted line, so an address that touches the dots fails.
  InflateRect(&inside, -1, -1);
  EXPECT_TRUE(IntersectRect(&both, &ink, &inside) && EqualRect(&both, &ink)) << "around the address";
  for (size_t i = 0; i < sideDots.size(); ++i)
    EXPECT_GE(sideDots[i], sideLengths[i] / 2) << "every other pixel of side " << i << " of the focus rectangle";
}

TEST_F(AboutBox, RepaintsLeaveNoDrawingObjectBehindClassicOrThemed) {
  const auto live = [] { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); };
  const TDebugCapture debug;
  for (const bool themed : {false, true}) {
    if (themed) uZkUxTheme::Initialization();
    // Ends the themed state at the close of each round, also when the round is left early.
    const absl::Cleanup finalized = [themed] {
      if (themed) uZkUxTheme::Finalization();
    };
    DWORD before = 0, after = 0;
    // Starts as the wrong answer, so a step that never ran fails the check below.
    bool drawnThemed = !themed;
    Show([&](TfAbout& aBox) {
      drawnThemed = uZkUxTheme::ThemesEnabled();
      aBox.lWebPage->SetFocus();  // its focus rectangle is drawn too
      // One repaint comes before the first count, so objects made once, at the first painting, are
      // not taken for a leak. After that, one object lost per repaint would raise the count by
      // 1000.
      aBox.Repaint();
      before = live();
      for (int i = 0; i < 1000; ++i) aBox.Repaint();
      after = live();
      Press(VK_ESCAPE);
    });
    EXPECT_EQ(drawnThemed, themed);
    EXPECT_EQ(after, before) << (themed ? "themed" : "classic");
  }
  EXPECT_EQ(std::ranges::count_if(debug.lines, [](const std::u16string& aLine) {
              return aLine.starts_with(u"A drawing object could not be deleted");
            }),
            0);
}

// The box repainted whole, classic and themed, with the focus where the box puts it and on the
// link, gives the very pixels of the pictures recorded in tests/fixtures; a picture that differs
// is written to the test's temporary folder.
TEST_F(AboutBox, ARepaintGivesTheRecordedPictureClassicOrThemed) {
  for (const bool themed : {false, true}) {
    if (themed) uZkUxTheme::Initialization();
    const absl::Cleanup finalized = [themed] {
      if (themed) uZkUxTheme::Finalization();
    };
    for (const bool linkFocused : {false, true}) {
      const std::string name =
          std::string("about-") + (themed ? "themed" : "classic") + (linkFocused ? "-link-focused" : "") + ".png";
      SCOPED_TRACE(name);
      std::vector<uint8_t> seen;
      std::string error;
      Show([&](TfAbout& aBox) {
        if (linkFocused) aBox.lWebPage->SetFocus();
        aBox.Repaint();
        EXPECT_TRUE(EncodeWindowPng(aBox.Handle(), seen, error)) << error;
        Press(VK_ESCAPE);
      });
      TRaster picture, recorded;
      // The picture seen goes through the same PNG decoding as the recorded one, and pixels are
      // compared rather than file bytes, so a different compression of the same picture does not
      // matter.
      ASSERT_TRUE(DecodePng(seen.data(), seen.size(), picture, error)) << error;
      std::string difference;
      // A recorded picture that cannot be read counts as a difference, so the picture seen is
      // still written out and the test fails. The sizes have to agree before the loop, which uses
      // one set of bounds for both pictures.
      if (!ReadPngFile(ZK_SOURCE_DIR "/tests/fixtures/" + name, recorded, error)) {
        difference = error;
      } else if (picture.Width() != recorded.Width() || picture.Height() != recorded.Height()) {
        difference = std::to_string(picture.Width()) + " x " + std::to_string(picture.Height()) + " pixels, recorded " +
                     std::to_string(recorded.Width()) + " x " + std::to_string(recorded.Height());
      } else {
        int differing = 0;
        POINT first{};
        // Rows go from the top and pixels from the left. The counter moves only on a differing
        // pixel, so the point is taken at the first one and kept.
        for (int y = 0; y < picture.Height(); ++y)
          for (int x = 0; x < picture.Width(); ++x)
            if (picture.Pixel(x, y) != recorded.Pixel(x, y) && differing++ == 0) first = POINT{x, y};
        if (differing > 0)
          difference = std::to_string(differing) + " pixels differ, the first at (" + std::to_string(first.x) + ", " +
                       std::to_string(first.y) + ")";
      }
      if (difference.empty()) continue;
      const std::string written = testing::TempDir() + name;
      std::ofstream(written, std::ios::binary).write(reinterpret_cast<const char*>(seen.data()), std::ssize(seen));
      ADD_FAILURE() << difference << "; the picture seen is " << written;
    }
  }
}

// Uses no fixture, because its SetUp would call Initialize. Without that call About has to return
// an error code through the interface and leave no box behind.
TEST(AboutBoxWithoutDataModule, AboutFails) {
  TPluginMain plugin;
  TKvpResult result = prDone;
  EXPECT_EQ(static_cast<IKvPlugin&>(plugin).About(nullptr, &result), E_UNEXPECTED);
  EXPECT_EQ(fAbout, nullptr);
}
