// The built module, loaded and driven through its entry point as the host does.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "platform/winapi/core/Processes.h"
#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/display/Headless.h"
#include "platform/winapi/gdi/Gdi.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/GuiResources.h"
#include "platform/winapi/user/SysColors.h"
#include "platform/winapi/user/Timers.h"
#include "platform/winapi/user/VisualStyles.h"
#include "platform/winapi/user/WindowPaint.h"
#include "tests/Plugins/LoadedModule.h"
#include "tests/support/DebugCapture.h"
#include "tests/support/RegistryScope.h"
#include "tests/support/TestFiles.h"

namespace {

class ModuleTest : public TLoadedModuleTest {
 protected:
  void SetUp() override { StartPlugin(0x0407); }

  TKvpResult Finalize() {
    TKvpResult result = prFailed;
    EXPECT_EQ(plugin->Finalize(&result), S_OK);
    return result;
  }
};

TEST_F(ModuleTest, IdentityOfThePlugin) {
  BSTR text = nullptr;
  ASSERT_EQ(plugin->GetName(&text), S_OK);
  EXPECT_EQ(TakeBstr(text), u"Zodadid 352-ZID");
  ASSERT_EQ(plugin->GetTitle(&text), S_OK);
  EXPECT_EQ(TakeBstr(text), u"Schneidetisch Zodadid 352-ZID");  // caption 22 in German

  // One byte for the flag, two for the features: the bytes behind stay as they were.
  uint8_t bytes[4];
  std::memset(bytes, 0xAA, sizeof bytes);
  ASSERT_EQ(plugin->GetProfessional(&bytes[0]), S_OK);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 0xAA);
  TKvpFeatures features[2] = {0, 0xAAAA};
  ASSERT_EQ(plugin->GetFeatures(&features[0]), S_OK);
  EXPECT_EQ(features[0], 0x0900);
  EXPECT_EQ(features[1], 0xAAAA);
}

TEST_F(ModuleTest, VersionIsTheModulesFileVersionPacked) {
  uint64_t version = 0;
  ASSERT_EQ(plugin->GetVersion(&version), S_OK);
  EXPECT_EQ(version, 0x00010000000000DEu);  // 1.0.0.222
}

TEST_F(ModuleTest, InterfaceVersionIs15WhateverHappened) {
  int32_t version = 0;
  ASSERT_EQ(plugin->GetInterfaceVersion(&version), S_OK);
  EXPECT_EQ(version, 15);
  EXPECT_EQ(Finalize(), prDone);
  ASSERT_EQ(plugin->GetInterfaceVersion(&version), S_OK);
  EXPECT_EQ(version, 15);
}

TEST_F(ModuleTest, InitializeStoresRootIdAndHostUntilFinalize) {
  BSTR root = nullptr;
  ASSERT_EQ(plugin->GetRegRoot(&root), S_OK);
  EXPECT_EQ(TakeBstr(root), u"Software\\Kalvo\\Plugins");
  int32_t id = 0;
  ASSERT_EQ(plugin->GetLanguageId(&id), S_OK);
  EXPECT_EQ(id, 0x0407);
  EXPECT_EQ(kalvo.Count(), 1u);

  IKalvo* held = nullptr;
  ASSERT_EQ(plugin->GetKalvo(&held), S_OK);
  EXPECT_EQ(held, &kalvo);
  EXPECT_EQ(kalvo.Count(), 2u);  // handed out with a reference of its own
  held->Release();

  EXPECT_EQ(Finalize(), prDone);
  EXPECT_EQ(kalvo.Count(), 0u);
  ASSERT_EQ(plugin->GetKalvo(&held), S_OK);
  EXPECT_EQ(held, nullptr);
}

TEST_F(ModuleTest, SetLanguageIdOnlyStoresTheId) {
  ASSERT_EQ(plugin->SetLanguageId(-5), S_OK);
  int32_t id = 0;
  ASSERT_EQ(plugin->GetLanguageId(&id), S_OK);
  EXPECT_EQ(id, -5);
}

TEST_F(ModuleTest, DestructionReleasesTheHostWithoutFinalize) {
  EXPECT_EQ(kalvo.Count(), 1u);
  plugin.Reset();
  EXPECT_EQ(kalvo.Count(), 0u);
}

