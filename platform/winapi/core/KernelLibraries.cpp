/*
 * Pairs export names with the functions that carry them out, so that two library descriptions can
 * offer these by name.
 */
#include "platform/winapi/core/KernelLibraries.h"

#include "platform/winapi/core/Processes.h"

namespace {

const TSystemExport kKernel32Exports[] = {SystemExport("IsWow64Process", &IsWow64Process)};
const TSystemExport kPsapiExports[] = {SystemExport("EnumProcesses", &EnumProcesses),
                                       SystemExport("EnumProcessModules", &EnumProcessModules),
                                       SystemExport("GetModuleFileNameExW", &GetModuleFileNameExW)};

}  // namespace

// The header's extern declaration gives this const external linkage; without it the name would be
// local here.
const TSystemLibraryInfo kKernel32Library{u"kernel32.dll", TSystemLibraryState::Loaded, kKernel32Exports};
const TSystemLibraryInfo kPsapiLibrary{u"psapi.dll", TSystemLibraryState::NotLoaded, kPsapiExports};
