#pragma once
// The user's default locale, taken from the process locale (LC_ALL, else LANG: "pl_PL.UTF-8"
// answers 0x0415). A language the table does not know, "C" and "POSIX" answer English (0x0409).
#include <string_view>

#include "platform/winapi/WinTypes.h"

LCID GetUserDefaultLCID();
LANGID GetUserDefaultLangID();

// The locale identifier of a POSIX locale name ("de_AT", "pl", "en_US.UTF-8@euro").
LCID LocaleNameToLCID(std::string_view aName);

// Makes GetUserDefaultLCID answer aLocale whatever the environment says; 0 goes back to it.
void SetUserDefaultLCID(LCID aLocale);
