/*
 * Reads and changes the process environment through getenv, setenv and unsetenv, taking UTF-16 and
 * storing UTF-8. Both calls refuse malformed names, then find the spelling under which the
 * variable exists and work on that one. One lock spans the lookup and the use that follows, so the
 * two calls cannot disturb each other.
 */
#include "platform/winapi/core/Environment.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Utf8.h"

extern char** environ;

namespace {

std::mutex gEnvironmentLock;

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Folds just A to Z: Path matches PATH, but accented letters must agree exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The spelling under which aName is set: the exact one first, else the first in another case.
std::optional<std::string> FindName(const std::string& aName) {
  if (std::getenv(aName.c_str())) return aName;
  for (char** entry = environ; entry && *entry; ++entry) {
    const char* equals = std::strchr(*entry, '=');
    if (equals && SameName(std::string_view(*entry, equals - *entry), aName))
      return std::string(*entry, equals - *entry);
  }
  return std::nullopt;
}

bool ValidName(LPCWSTR aName) {
  if (!aName || !*aName) return false;
  for (LPCWSTR c = aName; *c; ++c)
    if (*c == u'=') return false;
  return true;
}

}  // namespace

DWORD GetEnvironmentVariableW(LPCWSTR aName, LPWSTR aBuffer, DWORD aSize) {
  std::u16string value;
  {
    std::lock_guard lock(gEnvironmentLock);
    const auto name = ValidName(aName) ? FindName(Utf16ToUtf8(aName)) : std::nullopt;
    if (!name) {
      SetLastError(ERROR_ENVVAR_NOT_FOUND);
      return 0;
    }
    // Converted under the lock, because getenv points into storage that a later setenv may change.
    value = Utf8ToUtf16(std::getenv(name->c_str()));
  }
  const auto length = static_cast<DWORD>(value.size());
  // A value of 5 units needs aSize 6: with 5 the answer is 6 and nothing is copied.
  if (!aBuffer || aSize <= length) return length + 1;
  value.copy(aBuffer, length);
  aBuffer[length] = u'\0';
  // An empty value also answers 0; the cleared error tells it from an unknown name.
  SetLastError(ERROR_SUCCESS);
  return length;
}

BOOL SetEnvironmentVariableW(LPCWSTR aName, LPCWSTR aValue) {
  if (!ValidName(aName)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard lock(gEnvironmentLock);
  const std::string given = Utf16ToUtf8(aName);
  const std::string name = FindName(given).value_or(given);
  const int failed = aValue ? setenv(name.c_str(), Utf16ToUtf8(aValue).c_str(), 1) : unsetenv(name.c_str());
  if (failed) {
    SetLastError(ErrorFromErrno(errno, ERROR_NOT_ENOUGH_MEMORY));
    return 0;
  }
  return 1;
}
