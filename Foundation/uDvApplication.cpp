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
#include "platform/rtl/ParamStr.h"
#include "platform/vcl/Forms.h"
#include "platform/winapi/Modules.h"
#include "platform/winapi/Version.h"

TDvApplication* DvApplication = nullptr;

namespace {

// Whether this unit made DvSystem, and so frees it.
bool gMadeDvSystem = false;

// The full path of the module that holds this code.
String OwnModuleName() {
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&DvApplication), &module))
    return String();
  return GetModuleName(module);
}

}  // namespace

TDvApplication::TDvApplication() {
  theModuleName = OwnModuleName();
  theAppPath = ExtractFilePath(Application ? Application->ExeName() : ParamStr(0));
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
