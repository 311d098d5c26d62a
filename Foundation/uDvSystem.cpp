#include "Foundation/uDvSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

#include "Foundation/uDvCommon.h"
#include "Foundation/uDvRegistry.h"
#include "Foundation/uZkPSAPI.h"
#include "platform/rtl/FilePaths.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/LocaleStrings.h"
#include "platform/rtl/ParamStr.h"
#include "platform/vcl/Forms.h"
#include "platform/winapi/core/Debug.h"
#include "platform/winapi/core/Environment.h"
#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Files.h"
#include "platform/winapi/core/Modules.h"
#include "platform/winapi/core/Processes.h"
#include "platform/winapi/core/Wmi.h"

constinit TDvSystem* DvSystem = nullptr;

namespace {

static_assert(sizeof(OSVERSIONINFOW) == 276);
static_assert(sizeof(MEMORYSTATUSEX) == 64);

constinit bool gCreatedDvSystem = false;

TDvPlatform PlatformOf(DWORD aPlatformId) {
  switch (aPlatformId) {
    case VER_PLATFORM_WIN32s: return dvpWindows31;
    case VER_PLATFORM_WIN32_WINDOWS: return dvpWindows95;
    case VER_PLATFORM_WIN32_NT: return dvpWindowsNT;
    default: throw EDvSystem("Unknown platform id!");
  }
}

TDvArchitecture ProcessArchitecture() {
  using TIsWow64Process = BOOL (*)(HANDLE aProcess, BOOL* aWow64Process);
  const HMODULE kernel = GetModuleHandleW(u"kernel32.dll");
  const auto isWow64Process =
      kernel ? reinterpret_cast<TIsWow64Process>(GetProcAddress(kernel, "IsWow64Process")) : nullptr;
  if (!isWow64Process) return dvaWin32;
  BOOL wow64 = FALSE;
  if (!isWow64Process(GetCurrentProcess(), &wow64)) throw Exception("Invalid handle");
  return wow64 ? dvaWin64 : dvaWin32;
}

// A text that aRead puts into a buffer: aRead(nil, 0) answers the units it needs with the NUL,
// aRead(buffer, size) the length it put there, 0 for a failure. A text that grows between the
// two calls is read again. nullopt when the first call answers 0 or the text keeps growing.
template <class Read>
std::optional<String> ReadSizedText(Read aRead) {
  constexpr int kAttempts = 4;
  UINT size = aRead(nullptr, 0);
  for (int attempt = 0; attempt < kAttempts && size > 0; ++attempt) {
    String buffer(size, u'\0');
    const UINT length = aRead(buffer.data(), size);
    if (length < size) {
      buffer.resize(length);
      return buffer;
    }
    size = length;
  }
  return std::nullopt;
}

// The shell's folder aValue from the registry's list of the user's folders; empty when it has none.
String RegisteredShellFolder(const String& aValue) {
  constexpr const char16_t* kShellFolders = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
  TDvRegistry registry(KEY_READ);
  registry.SetRootKey(HKEY_CURRENT_USER);
  return registry.OpenKey(kShellFolders, false) ? registry.ReadStringDef(aValue, String()) : String();
}

// The environment variable aVariable when it is set, else the shell's registered folder aValue.
String UserFolder(const String& aVariable, const String& aValue) {
  const std::optional<String> set = ReadSizedText(
      [&](LPWSTR aBuffer, UINT aSize) { return GetEnvironmentVariableW(aVariable.c_str(), aBuffer, aSize); });
  return set ? *set : RegisteredShellFolder(aValue);
}

String ApplicationFolder() { return ExtractFilePath(Application ? Application->ExeName() : ParamStr(0)); }

const String& WithDelimiter(String& aFolder) {
  if (!aFolder.empty() && aFolder.back() != PathDelim) aFolder += PathDelim;
  return aFolder;
}

DWORD Property(const TWmiInstance& aInstance, const String& aName) {
  const auto found = aInstance.find(aName);
  if (found == aInstance.end()) throw EOleSysError(WBEM_E_NOT_FOUND);
  return found->second;
}

// The identifiers of the running processes, in a buffer that grows until they all fit.
std::vector<DWORD> RunningProcessIds() {
  constexpr size_t kMostProcessIds = size_t{1} << 22;
  std::vector<DWORD> ids(1024);
  for (;;) {
    DWORD bytes = 0;
    if (!PsapiEnumProcesses(ids.data(), static_cast<DWORD>(ids.size() * sizeof(DWORD)), bytes)) return {};
    const size_t count = std::min<size_t>(bytes / sizeof(DWORD), ids.size());
    if (count < ids.size() || ids.size() >= kMostProcessIds) {
      ids.resize(count);
      return ids;
    }
    ids.resize(ids.size() * 2);
  }
}

// Whether aProcess runs from an executable named aName; writes the executable's name to the
// debugger's output when it can be read.
bool RunsFrom(HANDLE aProcess, const String& aName) {
  constexpr DWORD kNameCapacity = 261;
  HMODULE modules[4096 / sizeof(HMODULE)];
  DWORD needed = 0;
  if (!PsapiEnumProcessModules(aProcess, modules, sizeof modules, needed) || needed < sizeof(HMODULE)) return false;
  WCHAR name[kNameCapacity] = {};
  if (PsapiGetModuleFileNameEx(aProcess, modules[0], name, kNameCapacity) == 0) return false;
  const String fileName = UpToNul(std::u16string_view(name, kNameCapacity));
  OutputDebugStringW((u"  + " + fileName + u"\r\n").c_str());
  return AnsiCompareText(ExtractFileName(fileName), aName) == 0;
}

}  // namespace

