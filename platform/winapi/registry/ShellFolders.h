#pragma once
// The shell's folders key of HKEY_CURRENT_USER, answered from the XDG folders on each read and
// never stored.
#include <string>
#include <vector>

#include "platform/winapi/registry/RegistryStore.h"

// Where a key lies towards the shell's folders key.
struct TShellPlace {
  bool Leads = false;   // the key or a key above it
  bool Within = false;  // the key or a key below it, where nothing may change
  std::u16string Step;  // from a key above it, the name of the next key on the way; else empty
};

TShellPlace ShellPlaceOf(std::u16string_view aPath);
// The key's values as strings (REG_SZ): "AppData" and "Local AppData".
std::vector<TRegValue> ShellFolderValues();
