// The language data file that the build puts beside the module.
#include <gtest/gtest.h>

#include "Components/uZkWLangData.h"
#include "platform/rtl/Format.h"

namespace {

class ModuleLangFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(store.ReadLangData(Utf8ToString(ZK_BIN_DIR "/Zodadid352ZID.zld"))); }

  TZkWTranslations store;
};

TEST_F(ModuleLangFile, HoldsPolishEnglishAndGerman) {
  EXPECT_EQ(store.Version(), 768);
  const TZkWLanguages& languages = *store.Languages();
  ASSERT_EQ(languages.Count(), 3);
  const std::pair<uint32_t, const char*> expected[] = {{0x0415, "pl_PL"}, {0x0409, "en_US"}, {0x0407, "de_DE"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(languages[i]->Id(), expected[i].first);
    EXPECT_EQ(languages[i]->Tag(), expected[i].second);
  }
  EXPECT_EQ(languages.GetDefault(), languages[0]);
}

TEST_F(ModuleLangFile, EveryLanguageHasEveryCaption) {
  const TZkWLanguages& languages = *store.Languages();
  for (int32_t id : {1, 2, 3, 4, 5, 6, 22, 23, 24, 425, 426})
    for (int i = 0; i < languages.Count(); ++i)
      EXPECT_NE(store.Captions()->GetCaption(languages[i], id), u"") << id << " in " << languages[i]->Tag();
  EXPECT_EQ(store.Captions()->GetCaption(languages[1], 5), u"OK");
  EXPECT_EQ(store.Captions()->GetCaption(languages[2], 425), u"Wahr");
}

// The values take the separator of the user's locale, Polish in these tests.
TEST_F(ModuleLangFile, SheetErrorTakesAnIntegerAndTwoFloatingValues) {
  const TZkWLanguages& languages = *store.Languages();
  for (int i = 0; i < languages.Count(); ++i) {
    const String text = Format(store.Captions()->GetCaption(languages[i], 24), {3, 321.0, 225.5});
    EXPECT_NE(text.find(u"3"), String::npos);
    EXPECT_NE(text.find(u"321,0"), String::npos);
    EXPECT_NE(text.find(u"225,5"), String::npos);
  }
}

}  // namespace
