#include "Foundation/uDvApplication.h"

#include <string>
#include <vector>

#include "Foundation/uDvCommon.h"
#include "Foundation/uDvLogDebugOutput.h"
#include "Foundation/uDvLogFileOutput.h"
#include "Foundation/uDvSystem.h"
#include "platform/rtl/FilePaths.h"
#include "platform/rtl/Folders.h"
#include "platform/rtl/ModuleName.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/StrToInt.h"
#include "platform/rtl/StringLists.h"
#include "platform/vcl/Forms.h"
#include "platform/winapi/core/Modules.h"
#include "platform/winapi/core/Version.h"

constinit TDvApplication* DvApplication = nullptr;

namespace {

// Whether this unit made DvSystem, and so frees it.
constinit bool gMadeDvSystem = false;

// The full path of the module that holds this code.
String OwnModuleName() {
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&DvApplication), &module))
    return String();
  return GetModuleName(module);
}

// aKey as a path from the root key.
String FromRoot(const String& aKey) { return aKey.starts_with(u'\\') ? aKey : u'\\' + aKey; }

struct TVersionPair {
  uint16_t Major;
  uint16_t Minor;
  auto operator<=>(const TVersionPair&) const = default;
};

// A key name "major.minor" of two integers, each kept as its low 16 bits.
bool ParseVersionName(const String& aName, TVersionPair& aPair) {
  const size_t dot = aName.find(u'.');
  int32_t major = 0, minor = 0;
  if (dot == String::npos || !TryStrToInt(std::u16string_view(aName).substr(0, dot), major) ||
      !TryStrToInt(std::u16string_view(aName).substr(dot + 1), minor))
    return false;
  aPair = {static_cast<uint16_t>(major), static_cast<uint16_t>(minor)};
  return true;
}

}  // namespace

TDvApplication::TDvApplication() {
  theModuleName = OwnModuleName();
  theAppPath = ExtractFilePath(Application ? Application->ExeName() : GetModuleName(nullptr));
  GetProductVersion(theModuleName, theVersionMajor, theVersionMinor, theVersionRelease, theVersionBuild);
  theBaseVersion = Utf8ToString(std::to_string(theVersionMajor) + "." + std::to_string(theVersionMinor));
  theLog = std::make_unique<TDvLog>();
  theCodePage = std::make_unique<TDvCodePage>();
}

TDvApplication::~TDvApplication() {
  FreeObjectAndNil(theLog);
  FreeObjectAndNil(theCodePage);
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

const String& TDvApplication::DataPath() {
  if (!theDataPath.empty()) return theDataPath;
  if (theId.empty()) throw EDvApplication(String(u"Application id is not set!"));
  theDataPath = DvSystem->AppDataPath() + u"Dravel" + PathDelim + theId + PathDelim;
  ForceDirectories(theDataPath);
  return theDataPath;
}

void TDvApplication::LogToFile() {
  const String fileName = DataPath() + u"Log.txt";
  for (int i = 0; i < theLog->OutputCount(); ++i) {
    const auto* output = dynamic_cast<const TDvLogFileOutput*>(theLog->Outputs(i));
    if (output && output->FileName() == fileName) return;
  }
  theLog->AddOutput(new TDvLogFileOutput(fileName));
}

void TDvApplication::LogToDebugView() { theLog->AddOutput(new TDvLogDebugOutput()); }

bool TDvApplication::OpenAppRootKey(TRegistry& aReg, const String& aAppBaseRootKey, const String& aSubKey,
                                    const String& aReqValue, String& aVersion) const {
  aVersion = theBaseVersion;
  const String base = FromRoot(aAppBaseRootKey);
  if (!aReg.OpenKey(base, false)) return false;
  const String suffix = aSubKey.empty() ? String() : u'\\' + aSubKey;
  const auto hasWantedValue = [&] { return aReqValue.empty() || aReg.ValueExists(aReqValue); };
  if (aReg.OpenKey(base + u'\\' + theBaseVersion + suffix, false) && hasWantedValue())
    return true;

  aReg.OpenKey(base, false);
  TStringList names;
  aReg.GetKeyNames(names);
  names.Sort();
  const TVersionPair current{theVersionMajor, theVersionMinor};
  TVersionPair best{0, 0};
  bool found = false;
  for (int i = names.Count() - 1; i >= 0; --i) {
    const String key = base + u'\\' + names.Strings(i) + suffix;
    if (!suffix.empty() && !aReg.KeyExists(key)) continue;
    if (!aReg.OpenKey(key, false)) continue;
    TVersionPair pair{};
    if (hasWantedValue() && ParseVersionName(names.Strings(i), pair) && pair < current && pair > best) {
      best = pair;
      aVersion = names.Strings(i);
      found = true;
    }
    aReg.OpenKey(base, false);
  }
  return found && aReg.OpenKey(base + u'\\' + aVersion + suffix, false);
}

bool TDvApplication::OpenAppRootKey(TRegistry& aReg, const String& aAppBaseRootKey, const String& aReqValue,
                                    String& aVersion) const {
  return OpenAppRootKey(aReg, aAppBaseRootKey, String(), aReqValue, aVersion);
}

bool TDvApplication::OpenAppRootKey(TRegistry& aReg, const String& aAppBaseRootKey, String& aVersion) const {
  return OpenAppRootKey(aReg, aAppBaseRootKey, String(), String(), aVersion);
}

namespace uDvApplication {

void Initialization() {
  if (!DvSystem) {
    DvSystem = new TDvSystem();
    gMadeDvSystem = true;
  }
  DvApplication = new TDvApplication();
}

void Finalization() {
  FreeObjectAndNil(DvApplication);
  if (gMadeDvSystem) {
    FreeObjectAndNil(DvSystem);
    gMadeDvSystem = false;
  }
}

}  // namespace uDvApplication
