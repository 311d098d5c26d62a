/*
 * Asks for a module's path with a buffer that doubles as long as the answer fills it completely.
 */
#include "platform/rtl/ModuleName.h"

#include "platform/winapi/core/Modules.h"

String GetModuleName(HMODULE aModule) {
  String name(MAX_PATH, u'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(aModule, name.data(), static_cast<DWORD>(name.size()));
    if (length < name.size()) {
      name.resize(length);
      return name;
    }
    name.resize(name.size() * 2);
  }
}
