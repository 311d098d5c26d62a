#include "platform/winapi/core/Users.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/winapi/core/CodePages.h"
#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Utf8.h"

namespace {

std::u16string ComputerName() {
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) return u"LOCALHOST";
  std::string name(host);
  name.resize(std::min(name.find('.'), name.size()));
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return Utf8ToUtf16(name);
}

std::u16string UserName() {
  const uid_t uid = geteuid();
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && *found->pw_name)
    return Utf8ToUtf16(found->pw_name);
  return Utf8ToUtf16(std::to_string(uid));
}

// Copies aText with its NUL into aBuffer when *aSize units hold it; else fails with aShortError
// and *aSize := the units needed.
template <class C>
BOOL CopyName(const std::basic_string<C>& aText, C* aBuffer, ULONG* aSize, DWORD aShortError) {
  if (!aSize) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  const auto length = static_cast<ULONG>(aText.size());
  if (!aBuffer || *aSize <= length) {
    *aSize = length + 1;
    return FailWith(aShortError, FALSE);
  }
  std::ranges::copy(aText, aBuffer);
  aBuffer[length] = 0;
  *aSize = length;
  return TRUE;
}

// The name in aNameFormat, or false with the last error set.
bool AccountName(EXTENDED_NAME_FORMAT aNameFormat, std::u16string& aName) {
  if (aNameFormat != NameSamCompatible) return FailWith(ERROR_NONE_MAPPED, false);
  aName = ComputerName() + u"\\" + UserName();
  return true;
}

}  // namespace

BOOL GetUserNameExW(EXTENDED_NAME_FORMAT aNameFormat, LPWSTR aNameBuffer, ULONG* aSize) {
  std::u16string name;
  if (!AccountName(aNameFormat, name)) return FALSE;
  return CopyName(name, aNameBuffer, aSize, ERROR_MORE_DATA);
}

BOOL GetUserNameExA(EXTENDED_NAME_FORMAT aNameFormat, char* aNameBuffer, ULONG* aSize) {
  std::u16string name;
  if (!AccountName(aNameFormat, name)) return FALSE;
  const int wide = static_cast<int>(name.size());
  std::string ansi(static_cast<size_t>(WideCharToMultiByte(CP_ACP, 0, name.data(), wide, nullptr, 0, nullptr, nullptr)),
                   '\0');
  WideCharToMultiByte(CP_ACP, 0, name.data(), wide, ansi.data(), static_cast<int>(ansi.size()), nullptr, nullptr);
  return CopyName(ansi, aNameBuffer, aSize, ERROR_MORE_DATA);
}

BOOL GetComputerNameW(LPWSTR aBuffer, DWORD* aSize) {
  return CopyName(ComputerName(), aBuffer, aSize, ERROR_BUFFER_OVERFLOW);
}
