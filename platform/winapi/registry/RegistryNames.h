#pragma once
// Key paths below HKEY_CURRENT_USER (names joined by backslashes, "" for the root itself) and the
// folded form under which key and value names compare.
#include <string>
#include <string_view>

#include "platform/winapi/core/WinTypes.h"

// aName upper-cased one for one, as UTF-8: equal for names that differ only in letter case.
std::string FoldName(std::u16string_view aName);

// The path of aSubKey (nil or empty: aBase itself) below the key path aBase; ERROR_BAD_PATHNAME
// for a leading or doubled backslash. Trailing backslashes are dropped.
DWORD JoinKeyPath(std::u16string_view aBase, LPCWSTR aSubKey, std::u16string& aPath);

// aName appended to aPath.
std::u16string ChildPath(std::u16string_view aPath, std::u16string_view aName);

// The last name of a key path.
std::u16string_view LastKeyName(std::u16string_view aPath);
