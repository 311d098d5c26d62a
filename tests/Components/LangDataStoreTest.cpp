// The translation store in memory: defaults, maps, identifiers, search and sorting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Components/uZkWLangData.h"
#include "Components/uZkWTypes.h"
#include "platform/winapi/core/Locale.h"
#include "platform/winapi/core/StringCompare.h"
#include "tests/support/CodePageScope.h"

namespace {

class StoreTest : public ::testing::Test {
 protected:
  TZkWLanguage* AddLanguage(uint32_t aId, bool aDefault = false, const char* aTag = "") {
    auto* lang = new TZkWLanguage(store.Languages(), u"Lang", "SYM", aTag, aId, aDefault);
    store.Languages()->AddLanguage(lang);
    return lang;
  }
  TZkWCaption* AddCaption(uint32_t aId, const AnsiString& aName = "") {
    auto* caption = new TZkWCaption(store.Captions(), true, aId, aName);
    store.Captions()->AddCaption(caption);
    return caption;
  }
  std::vector<uint32_t> Ids() const {
    std::vector<uint32_t> ids;
    for (int i = 0; i < store.Captions()->Count(); ++i) ids.push_back(store.Captions()->GetItem(i)->Id());
    return ids;
  }
  // Every caption is found at its own index under its identifier and name.
  void ExpectMapsFollowList() const {
    const TZkWCaptions& captions = *store.Captions();
    for (int i = 0; i < captions.Count(); ++i) {
      EXPECT_EQ(captions.IndexById(captions[i]->Id()), i);
      if (!captions[i]->Name().empty()) {
        EXPECT_EQ(captions.IndexByName(captions[i]->Name()), i);
      }
    }
  }

