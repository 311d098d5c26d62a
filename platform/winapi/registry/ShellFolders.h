#pragma once
// The shell's folders key of HKEY_CURRENT_USER, answered from the XDG folders on each read and
// never stored.
#include <optional>
#include <string>
#include <vector>

#include "platform/winapi/registry/RegistryStore.h"

// Whether aPath is the key or a key above it.
bool LeadsToShellFolders(std::u16string_view aPath);
// Whether aPath is the key or lies below it, where nothing may change.
bool InShellFolders(std::u16string_view aPath);
// The name of the next key on the way from aPath, a key above it, to it.
std::optional<std::u16string> ShellFoldersStep(std::u16string_view aPath);
// The key's values as strings (REG_SZ): "AppData" and "Local AppData".
std::vector<TRegValue> ShellFolderValues();
