/*
 * Checks that POSIX locale names map to Windows locale identifiers, and that the user default
 * follows the environment until one is set.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/winapi/Locale.h"

namespace {

TEST(Locale, NamesMapToLocaleIdentifiers) {
  // Encoding and modifier do not count. An unknown region falls back to the language (de_XX to
  // 0x0407), an unknown language to 0x0409.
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
  // Copied, since setenv may invalidate what getenv returned.
  const std::string all = savedAll ? savedAll : "", lang = savedLang ? savedLang : "";

  unsetenv("LC_ALL");
  setenv("LANG", "pl_PL.UTF-8", 1);
  EXPECT_EQ(GetUserDefaultLCID(), 0x0415u);
  // LC_ALL outranks LANG.
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  EXPECT_EQ(GetUserDefaultLangID(), 0x0407);
  SetUserDefaultLCID(0x0409);
  EXPECT_EQ(GetUserDefaultLCID(), 0x0409u);
  // Zero clears the setting, so LC_ALL decides again.
  SetUserDefaultLCID(0);
  EXPECT_EQ(GetUserDefaultLCID(), 0x0407u);

  savedAll ? void(setenv("LC_ALL", all.c_str(), 1)) : void(unsetenv("LC_ALL"));
  savedLang ? void(setenv("LANG", lang.c_str(), 1)) : void(unsetenv("LANG"));
}

}  // namespace