TEST_F(ModuleTest, UnofferedOperationsAnswerNotSupported) {
  using Call = std::function<HRESULT(IKvPlugin&, TKvpResult*)>;
  const std::pair<const char*, Call> calls[] = {
      {"Configure", [](IKvPlugin& p, TKvpResult* r) { return p.Configure(1, r); }},
      {"BackupConfig", [](IKvPlugin& p, TKvpResult* r) { return p.BackupConfig(1, r); }},
      {"RestoreConfig", [](IKvPlugin& p, TKvpResult* r) { return p.RestoreConfig(1, 2, r); }},
      {"IsMyFile", [](IKvPlugin& p, TKvpResult* r) { return p.IsMyFile(1, r); }},
      {"SaveFile", [](IKvPlugin& p, TKvpResult* r) { return p.SaveFile(1, 2, 3, 4, r); }},
      {"SaveResult", [](IKvPlugin& p, TKvpResult* r) { return p.SaveResult(1, 2, 3, r); }},
      {"BatchSaveResult", [](IKvPlugin& p, TKvpResult* r) { return p.BatchSaveResult(1, 2, 3, 4, r); }},
      {"Plot", [](IKvPlugin& p, TKvpResult* r) { return p.Plot(1, 2, r); }},
      {"BatchPlot", [](IKvPlugin& p, TKvpResult* r) { return p.BatchPlot(1, 2, r); }},
      {"SavePlot", [](IKvPlugin& p, TKvpResult* r) { return p.SavePlot(1, 2, 3, r); }},
  };
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    TKvpResult result = prFailed;
    EXPECT_EQ(call(*plugin.get(), &result), S_OK);
    EXPECT_EQ(result, prNotSupported);
  }
}

// Shows the module's about box on the headless display, with a registry of its own for the
// box's placement; once it is the active window aStep runs with it, then Esc closes it.
class TInsideTheBox {
 public:
  static TKvpResult About(IKvPlugin& aPlugin, std::function<void(HWND)> aStep) {
    const TRegistryScope registry;
    UseHeadlessDisplay();
    theStep = std::move(aStep);
    const UINT_PTR timer = SetTimer(nullptr, 0, 1, &Tick);
    TKvpResult result = prFailed;
    EXPECT_EQ(aPlugin.About(nullptr, &result), S_OK);
    KillTimer(nullptr, timer);
    return result;
  }

 private:
  static void Tick(HWND, UINT, UINT_PTR aId, DWORD) {
    const HWND box = GetActiveWindow();
    if (!box) return;
    KillTimer(nullptr, aId);
    theStep(box);
    HeadlessKey(VK_ESCAPE, true);
    HeadlessKey(VK_ESCAPE, false);
  }
  static inline std::function<void(HWND)> theStep;
};

TEST_F(ModuleTest, AboutShowsTheBoxUntilItIsClosed) {
  String title;
  const TKvpResult result = TInsideTheBox::About(*plugin.get(), [&](HWND aBox) {
    WCHAR text[64] = {};
    GetWindowTextW(aBox, text, 64);
    title = text;
  });
  EXPECT_EQ(result, prDone);
  EXPECT_EQ(title, u"Info...");  // caption 6 in German
}

TEST_F(ModuleTest, RepaintingTheAboutBoxLeavesNoDrawingObjectBehind) {
  const auto live = [] { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); };
  const TDebugCapture debug;
  DWORD before = 0, after = 0;
  TInsideTheBox::About(*plugin.get(), [&](HWND aBox) {
    const auto repaint = [aBox] {
      InvalidateRect(aBox, nullptr, TRUE);
      UpdateWindow(aBox);
    };
    repaint();
    before = live();
    for (int i = 0; i < 1000; ++i) repaint();
    after = live();
  });
  EXPECT_GT(before, 0u);
  EXPECT_EQ(after, before);
  EXPECT_EQ(std::ranges::count_if(debug.lines, [](const std::u16string& aLine) {
              return aLine.starts_with(u"A drawing object could not be deleted");
            }),
            0);
}

