#include "platform/winapi/registry/ShellFolders.h"

#include "platform/winapi/core/Utf8.h"
#include "platform/winapi/registry/Registry.h"
#include "platform/winapi/registry/RegistryNames.h"
#include "platform/winapi/registry/UserFolders.h"

namespace {

constexpr std::u16string_view kShellFolders = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Whether aPath is aAncestor or lies below it.
bool Within(std::u16string_view aPath, std::u16string_view aAncestor) {
  const std::string path = FoldName(aPath);
  const std::string ancestor = FoldName(aAncestor);
  return ancestor.empty() || path == ancestor || path.starts_with(ancestor + '\\');
}

TRegValue FolderValue(std::u16string aName, const char* aVariable, std::string_view aBelowHome) {
  const std::u16string folder = Utf8ToUtf16(XdgFolder(aVariable, aBelowHome)) + u'\0';
  const auto* bytes = reinterpret_cast<const BYTE*>(folder.data());
  return ValueWithData(std::move(aName), REG_SZ, std::vector<BYTE>(bytes, bytes + folder.size() * sizeof(char16_t)));
}

}  // namespace

bool LeadsToShellFolders(std::u16string_view aPath) { return Within(kShellFolders, aPath); }

bool InShellFolders(std::u16string_view aPath) { return Within(aPath, kShellFolders); }

std::optional<std::u16string> ShellFoldersStep(std::u16string_view aPath) {
  if (!LeadsToShellFolders(aPath) || InShellFolders(aPath)) return std::nullopt;
  const std::u16string_view rest = kShellFolders.substr(aPath.empty() ? 0 : aPath.size() + 1);
  return std::u16string(rest.substr(0, rest.find(u'\\')));
}

std::vector<TRegValue> ShellFolderValues() {
  return {FolderValue(u"AppData", "XDG_DATA_HOME", ".local/share"),
          FolderValue(u"Local AppData", "XDG_STATE_HOME", ".local/state")};
}
