#include "platform/winapi/core/SystemInfo.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/HookSlot.h"
#include "platform/winapi/core/Utf8.h"

namespace {

OSVERSIONINFOW Windows7ServicePack1() {
  OSVERSIONINFOW info{sizeof(OSVERSIONINFOW), 6, 1, 7601, VER_PLATFORM_WIN32_NT, {}};
  std::ranges::copy(std::u16string_view(u"Service Pack 1"), info.szCSDVersion);
  return info;
}

struct TVersionState {
  std::mutex Lock;
  OSVERSIONINFOW Info = Windows7ServicePack1();
};

// Never destroyed: the version may still be asked while the process shuts down.
TVersionState& VersionState() {
  static auto* state = new TVersionState;
  return *state;
}

THookSlot<TSystemDirectoryHook>& SystemDirectoryHook() {
  static auto* hook = new THookSlot<TSystemDirectoryHook>;
  return *hook;
}

WORD ProcessorArchitecture() {
#if defined(__x86_64__)
  return PROCESSOR_ARCHITECTURE_AMD64;
#elif defined(__i386__)
  return PROCESSOR_ARCHITECTURE_INTEL;
#elif defined(__aarch64__)
  return PROCESSOR_ARCHITECTURE_ARM64;
#elif defined(__arm__)
  return PROCESSOR_ARCHITECTURE_ARM;
#else
  return PROCESSOR_ARCHITECTURE_UNKNOWN;
#endif
}

// The processor type numbers that go with the architectures.
DWORD ProcessorType(WORD aArchitecture) {
  switch (aArchitecture) {
    case PROCESSOR_ARCHITECTURE_AMD64: return 8664;
    case PROCESSOR_ARCHITECTURE_INTEL: return 586;
    default: return 0;
  }
}

// The user part of the address space: 47 bits on 64-bit machines, the lower 2 GB with 32 bits.
constexpr uint64_t kUserAddressSpace = sizeof(void*) == 8 ? (uint64_t{1} << 47) : (uint64_t{1} << 31);
constexpr uint64_t kLowestUserAddress = 0x10000;

// The kilobyte counts of /proc/meminfo by name; 0 for a name it lacks.
uint64_t MemInfoBytes(const std::string& aText, const std::string& aName) {
  std::istringstream lines(aText);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with(aName + ":")) return std::stoull(line.substr(aName.size() + 1)) * 1024;
  return 0;
}

std::string FileText(const char* aPath) {
  std::ifstream file(aPath);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The bytes that this process has mapped, from the first field of /proc/self/statm.
uint64_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  uint64_t pages = 0;
  statm >> pages;
  return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

std::u16string StandInLibraryFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<const void*>(&GetSystemDirectoryW), &info) || !info.dli_fname) return {};
  std::error_code error;
  const std::filesystem::path library = std::filesystem::canonical(info.dli_fname, error);
  return error ? std::u16string() : Utf8ToUtf16(library.parent_path().string());
}

}  // namespace

BOOL GetVersionExW(OSVERSIONINFOW* aVersionInfo) {
  if (!aVersionInfo || aVersionInfo->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW))
    return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  TVersionState& state = VersionState();
  std::lock_guard guard(state.Lock);
  *aVersionInfo = state.Info;
  aVersionInfo->dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
  return TRUE;
}

OSVERSIONINFOW SetVersionInfo(const OSVERSIONINFOW& aVersionInfo) {
  TVersionState& state = VersionState();
  std::lock_guard guard(state.Lock);
  return std::exchange(state.Info, aVersionInfo);
}

void GetSystemInfo(SYSTEM_INFO* aSystemInfo) {
  if (!aSystemInfo) return;
  const long processors = std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
  const WORD architecture = ProcessorArchitecture();
  *aSystemInfo = SYSTEM_INFO{};
  aSystemInfo->wProcessorArchitecture = architecture;
  aSystemInfo->dwPageSize = static_cast<DWORD>(sysconf(_SC_PAGESIZE));
  aSystemInfo->lpMinimumApplicationAddress = reinterpret_cast<void*>(kLowestUserAddress);
  aSystemInfo->lpMaximumApplicationAddress = reinterpret_cast<void*>(kUserAddressSpace - kLowestUserAddress - 1);
  const auto bits = static_cast<int>(std::min<long>(processors, sizeof(uintptr_t) * 8));
  aSystemInfo->dwActiveProcessorMask = bits == sizeof(uintptr_t) * 8 ? ~uintptr_t{0} : (uintptr_t{1} << bits) - 1;
  aSystemInfo->dwNumberOfProcessors = static_cast<DWORD>(processors);
  aSystemInfo->dwProcessorType = ProcessorType(architecture);
  aSystemInfo->dwAllocationGranularity = 0x10000;
}

BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* aBuffer) {
  if (!aBuffer || aBuffer->dwLength != sizeof(MEMORYSTATUSEX)) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  const std::string memInfo = FileText("/proc/meminfo");
  const uint64_t totalPhys = MemInfoBytes(memInfo, "MemTotal");
  if (totalPhys == 0) return FailWith(ERROR_NOT_ENOUGH_MEMORY, FALSE);
  const uint64_t availPhys = std::min(totalPhys, MemInfoBytes(memInfo, "MemAvailable"));
  const uint64_t totalVirtual = kUserAddressSpace - kLowestUserAddress;
  *aBuffer = MEMORYSTATUSEX{};
  aBuffer->dwLength = sizeof(MEMORYSTATUSEX);
  aBuffer->dwMemoryLoad = static_cast<DWORD>((totalPhys - availPhys) * 100 / totalPhys);
  aBuffer->ullTotalPhys = totalPhys;
  aBuffer->ullAvailPhys = availPhys;
  aBuffer->ullTotalPageFile = totalPhys + MemInfoBytes(memInfo, "SwapTotal");
  aBuffer->ullAvailPageFile = availPhys + MemInfoBytes(memInfo, "SwapFree");
  aBuffer->ullTotalVirtual = totalVirtual;
  aBuffer->ullAvailVirtual = totalVirtual - std::min(totalVirtual, MappedBytes());
  return TRUE;
}

UINT GetSystemDirectoryW(LPWSTR aBuffer, UINT aSize) {
  if (const TSystemDirectoryHook hook = SystemDirectoryHook().Get()) return hook(aBuffer, aSize);
  const std::u16string folder = StandInLibraryFolder();
  if (folder.empty()) return FailWith<UINT>(ERROR_FILE_NOT_FOUND, 0);
  const auto length = static_cast<UINT>(folder.size());
  if (!aBuffer || aSize <= length) return length + 1;
  std::ranges::copy(folder, aBuffer);
  aBuffer[length] = u'\0';
  return length;
}

TSystemDirectoryHook SetSystemDirectoryHook(TSystemDirectoryHook aHook) {
  return SystemDirectoryHook().Exchange(std::move(aHook));
}