// The module's start-up binds the visual-styles library, so the box's default button has the
// themed face (the theme's blue frame, a face that darkens downwards) while visual styles are on.
// The OK button is at 346, 138, 75 x 25: its top edge and its face near the bottom are read.
TEST_F(ModuleTest, TheAboutBoxsOkButtonIsThemedOnlyWithVisualStylesOn) {
  constexpr COLORREF kThemedDefaultFrame = RGB(60, 127, 177);
  const int classicFace = GetRValue(GetSysColor(COLOR_BTNFACE));
  for (const BOOL on : {TRUE, FALSE}) {
    SCOPED_TRACE(on ? "visual styles on" : "visual styles off");
    SetVisualStylesActive(on);
    COLORREF okEdge = 0, okFace = 0;
    const TKvpResult result = TInsideTheBox::About(*plugin.get(), [&](HWND aBox) {
      UpdateWindow(aBox);
      const HDC dc = GetDC(aBox);
      okEdge = GetPixel(dc, 346 + 10, 138);
      okFace = GetPixel(dc, 346 + 10, 138 + 22);
      ReleaseDC(aBox, dc);
    });
    SetVisualStylesActive(TRUE);
    ASSERT_EQ(result, prDone);
    if (on) {
      EXPECT_EQ(okEdge, kThemedDefaultFrame) << "the themed frame of the default button";
      EXPECT_LT(int{GetRValue(okFace)}, classicFace - 16) << "the themed face";
    } else {
      EXPECT_NE(okEdge, kThemedDefaultFrame);
      EXPECT_EQ(okFace, GetSysColor(COLOR_BTNFACE)) << "the classic face";
    }
  }
}

TEST_F(ModuleTest, LoadFileLeavesItsInterfaceArgumentsAsTheyWere) {
  TUnknown intf[5];
  for (auto& i : intf) i.AddRef();
  TKvpResult result = prFailed;
  ASSERT_EQ(plugin->LoadFile(1, 2, &intf[0], &intf[1], &intf[2], &intf[3], &intf[4], &result), S_OK);
  EXPECT_EQ(result, prNotSupported);
  for (const auto& i : intf) EXPECT_EQ(i.Count(), 1u);
}

TEST_F(ModuleTest, MissingOutPointerFailsTheCall) {
  EXPECT_EQ(plugin->GetName(nullptr), E_UNEXPECTED);
  EXPECT_EQ(plugin->GetVersion(nullptr), E_UNEXPECTED);
  EXPECT_EQ(plugin->Finalize(nullptr), E_UNEXPECTED);
  EXPECT_EQ(kalvo.Count(), 1u);  // the operation did not run
}

TEST_F(ModuleTest, EntryPointReleasesWhatTheVariableHeld) {
  TComPtr<IKvPlugin> first = plugin;
  TFakeKalvo other;
  IKvPlugin* variable = plugin.Detach();
  theEntry(&variable, u"", 0, &other);
  TComPtr<IKvPlugin> second = TComPtr<IKvPlugin>::Attach(variable);
  EXPECT_NE(second.get(), first.get());
  first.Reset();  // the first plug-in is gone: it let go of its host
  EXPECT_EQ(kalvo.Count(), 0u);
  EXPECT_EQ(other.Count(), 1u);
}

// The plug-in's title from a copy of the module in aFolder, started in English.
String TitleOfACopyIn(const std::filesystem::path& aFolder) {
  const std::filesystem::path copy = aFolder / "Zodadid352ZID.so";
  std::filesystem::copy_file(ZK_BIN_DIR "/Zodadid352ZID.so", copy);
  void* module = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(module, nullptr) << dlerror();
  if (!module) return u"";
  const auto entry = reinterpret_cast<TKvpInitializeProc>(dlsym(module, "KvpInitialize"));
  TFakeKalvo kalvo;
  TComPtr<IKvPlugin> plugin;
  entry(plugin.Out(), u"Software\\Kalvo\\Plugins", 0x0409, &kalvo);
  BSTR title = nullptr;
  if (plugin) {
    EXPECT_EQ(plugin->GetTitle(&title), S_OK);
    TKvpResult result = prFailed;
    plugin->Finalize(&result);
    plugin.Reset();
  }
  dlclose(module);
  return TakeBstr(title);
}

// A pipe in the language file's place is a file that cannot be read: the module starts as it
// does without a language file, instead of waiting for a writer.
TEST(ModuleLanguageFile, APipeInItsPlaceIsAFileThatCannotBeRead) {
  const TTestFolder withPipe, without;
  ASSERT_EQ(mkfifo((withPipe.Path() / "Zodadid352ZID.zld").c_str(), 0600), 0);
  EXPECT_EQ(TitleOfACopyIn(withPipe.Path()), TitleOfACopyIn(without.Path()));
}

}  // namespace
