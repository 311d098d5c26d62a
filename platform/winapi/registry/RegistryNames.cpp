/*
 * Joins, splits and case-folds key paths, which the registry store looks up by their folded form.
 */
#include "platform/winapi/registry/RegistryNames.h"

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/StringCompare.h"
#include "platform/winapi/core/Utf8.h"

std::string FoldName(std::u16string_view aName) {
  std::u16string upper(aName);
  CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
  return Utf16ToUtf8(upper);
}

DWORD JoinKeyPath(std::u16string_view aBase, LPCWSTR aSubKey, std::u16string& aPath) {
  std::u16string_view subKey = aSubKey ? aSubKey : u"";
  while (subKey.ends_with(u'\\')) subKey.remove_suffix(1);
  // Trailing backslashes are gone by now, so "A\\" passes as "A" and "\" means aBase itself; on
  // failure aPath stays untouched.
  if (subKey.starts_with(u'\\') || subKey.find(u"\\\\") != subKey.npos) return ERROR_BAD_PATHNAME;
  aPath = subKey.empty() ? std::u16string(aBase) : ChildPath(aBase, subKey);
  return ERROR_SUCCESS;
}

std::u16string ChildPath(std::u16string_view aPath, std::u16string_view aName) {
  std::u16string path(aPath);
  // The root's path is empty: a name below it gets no leading backslash.
  if (!path.empty()) path += u'\\';
  return path += aName;
}

std::u16string_view LastKeyName(std::u16string_view aPath) {
  const size_t slash = aPath.rfind(u'\\');
  // The result views aPath's characters and must not outlive them.
  return slash == aPath.npos ? aPath : aPath.substr(slash + 1);
}
