#pragma once
// The file extensions that a plug-in reports for one kind of file.
#include <cstdint>
#include <string>
#include <vector>

#include "HostInterfaces/uIKvPlugin.h"

// "EXTENSION (DESCRIPTION)" for each extension reported for aKind, in the order reported; none
// unless the plug-in answers prDone. Raises EKvHostError when the call fails.
std::vector<std::string> PluginExtensions(IKvPlugin& aPlugin, uint8_t aKind);
