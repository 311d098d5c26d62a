#include "platform/winapi/registry/ShellFolders.h"

#include "platform/winapi/core/Utf8.h"
#include "platform/winapi/registry/Registry.h"
#include "platform/winapi/registry/RegistryNames.h"
#include "platform/winapi/registry/UserFolders.h"

namespace {

constexpr std::u16string_view kShellFolders = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

TRegValue FolderValue(std::u16string aName, const char* aVariable, std::string_view aBelowHome) {
  const std::u16string folder = Utf8ToUtf16(XdgFolder(aVariable, aBelowHome)) + u'\0';
  const auto* bytes = reinterpret_cast<const BYTE*>(folder.data());
  return ValueWithData(std::move(aName), REG_SZ, std::vector<BYTE>(bytes, bytes + folder.size() * sizeof(char16_t)));
}

}  // namespace

TShellPlace ShellPlaceOf(std::u16string_view aPath) {
  static const std::string shellFolders = FoldName(kShellFolders);
  const std::string path = FoldName(aPath);
  // Whether aAncestor is aKey or lies above it.
  const auto within = [](std::string_view aKey, std::string_view aAncestor) {
    return aAncestor.empty() ||
           (aKey.starts_with(aAncestor) && (aKey.size() == aAncestor.size() || aKey[aAncestor.size()] == '\\'));
  };
  TShellPlace place{within(shellFolders, path), within(path, shellFolders), {}};
  if (place.Leads && !place.Within) {
    const std::u16string_view rest = kShellFolders.substr(aPath.empty() ? 0 : aPath.size() + 1);
    place.Step = rest.substr(0, rest.find(u'\\'));
  }
  return place;
}

std::vector<TRegValue> ShellFolderValues() {
  return {FolderValue(u"AppData", "XDG_DATA_HOME", ".local/share"),
          FolderValue(u"Local AppData", "XDG_STATE_HOME", ".local/state")};
}