TDvSystem::TDvSystem() {
  theOSVersionInfo.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
  GetVersionExW(&theOSVersionInfo);
  theMajorVersion = theOSVersionInfo.dwMajorVersion;
  theMinorVersion = theOSVersionInfo.dwMinorVersion;
  theBuildNumber = theOSVersionInfo.dwBuildNumber;
  thePlatform = PlatformOf(theOSVersionInfo.dwPlatformId);
  theArchitecture = ProcessArchitecture();
  theDescription =
      UpToNul(std::u16string_view(theOSVersionInfo.szCSDVersion, std::size(theOSVersionInfo.szCSDVersion)));
  GetSystemInfo(&theSystemInfo);
  theNumberOfCPUs = static_cast<int32_t>(theSystemInfo.dwNumberOfProcessors);
  MEMORYSTATUSEX memory{};
  memory.dwLength = sizeof memory;
  GlobalMemoryStatusEx(&memory);
  theTotalPhysicalMemory = memory.ullTotalPhys;
  theTotalVirtualMemory = memory.ullTotalVirtual;
}

const String& TDvSystem::AppDataPath() {
  if (theAppDataPath.empty()) theAppDataPath = UserFolder(u"AppData", u"AppData");
  if (theAppDataPath.empty()) theAppDataPath = ApplicationFolder();
  return WithDelimiter(theAppDataPath);
}

const String& TDvSystem::LocalAppDataPath() {
  if (theLocalAppDataPath.empty()) theLocalAppDataPath = UserFolder(u"LocalAppData", u"Local AppData");
  if (theLocalAppDataPath.empty()) theLocalAppDataPath = AppDataPath();
  return WithDelimiter(theLocalAppDataPath);
}

const String& TDvSystem::SystemPath() {
  if (!theSystemPath.empty()) return theSystemPath;
  const std::optional<String> folder = ReadSizedText(&GetSystemDirectoryW);
  if (!folder || folder->empty())
    throw EDvSystem(Format(u"GetSystemDirectory() failed with error %d!", {GetLastError()}));
  theSystemPath = *folder;
  return WithDelimiter(theSystemPath);
}

int32_t TDvSystem::CpuSpeedIndex() {
  if (theCpuSpeedIndex >= 0) return theCpuSpeedIndex;
  std::vector<TWmiInstance> processors;
  OleCheck(WmiQueryInstances(u"root\\CIMV2", u"Win32_Processor", processors));
  int64_t sum = 0;
  for (const TWmiInstance& processor : processors) {
    const long double speed = Property(processor, u"MaxClockSpeed") / 100.0L * Property(processor, u"NumberOfCores");
    sum = std::min<int64_t>(sum + static_cast<int64_t>(std::nearbyintl(speed)), INT32_MAX);
  }
  theCpuSpeedIndex = static_cast<int32_t>(sum);
  return theCpuSpeedIndex;
}

bool TDvSystem::IsProcessRunning(const String& aName) const {
  for (const DWORD id : RunningProcessIds()) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
    const bool found = process && RunsFrom(process, aName);
    CloseHandle(process);
    if (found) return true;
  }
  return false;
}

namespace uDvSystem {
void Initialization() {
  if (DvSystem) return;
  DvSystem = new TDvSystem();
  gCreatedDvSystem = true;
}
void Finalization() {
  if (std::exchange(gCreatedDvSystem, false)) FreeObjectAndNil(DvSystem);
}
}  // namespace uDvSystem
