#pragma once
// The process environment with Windows' rules: names compare without regard to letter case.
#include "platform/winapi/core/WinTypes.h"

// Copies the value of aName with its NUL into aBuffer of aSize units and answers its length; when
// it does not fit (or aBuffer is nil), answers the units needed including the NUL. An unknown
// name answers 0 with ERROR_ENVVAR_NOT_FOUND.
DWORD GetEnvironmentVariableW(LPCWSTR aName, LPWSTR aBuffer, DWORD aSize);

// Sets aName to aValue, or removes it when aValue is nil. A variable that exists under another
// letter case is the one changed.
BOOL SetEnvironmentVariableW(LPCWSTR aName, LPCWSTR aValue);
