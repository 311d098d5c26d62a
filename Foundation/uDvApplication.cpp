#include "Foundation/uDvApplication.h"

#include <string>
#include <vector>

#include "platform/rtl/ModuleName.h"
#include "platform/winapi/Errors.h"
#include "platform/winapi/Modules.h"
#include "platform/winapi/Version.h"

TDvApplication* DvApplication = nullptr;

namespace {

// The full path of the module that holds this code.
String OwnModuleName() {
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&DvApplication), &module))
    return String();
  return GetModuleName(module);
}

}  // namespace

TDvApplication::TDvApplication() : theModuleName(OwnModuleName()) {
  GetProductVersion(theModuleName, theVersionMajor, theVersionMinor, theVersionRelease, theVersionBuild);
  theBaseVersion = Utf8ToString(std::to_string(theVersionMajor) + "." + std::to_string(theVersionMinor));
}

void TDvApplication::GetProductVersion(const String& aFileName, uint16_t& aMajor, uint16_t& aMinor,
                                       uint16_t& aRelease, uint16_t& aBuild) {
  aMajor = aMinor = aRelease = aBuild = 0;
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(aFileName.c_str(), &handle);
  if (size == 0) return;
  std::vector<DWORD> block((size + sizeof(DWORD) - 1) / sizeof(DWORD));
  if (!GetFileVersionInfoW(aFileName.c_str(), handle, size, block.data())) return;
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), u"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) return;
  const auto& info = *static_cast<const VS_FIXEDFILEINFO*>(value);
  aMajor = static_cast<uint16_t>(info.dwFileVersionMS >> 16);
  aMinor = static_cast<uint16_t>(info.dwFileVersionMS);
  aRelease = static_cast<uint16_t>(info.dwFileVersionLS >> 16);
  aBuild = static_cast<uint16_t>(info.dwFileVersionLS);
}

namespace uDvApplication {
void Initialization() {
  if (!DvApplication) DvApplication = new TDvApplication();
}
void Finalization() {
  delete DvApplication;
  DvApplication = nullptr;
}
}  // namespace uDvApplication
