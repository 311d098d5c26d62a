#pragma once
// Locale identifiers: the user's default one and what a locale knows of numbers.
#include <string>
#include <string_view>

#include "platform/winapi/core/WinTypes.h"

constexpr LCID LOCALE_INVARIANT = 0x007F;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

constexpr LCTYPE LOCALE_SDECIMAL = 0x000E;
constexpr LCTYPE LOCALE_STHOUSAND = 0x000F;
constexpr LCTYPE LOCALE_IDEFAULTANSICODEPAGE = 0x1004;

// The user's default locale, taken from the process locale (LC_ALL, else LANG: "pl_PL.UTF-8"
// answers 0x0415). A language the table does not know, "C" and "POSIX" answer English (0x0409).
LCID GetUserDefaultLCID();
LANGID GetUserDefaultLangID();

// The locale identifier of a POSIX locale name ("de_AT", "pl", "en_US.UTF-8@euro").
LCID LocaleNameToLCID(std::string_view aName);

// Makes GetUserDefaultLCID answer aLocale whatever the environment says; 0 goes back to it.
// Answers the setting it replaces.
LCID SetUserDefaultLCID(LCID aLocale);

// The ICU locale of a locale identifier ("pl_PL", "root" for the invariant one); LOCALE_USER_DEFAULT,
// LOCALE_SYSTEM_DEFAULT and 0 stand for the user's. False for one ICU does not know.
bool IcuLocaleName(LCID aLocale, std::string& aName);

// The default ANSI code page of a locale (0 for one that has only Unicode); false for a locale
// ICU does not know.
bool LocaleAnsiCodePage(LCID aLocale, UINT& aCodePage);

// The locale's decimal (LOCALE_SDECIMAL) or thousand (LOCALE_STHOUSAND) separator, or its
// default ANSI code page in decimal (LOCALE_IDEFAULTANSICODEPAGE), into aData of aCount units
// with its NUL; aCount 0 asks for the units needed. Answers the units written or
// needed, or 0 with the last error set: ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_FLAGS for
// another type, ERROR_INVALID_PARAMETER for a bad argument or unknown locale.
int GetLocaleInfoW(LCID aLocale, LCTYPE aType, LPWSTR aData, int aCount);
