/*
 * Answers a processor query by reading /proc/cpuinfo and folding its logical processors into one
 * instance per package. WmiQueryInstances checks namespace and class, then asks either the
 * installed hook or MachineProcessors. The latter splits the text into entries, lets Described
 * turn each into numbers, and groups these by package. The hook slot is the only state kept
 * between calls, so the machine is read afresh each time.
 */
#include "platform/winapi/core/Wmi.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "platform/winapi/core/AsciiCase.h"
#include "platform/winapi/core/HookSlot.h"

namespace {

THookSlot<TWmiProcessorsHook>& ProcessorsHook() {
  // Allocated once and never freed, so the slot stays usable while other static objects are
  // destroyed.
  static auto* hook = new THookSlot<TWmiProcessorsHook>;
  return *hook;
}

// The number in the file at aPath, or aDefault when there is none.
long NumberInFile(const std::string& aPath, long aDefault) {
  std::ifstream file(aPath);
  long value = 0;
  return file >> value ? value : aDefault;
}

struct TLogicalProcessor {
  long Package = 0;
  long Core = 0;
  long MHz = 0;
};

// One entry of /proc/cpuinfo, with the topology and the highest frequency from sysfs where it
// has them.
TLogicalProcessor Described(const std::map<std::string, std::string>& aFields) {
  const auto field = [&](const char* aName, long aDefault) {
    const auto found = aFields.find(aName);
    // strtod skips the blank after the colon and the result is rounded: " 2394.5" becomes 2395.
    // Text without a number counts as 0, not as aDefault.
    return found == aFields.end() ? aDefault : std::lround(std::strtod(found->second.c_str(), nullptr));
  };
  const long number = field("processor", 0);
  const std::string cpu = "/sys/devices/system/cpu/cpu" + std::to_string(number);
  const long maxKHz = NumberInFile(cpu + "/cpufreq/cpuinfo_max_freq", 0);
  // Without any core id the logical number stands in, so each such processor counts as a core of
  // its own. kHz are rounded to MHz: 3599999 gives 3600.
  return {NumberInFile(cpu + "/topology/physical_package_id", field("physical id", 0)),
          NumberInFile(cpu + "/topology/core_id", field("core id", number)),
          maxKHz > 0 ? (maxKHz + 500) / 1000 : field("cpu MHz", 0)};
}

HRESULT MachineProcessors(std::vector<TWmiInstance>& aProcessors) {
  std::ifstream cpuInfo("/proc/cpuinfo");
  if (!cpuInfo) return WBEM_E_FAILED;
  std::vector<TLogicalProcessor> logical;
  std::map<std::string, std::string> fields;
  const auto endEntry = [&] {
    // Entries without a "processor" field are dropped, which also makes a call with no fields
    // collected harmless.
    if (fields.contains("processor")) logical.push_back(Described(fields));
    fields.clear();
  };
  for (std::string line; std::getline(cpuInfo, line);) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
      endEntry();
      continue;
    }
    const size_t nameEnd = line.find_last_not_of(" \t", colon - 1);
    fields[line.substr(0, nameEnd == std::string::npos ? 0 : nameEnd + 1)] = line.substr(colon + 1);
  }
  // The last entry may end with the file instead of a blank line.
  endEntry();
  std::map<long, std::pair<std::set<long>, long>> packages;  // cores and the highest MHz
  for (const TLogicalProcessor& processor : logical) {
    auto& [cores, mhz] = packages[processor.Package];
    // Threads of one core share its id and the set keeps it once: eight logical processors on four
    // cores give NumberOfCores 4.
    cores.insert(processor.Core);
    mhz = std::max(mhz, processor.MHz);
  }
  aProcessors.clear();
  for (const auto& [package, description] : packages)
    aProcessors.push_back({{u"MaxClockSpeed", static_cast<DWORD>(description.second)},
                           {u"NumberOfCores", static_cast<DWORD>(description.first.size())}});
  return S_OK;
}

}  // namespace

HRESULT WmiQueryInstances(LPCWSTR aNamespace, LPCWSTR aClass, std::vector<TWmiInstance>& aInstances) {
  aInstances.clear();
  if (!aNamespace || !SameAsciiText(aNamespace, u"root\\CIMV2")) return WBEM_E_INVALID_NAMESPACE;
  if (!aClass || !SameAsciiText(aClass, u"Win32_Processor")) return WBEM_E_INVALID_CLASS;
  // The call goes through a local copy, so exchanging the hook meanwhile does not destroy the
  // function being run.
  const TWmiProcessorsHook hook = ProcessorsHook().Get();
  const HRESULT status = hook ? hook(aInstances) : MachineProcessors(aInstances);
  // A hook may have added instances before it failed; the caller gets none of them.
  if (FAILED(status)) aInstances.clear();
  return status;
}

TWmiProcessorsHook SetWmiProcessorsHook(TWmiProcessorsHook aHook) {
  return ProcessorsHook().Exchange(std::move(aHook));
}