  TZkWTranslations store;
};

TEST_F(StoreTest, NewStoreIsEmpty) {
  EXPECT_EQ(store.Version(), 256);
  EXPECT_EQ(store.Languages()->Count(), 0);
  EXPECT_EQ(store.Captions()->Count(), 0);
  EXPECT_EQ(store.Languages()->GetDefault(), nullptr);
  EXPECT_EQ(store.Captions()->GetCaption(nullptr, 1), u"");
}

TEST_F(StoreTest, DefaultLanguageRules) {
  TZkWLanguage* first = AddLanguage(0x0415, false);
  EXPECT_EQ(store.Languages()->GetDefault(), first);
  TZkWLanguage* second = AddLanguage(0x0409, true);
  EXPECT_EQ(store.Languages()->GetDefault(), second);
  EXPECT_FALSE(first->Default());
  AddLanguage(0x0407, false);
  EXPECT_EQ(store.Languages()->GetDefault(), second);

  store.Languages()->SetDefault(first);
  EXPECT_EQ(store.Languages()->GetDefault(), first);
  EXPECT_FALSE(second->Default());
  store.Languages()->SetDefault(nullptr);
  EXPECT_EQ(store.Languages()->GetDefault(), first);

  store.Languages()->DeleteLanguage(0);
  EXPECT_EQ(store.Languages()->GetDefault(), nullptr);
}

TEST_F(StoreTest, LanguagesFoundByIdAndTag) {
  TZkWLanguage* pl = AddLanguage(0x0415, false, "pl_PL");
  TZkWLanguage* en = AddLanguage(0x0409, false, "en_US");
  AddLanguage(0x0409, false, "en_US");
  EXPECT_EQ(store.Languages()->LanguageById(0x0409), en);
  EXPECT_EQ(store.Languages()->LanguageById(0x0407), nullptr);
  EXPECT_EQ(store.Languages()->LanguageByTag("pl_PL"), pl);
  EXPECT_EQ(store.Languages()->LanguageByTag("PL_PL"), nullptr);
  EXPECT_EQ(store.Languages()->IndexOf(en), 1);
  EXPECT_EQ(store.Languages()->IndexOf(nullptr), -1);
}

TEST_F(StoreTest, DeletingALanguageTakesItsWords) {
  TZkWLanguage* pl = AddLanguage(0x0415);
  TZkWLanguage* en = AddLanguage(0x0409);
  TZkWCaption* one = AddCaption(1);
  TZkWCaption* two = AddCaption(2);
  one->AddWord(pl, u"Plik");
  one->AddWord(en, u"File");
  two->AddWord(en, u"Edit");
  two->AddWord(pl, u"Edycja");

  store.Languages()->DeleteLanguage(0);
  EXPECT_EQ(one->Count(), 1);
  EXPECT_EQ(two->Count(), 1);
  EXPECT_EQ(one->GetItemByLang(en), u"File");
  EXPECT_EQ(two->GetItemByLang(en), u"Edit");
}

TEST_F(StoreTest, WordsOnePerLanguage) {
  TZkWLanguage* pl = AddLanguage(0x0415);
  TZkWLanguage* en = AddLanguage(0x0409);
  TZkWCaption* caption = AddCaption(1);
  caption->AddWord(pl, u"Plik");
  caption->PutItemByLang(pl, u"Plik!");
  caption->PutItemByLangId(0x0409, u"File");
  caption->PutItemByLangId(0x0409, u"File!");
  EXPECT_EQ(caption->Count(), 2);
  EXPECT_EQ(caption->GetItemByLang(pl), u"Plik!");
  EXPECT_EQ(caption->GetItemByLangId(0x0409), u"File!");
  EXPECT_EQ(caption->WordByLang(en), caption->GetItem(1));
  EXPECT_EQ(caption->GetItemByLangId(0x0407), u"");

  caption->DeleteWord(0);
  EXPECT_EQ(caption->GetItemByLang(pl), u"");
  EXPECT_THROW(caption->DeleteWord(1), EListError);
}

// Every word belongs to a language, so that the lookups by language identifier can read it.
TEST_F(StoreTest, WordWithoutALanguageIsRefused) {
  AddLanguage(0x0415);
  TZkWCaption* caption = AddCaption(1);
  EXPECT_THROW(caption->PutItemByLangId(0x0409, u"File"), EZkWError);
  EXPECT_THROW(caption->PutItemByLang(nullptr, u"File"), EZkWError);
  EXPECT_THROW(caption->AddWord(nullptr, u"File"), EZkWError);
  EXPECT_EQ(caption->Count(), 0);
  EXPECT_EQ(caption->GetItemByLangId(0x0415), u"");
}

TEST_F(StoreTest, GetCaptionHasNoFallBack) {
  TZkWLanguage* pl = AddLanguage(0x0415);
  TZkWLanguage* en = AddLanguage(0x0409);
  AddCaption(1, "sFile")->AddWord(pl, u"Plik");
  const TZkWCaptions& captions = *store.Captions();
  EXPECT_EQ(captions.GetCaption(pl, 1), u"Plik");
  EXPECT_EQ(captions.GetCaption(pl, "sFile"), u"Plik");
  EXPECT_EQ(captions.GetCaption(en, 1), u"");
  EXPECT_EQ(captions.GetCaption(nullptr, 1), u"");
  EXPECT_EQ(captions.GetCaption(pl, 2), u"");
  EXPECT_EQ(captions.GetCaption(pl, "sEdit"), u"");
}

TEST_F(StoreTest, NegativeIdentifierFindsNothing) {
  TZkWLanguage* pl = AddLanguage(0x0415);
  AddCaption(0xFFFFFFFF)->AddWord(pl, u"Top");
  EXPECT_EQ(store.Captions()->IndexById(0xFFFFFFFF), 0);
  EXPECT_EQ(store.Captions()->GetCaption(pl, -1), u"");
}

TEST_F(StoreTest, DeleteCaptionReindexes) {
  AddCaption(10, "a");
  AddCaption(20, "b");
  AddCaption(30, "c");
  store.Captions()->DeleteCaption(0);
  EXPECT_EQ(store.Captions()->IndexById(10), -1);
  EXPECT_EQ(store.Captions()->IndexByName("a"), -1);
  EXPECT_EQ(store.Captions()->IndexById(20), 0);
  EXPECT_EQ(store.Captions()->IndexById(30), 1);
  EXPECT_EQ(store.Captions()->IndexByName("c"), 1);
  EXPECT_THROW(store.Captions()->DeleteCaption(2), EListError);
}

TEST_F(StoreTest, DuplicateKeysLeaveTheListWhole) {
  AddCaption(1, "a");
  AddCaption(2, "b");
  struct Case {
    uint32_t id;
    const char* name;
  };
  for (const Case& c : {Case{1, "x"}, Case{3, "b"}}) {
    SCOPED_TRACE(c.id);
    auto* caption = new TZkWCaption(store.Captions(), true, c.id, c.name);
    try {
      store.Captions()->AddCaption(caption);
      ADD_FAILURE() << "no error";
    } catch (const EListError& e) {
      EXPECT_STREQ(e.what(), "Duplicates not allowed");
    }
    delete caption;
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(store.Captions()->IndexByName("x"), -1);
    EXPECT_EQ(store.Captions()->IndexById(3), -1);
  }
  store.Captions()->DeleteCaption(0);
  ExpectMapsFollowList();
  EXPECT_EQ(store.Captions()->IndexById(1), -1);
}

// Names are keys as UTF-16 text: under UTF-8 two stray bytes both read as U+FFFD.
TEST_F(StoreTest, NamesThatConvertAlikeAreOneKey) {
  struct Case {
    UINT codePage;
    bool distinct;
  };
  for (const Case& c : {Case{CP_UTF8, false}, Case{1252, true}}) {
    SCOPED_TRACE(c.codePage);
    const TCodePageScope codePage(c.codePage);
    store.Captions()->Clear(true);
    AddCaption(1, "\xFE");
    EXPECT_EQ(store.Captions()->IndexByName("\xFF"), c.distinct ? -1 : 0);
    auto* other = new TZkWCaption(store.Captions(), true, 2, "\xFF");
    if (c.distinct) {
      EXPECT_EQ(store.Captions()->AddCaption(other), 1);
    } else {
      EXPECT_THROW(store.Captions()->AddCaption(other), EListError);
      delete other;
    }
    ExpectMapsFollowList();
  }
}

TEST_F(StoreTest, SetId) {
  TZkWCaption* five = AddCaption(5);
  AddCaption(9);
  EXPECT_NO_THROW(five->SetId(5));
  five->SetId(7);
  EXPECT_EQ(store.Captions()->IndexById(7), 0);
  EXPECT_EQ(store.Captions()->IndexById(5), -1);
  EXPECT_THROW(five->SetId(9), EZkWError);
  EXPECT_EQ(five->Id(), 7u);
  ExpectMapsFollowList();
}

TEST_F(StoreTest, SetName) {
  TZkWCaption* caption = AddCaption(1, "sFile");
  AddCaption(2, "sEdit");
  EXPECT_THROW(caption->SetName("sEdit"), EZkWError);
  EXPECT_EQ(caption->Name(), "sFile");
  caption->SetName("sOpen");
  EXPECT_EQ(store.Captions()->IndexByName("sOpen"), 0);
  EXPECT_EQ(store.Captions()->IndexByName("sFile"), -1);
  caption->SetName("");
  EXPECT_EQ(store.Captions()->IndexByName("sOpen"), -1);
  EXPECT_EQ(store.Captions()->IndexByName(""), -1);
  ExpectMapsFollowList();
}

// A caption that is not (yet) in the list may carry the keys of one that is: renaming it
// leaves that one's keys alone, and adding it afterwards indexes its new keys.
TEST_F(StoreTest, RenamingACaptionOutsideTheListLeavesTheMapsAlone) {
  AddCaption(5, "a");
  auto* outside = new TZkWCaption(store.Captions(), true, 5, "a");
  outside->SetId(6);
  outside->SetName("b");
  EXPECT_EQ(store.Captions()->IndexById(5), 0);
  EXPECT_EQ(store.Captions()->IndexById(6), -1);
  EXPECT_EQ(store.Captions()->IndexByName("a"), 0);
  EXPECT_EQ(store.Captions()->IndexByName("b"), -1);

  EXPECT_EQ(store.Captions()->AddCaption(outside), 1);
  ExpectMapsFollowList();
  EXPECT_EQ(store.Captions()->IndexByName("b"), 1);
}

TEST_F(StoreTest, GenNextId) {
  EXPECT_EQ(store.Captions()->GenNextId(), 1u);
  AddCaption(3);
  AddCaption(10);
  AddCaption(7);
  EXPECT_EQ(store.Captions()->GenNextId(), 11u);
}

TEST_F(StoreTest, GenNextIdPastTheLargestTakesAFreeOne) {
  AddCaption(0xFFFFFFFF);
  AddCaption(1);
  AddCaption(2);
  AddCaption(4);
  EXPECT_EQ(store.Captions()->GenNextId(), 3u);
}

TEST_F(StoreTest, FindNumeral) {
  struct Case {
    std::vector<const char*> names;
    int32_t number;
    const char* expected;  // nullptr: none
  };
  const Case cases[] = {
      {{"FileX25", "File"}, 125, "FileX25"},
      {{"File"}, 125, "File"},
      {{}, 125, nullptr},
      {{"File125", "FileX125", "File"}, 125, "File125"},
      {{"FileX5", "File"}, 125, "FileX5"},
      {{"FileX125", "FileX5"}, 125, "FileX125"},
      {{"File-5", "FileX-5"}, -5, "File-5"},
      {{"FileX-5", "FileX5"}, -5, "FileX-5"},
      {{"FileX5", "File"}, -5, "FileX5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    TZkWTranslations local;
    int32_t expected = -1;
    uint32_t id = 100;
    for (const char* name : c.names) {
      local.Captions()->AddCaption(new TZkWCaption(local.Captions(), true, ++id, name));
      if (c.expected && std::string(name) == c.expected) expected = static_cast<int32_t>(id);
    }
    EXPECT_EQ(local.FindNumeral("File", c.number), expected);
  }
}

TEST_F(StoreTest, FindByLangId) {
  TZkWLanguage* pl = AddLanguage(0x0415);
  AddCaption(1)->AddWord(pl, u"Edycja");
  TZkWCaption* file = AddCaption(2);
  file->AddWord(pl, u"Plik");
  TZkWCaption* empty = AddCaption(3);
  TZkWCaptions& captions = *store.Captions();
  for (const char16_t* text : {u"Plik", u"PLIK", u"plik"}) EXPECT_EQ(captions.FindByLangId(0x0415, text, false), file);
  EXPECT_EQ(captions.FindByLangId(0x0415, u"Plik", true), file);
  EXPECT_EQ(captions.FindByLangId(0x0415, u"PLIK", true), nullptr);
  EXPECT_EQ(captions.FindByLangId(0x0415, u"plik", true), nullptr);
  EXPECT_EQ(captions.FindByLangId(0x0415, u"", true), empty);
  EXPECT_EQ(captions.FindByLangId(0x0409, u"", false), captions[0]);
}

TEST_F(StoreTest, FindByLangIdUpperCasesBeyondAscii) {
  TZkWLanguage* pl = AddLanguage(0x0415);
  TZkWCaption* caption = AddCaption(1);
  caption->AddWord(pl, u"Zażółć");
  EXPECT_EQ(store.Captions()->FindByLangId(0x0415, u"ZAŻÓŁĆ", false), caption);
}

TEST_F(StoreTest, SortById) {
  AddCaption(1, "one");
  AddCaption(3, "three");
  AddCaption(2, "two");
  store.Captions()->SortById(false);
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{3, 2, 1}));
  ExpectMapsFollowList();
  store.Captions()->SortById(true);
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{1, 2, 3}));
  ExpectMapsFollowList();
}

