#pragma once
// The local machine's management instrumentation, as far as the system asks it: all instances
// of a class in a namespace, each with its unsigned 32-bit properties by name. The one class
// known is "Win32_Processor" in "root\CIMV2": an instance per processor package, with
// "MaxClockSpeed" (MHz) and "NumberOfCores", from the machine's processors. Namespace and class
// names compare without regard to letter case.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/winapi/core/WinTypes.h"

constexpr HRESULT WBEM_E_FAILED = static_cast<HRESULT>(0x80041001u);
constexpr HRESULT WBEM_E_NOT_FOUND = static_cast<HRESULT>(0x80041002u);
constexpr HRESULT WBEM_E_INVALID_NAMESPACE = static_cast<HRESULT>(0x8004100Eu);
constexpr HRESULT WBEM_E_INVALID_CLASS = static_cast<HRESULT>(0x80041010u);

using TWmiInstance = std::map<std::u16string, DWORD>;

// Answers S_OK with the instances, or a failing status.
HRESULT WmiQueryInstances(LPCWSTR aNamespace, LPCWSTR aClass, std::vector<TWmiInstance>& aInstances);

// A test's processors in place of the machine's: the status the query answers and, with a
// success, the instances. An empty function restores the machine's; answers the one it replaces.
using TWmiProcessorsHook = std::function<HRESULT(std::vector<TWmiInstance>& aProcessors)>;
TWmiProcessorsHook SetWmiProcessorsHook(TWmiProcessorsHook aHook);
