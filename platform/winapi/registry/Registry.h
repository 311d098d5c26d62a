#pragma once
// The registry. HKEY_CURRENT_USER is kept in one SQLite database per user, the file that the
// environment variable ZK_REGISTRY_DB names, else ${XDG_CONFIG_HOME:-$HOME/.config}/zkwinapi/
// registry.sqlite3 (created on the first change). Key and value names compare without regard to
// letter case and keep the case they were created with; a value keeps its type and bytes as
// given. Each change is one transaction, so processes may share the database. A change that
// returned is in the database file and survives the process's end, a crash too; a power loss
// may take back the last change made before it, unless RegFlushKey came between.
//
// The key "Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders" is not stored: its
// values "AppData" and "Local AppData" answer the XDG data and state folders on each read, and
// it refuses changes.
//
// A handle changes values with KEY_SET_VALUE and keys below it (create, delete, copy into) with
// KEY_CREATE_SUB_KEY; it reads values with KEY_QUERY_VALUE and lists subkeys with
// KEY_ENUMERATE_SUB_KEYS. Without the right a call answers ERROR_ACCESS_DENIED. Calls answer
// ERROR_SUCCESS or a Windows error number; the database's own failures are ERROR_BADDB (not a
// registry database, corrupt), ERROR_CANTOPEN, ERROR_CANTWRITE or ERROR_REGISTRY_IO_FAILED, with
// the reason on the debugger's output.
#include <cstdint>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/WinTypes.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;

inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u));

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
constexpr REGSAM STANDARD_RIGHTS_READ = 0x00020000;
constexpr REGSAM STANDARD_RIGHTS_WRITE = 0x00020000;
constexpr REGSAM KEY_READ = STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;
constexpr REGSAM KEY_WRITE = STANDARD_RIGHTS_WRITE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;
constexpr REGSAM KEY_ALL_ACCESS = 0x000F003F;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Key paths (aSubKey) are names joined by backslashes, relative to aKey; nil or empty names aKey
// itself, one trailing backslash is allowed, a leading or doubled one answers ERROR_BAD_PATHNAME.
// Value names nil or empty name the key's default value.

// Opens an existing key; ERROR_FILE_NOT_FOUND when it is missing.
LSTATUS RegOpenKeyExW(HKEY aKey, LPCWSTR aSubKey, DWORD aOptions, REGSAM aDesired, PHKEY aResult);
// Opens the key, creating it and every missing key above it. aOptions must be
// REG_OPTION_NON_VOLATILE; aClass and aSecurity are not kept. aDisposition (may be nil) receives
// REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY.
LSTATUS RegCreateKeyExW(HKEY aKey, LPCWSTR aSubKey, DWORD aReserved, LPWSTR aClass, DWORD aOptions,
                        REGSAM aDesired, const void* aSecurity, PHKEY aResult, DWORD* aDisposition);
LSTATUS RegCloseKey(HKEY aKey);

// The value's type and bytes. aType and aData may be nil; with aData *aSize is the buffer's size
// in bytes: a smaller buffer answers ERROR_MORE_DATA and nothing is copied. *aSize receives the
// value's size. A string comes as stored, terminator or not.
LSTATUS RegQueryValueExW(HKEY aKey, LPCWSTR aValueName, DWORD* aReserved, DWORD* aType, BYTE* aData,
                         DWORD* aSize);
LSTATUS RegSetValueExW(HKEY aKey, LPCWSTR aValueName, DWORD aReserved, DWORD aType, const BYTE* aData,
                       DWORD aSize);
LSTATUS RegDeleteValueW(HKEY aKey, LPCWSTR aValueName);

// The subkey or value at aIndex, in name order for subkeys and in the order of their first
// writing for values; ERROR_NO_MORE_ITEMS past the last. *aNameLength is the name buffer's size in
// characters on entry (ERROR_MORE_DATA when the name and its NUL do not fit) and the name's length
// on return. A class, when asked for, is empty; a write time is 0.
LSTATUS RegEnumKeyExW(HKEY aKey, DWORD aIndex, LPWSTR aName, DWORD* aNameLength, DWORD* aReserved,
                      LPWSTR aClass, DWORD* aClassLength, FILETIME* aLastWriteTime);
LSTATUS RegEnumValueW(HKEY aKey, DWORD aIndex, LPWSTR aValueName, DWORD* aValueNameLength, DWORD* aReserved,
                      DWORD* aType, BYTE* aData, DWORD* aSize);
// Counts and longest lengths (names in characters without NUL, data in bytes); every result
// pointer may be nil.
LSTATUS RegQueryInfoKeyW(HKEY aKey, LPWSTR aClass, DWORD* aClassLength, DWORD* aReserved, DWORD* aSubKeys,
                         DWORD* aMaxSubKeyLength, DWORD* aMaxClassLength, DWORD* aValues,
                         DWORD* aMaxValueNameLength, DWORD* aMaxValueLength, DWORD* aSecurityDescriptorSize,
                         FILETIME* aLastWriteTime);

// Deletes a subkey without subkeys of its own (ERROR_ACCESS_DENIED when it has some). An empty
// name, which would be aKey itself, answers ERROR_INVALID_PARAMETER, here and below.
LSTATUS RegDeleteKeyW(HKEY aKey, LPCWSTR aSubKey);
// Deletes a subkey with all its subkeys and values.
LSTATUS SHDeleteKeyW(HKEY aKey, LPCWSTR aSubKey);
// Copies the values and subkeys of aSubKey of aSource (nil: aSource itself) into aDestination,
// replacing values of the same names there.
LSTATUS RegCopyTreeW(HKEY aSource, LPCWSTR aSubKey, HKEY aDestination);
// Puts every change made so far on the disk.
LSTATUS RegFlushKey(HKEY aKey);
