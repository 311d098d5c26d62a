#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Locale.h"
#include "tests/support/UserLocaleScope.h"

namespace {

TEST(Locale, NamesMapToLocaleIdentifiers) {
  const struct {
    const char* name;
    LCID id;
  } cases[] = {
      {"pl_PL", 0x0415},       {"pl_PL.UTF-8", 0x0415}, {"de_AT.UTF-8@euro", 0x0C07}, {"en_GB", 0x0809},
      {"de", 0x0407},          {"de_XX", 0x0407},       {"C", 0x0409},                {"POSIX", 0x0409},
      {"C.UTF-8", 0x0409},     {"xx_YY", 0x0409},       {"", 0x0409},
  };
  for (const auto& c : cases) EXPECT_EQ(LocaleNameToLCID(c.name), c.id) << c.name;
}

TEST(Locale, UserDefaultFollowsTheProcessLocaleUnlessSet) {
  const char* savedAll = std::getenv("LC_ALL");
  const char* savedLang = std::getenv("LANG");
  const std::string all = savedAll ? savedAll : "", lang = savedLang ? savedLang : "";

  unsetenv("LC_ALL");
  setenv("LANG", "pl_PL.UTF-8", 1);
  EXPECT_EQ(GetUserDefaultLCID(), 0x0415u);
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  EXPECT_EQ(GetUserDefaultLangID(), 0x0407);
  SetUserDefaultLCID(0x0409);
  EXPECT_EQ(GetUserDefaultLCID(), 0x0409u);
  SetUserDefaultLCID(0);
  EXPECT_EQ(GetUserDefaultLCID(), 0x0407u);

  savedAll ? void(setenv("LC_ALL", all.c_str(), 1)) : void(unsetenv("LC_ALL"));
  savedLang ? void(setenv("LANG", lang.c_str(), 1)) : void(unsetenv("LANG"));
}

// The locale information of aType, asked for its length first.
std::u16string LocaleInfo(LCID aLocale, LCTYPE aType) {
  const int needed = GetLocaleInfoW(aLocale, aType, nullptr, 0);
  if (needed <= 0) return u"(failed)";
  std::u16string text(static_cast<size_t>(needed), u'?');
  EXPECT_EQ(GetLocaleInfoW(aLocale, aType, text.data(), needed), needed);
  EXPECT_EQ(text.back(), u'\0');
  text.pop_back();
  return text;
}

TEST(GetLocaleInfo, AnswersTheSeparatorsOfTheLocale) {
  const struct {
    LCID locale;
    const char16_t* decimal;
    const char16_t* thousand;
  } cases[] = {
      {0x0409, u".", u","},         {0x0415, u",", u"\u00A0"}, {0x0407, u",", u"."},
      {0x0809, u".", u","},         {0x0C07, u",", u"\u00A0"}, {LOCALE_INVARIANT, u".", u","},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LocaleInfo(c.locale, LOCALE_SDECIMAL), c.decimal) << std::hex << c.locale;
    EXPECT_EQ(LocaleInfo(c.locale, LOCALE_STHOUSAND), c.thousand) << std::hex << c.locale;
  }
}

TEST(GetLocaleInfo, TheDefaultLocalesAreTheUsers) {
  const TUserLocaleScope german(0x0407);
  for (LCID locale : {LOCALE_USER_DEFAULT, LOCALE_SYSTEM_DEFAULT, LCID{0}}) {
    EXPECT_EQ(LocaleInfo(locale, LOCALE_SDECIMAL), u",") << locale;
    EXPECT_EQ(LocaleInfo(locale, LOCALE_STHOUSAND), u".") << locale;
  }
}

TEST(GetLocaleInfo, CountsUnitsWithTheTerminatingNul) {
  char16_t text[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(GetLocaleInfoW(0x0409, LOCALE_SDECIMAL, text, 0), 2);
  EXPECT_EQ(text[0], u'x');
  EXPECT_EQ(GetLocaleInfoW(0x0409, LOCALE_SDECIMAL, text, 4), 2);
  EXPECT_EQ(std::u16string(text, 3), std::u16string(u".\0x", 3));

  const struct {
    LCID locale;
    LCTYPE type;
    LPWSTR data;
    int count;
    DWORD error;
  } failures[] = {
      {0x0409, LOCALE_STHOUSAND, text, 1, ERROR_INSUFFICIENT_BUFFER},
      {0x0409, 0x0002, text, 4, ERROR_INVALID_FLAGS},
      {0x7FFF, LOCALE_SDECIMAL, text, 4, ERROR_INVALID_PARAMETER},
      {0x0409, LOCALE_SDECIMAL, text, -1, ERROR_INVALID_PARAMETER},
      {0x0409, LOCALE_SDECIMAL, nullptr, 4, ERROR_INVALID_PARAMETER},
  };
  for (const auto& f : failures) {
    SetLastError(0);
    text[0] = u'x';
    EXPECT_EQ(GetLocaleInfoW(f.locale, f.type, f.data, f.count), 0) << f.error;
    EXPECT_EQ(GetLastError(), f.error);
    EXPECT_EQ(text[0], u'x');
  }
}

}  // namespace
