#pragma once
// The user who runs the process and the computer's name. The user's account is local: the
// computer is its domain, and the system knows no other form of its name.
#include "platform/winapi/core/WinTypes.h"

enum EXTENDED_NAME_FORMAT : DWORD {
  NameUnknown = 0,
  NameFullyQualifiedDN = 1,
  NameSamCompatible = 2,
  NameDisplay = 3,
  NameUniqueId = 6,
  NameCanonical = 7,
  NameUserPrincipal = 8,
  NameCanonicalEx = 9,
  NameServicePrincipal = 10,
  NameDnsDomain = 12,
  NameGivenName = 13,
  NameSurname = 14,
};

// NameSamCompatible: COMPUTER\user. Any other format of a local account fails with
// ERROR_NONE_MAPPED. *aSize: the buffer's units; on success the units copied without the NUL;
// when it is too small, ERROR_MORE_DATA and the units needed with the NUL.
BOOL GetUserNameExW(EXTENDED_NAME_FORMAT aNameFormat, LPWSTR aNameBuffer, ULONG* aSize);
// The same in the system's ANSI code page, sizes in bytes.
BOOL GetUserNameExA(EXTENDED_NAME_FORMAT aNameFormat, char* aNameBuffer, ULONG* aSize);

constexpr DWORD MAX_COMPUTERNAME_LENGTH = 15;

// The host's name up to its first dot, in upper case. *aSize: the buffer's units; on success
// the units copied without the NUL; when it is too small, ERROR_BUFFER_OVERFLOW and the units
// needed with the NUL.
BOOL GetComputerNameW(LPWSTR aBuffer, DWORD* aSize);
