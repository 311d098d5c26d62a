#include "Components/uZkUxTheme.h"

#include <gtest/gtest.h>

#include "platform/winapi/user/VisualStyles.h"

namespace {

// Each test starts the unit itself and ends it, with visual styles on.
class ZkUxTheme : public testing::Test {
 protected:
  void SetUp() override { SetVisualStylesActive(TRUE); }
  void TearDown() override {
    uZkUxTheme::Finalization();
    uZkUxTheme::ThemeLibraryName = u"libuxtheme.so";
    uZkUxTheme::ThemesAvailable = false;
    SetVisualStylesActive(TRUE);
  }
};

TEST_F(ZkUxTheme, WithoutTheLibraryNothingIsThemedAndTheTableStaysZero) {
  uZkUxTheme::ThemeLibraryName = u"libuxtheme-not-installed.so";
  uZkUxTheme::Initialization();
  EXPECT_FALSE(uZkUxTheme::ThemesAvailable);
  EXPECT_FALSE(uZkUxTheme::ThemesEnabled());
  EXPECT_FALSE(uZkUxTheme::ThemesInUse());
  EXPECT_EQ(uZkUxTheme::OpenThemeData, nullptr);
  EXPECT_EQ(uZkUxTheme::IsAppThemed, nullptr);
  EXPECT_EQ(uZkUxTheme::ThemeLibraryReferences(), 1);  // taken all the same
}

TEST_F(ZkUxTheme, TheLibraryIsFoundByNameAndItsEntryPointsResolved) {
  uZkUxTheme::Initialization();
  ASSERT_TRUE(uZkUxTheme::ThemesAvailable);
  EXPECT_TRUE(uZkUxTheme::ThemesEnabled());
  EXPECT_NE(uZkUxTheme::DrawThemeParentBackground, nullptr);
  EXPECT_NE(uZkUxTheme::GetThemeBackgroundRegion, nullptr);
  // What the library does not export stays zero.
  EXPECT_EQ(uZkUxTheme::GetThemeDocumentationProperty, nullptr);
  const HTHEME theme = uZkUxTheme::OpenThemeData(nullptr, u"BUTTON");
  EXPECT_NE(theme, 0u);
  EXPECT_EQ(uZkUxTheme::CloseThemeData(theme), S_OK);
}

TEST_F(ZkUxTheme, ALibraryWithoutTheDrawingFunctionsIsNotUsed) {
  uZkUxTheme::ThemeLibraryName = u"" ZK_BIN_DIR "/test_probe_partial_uxtheme.so";
  uZkUxTheme::Initialization();
  ASSERT_TRUE(uZkUxTheme::ThemesAvailable);
  EXPECT_TRUE(uZkUxTheme::ThemesInUse());
  EXPECT_EQ(uZkUxTheme::DrawThemeBackground, nullptr);
  EXPECT_FALSE(uZkUxTheme::ThemesEnabled());
}

TEST_F(ZkUxTheme, VisualStylesSwitchedOffAndOnAreSeenByTheNextCall) {
  uZkUxTheme::Initialization();
  SetVisualStylesActive(FALSE);
  EXPECT_FALSE(uZkUxTheme::ThemesInUse());
  EXPECT_FALSE(uZkUxTheme::ThemesEnabled());
  SetVisualStylesActive(TRUE);
  EXPECT_TRUE(uZkUxTheme::ThemesEnabled());
  EXPECT_EQ(uZkUxTheme::ThemeLibraryReferences(), 1);
}

TEST_F(ZkUxTheme, ReferencesKeepTheLibraryUntilTheLastIsGivenBack) {
  ASSERT_TRUE(uZkUxTheme::LoadThemeLibrary());
  const auto open = uZkUxTheme::OpenThemeData;
  ASSERT_TRUE(uZkUxTheme::LoadThemeLibrary());
  EXPECT_EQ(uZkUxTheme::ThemeLibraryReferences(), 2);
  EXPECT_EQ(uZkUxTheme::OpenThemeData, open);
  uZkUxTheme::ReleaseThemeLibrary();
  EXPECT_NE(uZkUxTheme::OpenThemeData, nullptr);
  uZkUxTheme::ReleaseThemeLibrary();
  EXPECT_EQ(uZkUxTheme::OpenThemeData, nullptr);
  EXPECT_EQ(uZkUxTheme::IsThemeActive, nullptr);
  EXPECT_FALSE(uZkUxTheme::ThemesInUse());
  uZkUxTheme::ReleaseThemeLibrary();  // below zero it stays at zero
  EXPECT_EQ(uZkUxTheme::ThemeLibraryReferences(), 0);
}

TEST_F(ZkUxTheme, FinalizationFreesTheLibraryHoweverManyReferencesAreHeld) {
  uZkUxTheme::Initialization();
  uZkUxTheme::LoadThemeLibrary();
  uZkUxTheme::LoadThemeLibrary();
  uZkUxTheme::Finalization();
  EXPECT_EQ(uZkUxTheme::ThemeLibraryReferences(), 0);
  EXPECT_EQ(uZkUxTheme::DrawThemeBackground, nullptr);
  EXPECT_FALSE(uZkUxTheme::ThemesEnabled());
}

}  // namespace