TEST_F(StoreTest, SortByIdComparesUnsigned) {
  AddCaption(0x80000000);
  AddCaption(5);
  AddCaption(0xFFFFFFFF);
  store.Captions()->SortById(true);
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{5, 0x80000000, 0xFFFFFFFF}));
}

TEST_F(StoreTest, SortByNameIgnoresCase) {
  AddCaption(1, "beta");
  AddCaption(2, "Gamma");
  AddCaption(3, "ALPHA");
  AddCaption(4);
  store.Captions()->SortByName(true);
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{4, 3, 1, 2}));
  ExpectMapsFollowList();
  store.Captions()->SortByName(false);
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{2, 1, 3, 4}));
  ExpectMapsFollowList();
}

TEST_F(StoreTest, SortByLang) {
  TZkWLanguage* pl = AddLanguage(0x0415);
  TZkWLanguage* en = AddLanguage(0x0409);
  AddCaption(1)->AddWord(pl, u"widok");
  AddCaption(2)->AddWord(pl, u"Edycja");
  AddCaption(3)->AddWord(en, u"File");
  AddCaption(4)->AddWord(pl, u"Plik");
  store.Captions()->SortByLang(pl, true);
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{3, 2, 4, 1}));
  ExpectMapsFollowList();
}

TEST_F(StoreTest, SortOfEqualKeysStaysInBounds) {
  for (uint32_t id = 1; id <= 200; ++id) AddCaption(id, id % 50 ? "" : "n" + std::to_string(id));
  store.Captions()->SortByName(true);
  store.Captions()->SortByName(false);
  store.Captions()->SortByLang(nullptr, true);
  EXPECT_EQ(store.Captions()->Count(), 200);
  ExpectMapsFollowList();
}

