#pragma once
// Locale-aware comparison and upper-casing of text.
#include "platform/winapi/core/Locale.h"

constexpr DWORD NORM_IGNORECASE = 0x00000001;

constexpr int CSTR_LESS_THAN = 1;
constexpr int CSTR_EQUAL = 2;
constexpr int CSTR_GREATER_THAN = 3;

// Compares by the locale's collation; with NORM_IGNORECASE letter case makes no difference.
// Counts of -1 mean zero-terminated. Answers a CSTR_ value, or 0 with the last error set
// (ERROR_INVALID_PARAMETER for a bad argument or unknown locale, ERROR_INVALID_FLAGS).
int CompareStringW(LCID aLocale, DWORD aCmpFlags, LPCWSTR aString1, int aCount1, LPCWSTR aString2,
                   int aCount2);
// The same for 8-bit text in the system's ANSI code page.
int CompareStringA(LCID aLocale, DWORD aCmpFlags, const char* aString1, int aCount1, const char* aString2,
                   int aCount2);

// Upper-cases aLength characters in place, one for one; answers aLength.
DWORD CharUpperBuffW(LPWSTR aText, DWORD aLength);
// The same for 8-bit text in the system's ANSI code page; a character whose upper case takes
// another number of bytes stays as it is.
DWORD CharUpperBuffA(char* aText, DWORD aLength);
