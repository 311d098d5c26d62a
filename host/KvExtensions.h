#pragma once
// The file extensions that a plug-in reports for one kind of file.
#include <cstdint>
#include <string>
#include <vector>

#include "HostInterfaces/uIKvPlugin.h"

// "EXTENSION (DESCRIPTION)" for each extension, in the order reported; none when the plug-in
// does not support the call. Raises EKvHostError when the call fails.
std::vector<std::string> PluginExtensions(IKvPlugin& aPlugin, uint8_t aKind);