// With a user locale the system does not know, every comparison fails: the sorts fall back on
// the order of bytes and code units.
TEST_F(StoreTest, SortsWithoutACollationUseTheCodeOrder) {
  TZkWLanguage* pl = AddLanguage(0x0415);
  const char* names[] = {"b", "A", "a", "B"};
  for (uint32_t id = 1; id <= 4; ++id) AddCaption(id, names[id - 1])->AddWord(pl, Utf8ToString(names[id - 1]));
  struct TUnknownLocale {
    TUnknownLocale() { SetUserDefaultLCID(0x7FFF); }
    ~TUnknownLocale() { SetUserDefaultLCID(0x0415); }
  } unknown;
  ASSERT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "a", 1, "a", 1), 0);
  store.Captions()->SortByName(true);
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{2, 4, 3, 1}));
  store.Captions()->SortByLang(pl, false);
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{1, 3, 4, 2}));
  ExpectMapsFollowList();
}

TEST_F(StoreTest, ClearDataKeepsVersion) {
  TZkWLanguage* pl = AddLanguage(0x0415);
  AddCaption(1)->AddWord(pl, u"Plik");
  store.ClearData();
  EXPECT_EQ(store.Languages()->Count(), 0);
  EXPECT_EQ(store.Captions()->Count(), 0);
  EXPECT_EQ(store.Captions()->IndexById(1), -1);
  EXPECT_EQ(store.Version(), 256);
}

TEST(LanguageTable, FindLanguageInfo) {
  for (uint32_t id : {0x0C0Au, 0x040Au}) {
    const TZkWLanguageInfo* info = FindLanguageInfo(id);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Tag, "es_ES");
  }
  const TZkWLanguageInfo* pl = FindLanguageInfo(0x0415);
  ASSERT_NE(pl, nullptr);
  EXPECT_EQ(pl->Name, u"Polski");
  EXPECT_EQ(pl->Symb, "PLK");
  EXPECT_EQ(pl->Tag, "pl_PL");
  EXPECT_EQ(FindLanguageInfo(0x0411), nullptr);
}

}  // namespace
