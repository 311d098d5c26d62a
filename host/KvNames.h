#pragma once
// Names and texts of the plug-in's values, as the host shows them.
#include <cstdint>
#include <string>

#include "HostInterfaces/uIKvPluginCommon.h"

std::string ResultName(TKvpResult aResult);
// "feBatchSavePlotToFile, feAbout"; bits without a feature as "bit 12"; "none" for the empty set.
std::string FeatureNames(TKvpFeatures aFeatures);
// The packed version as "1.0.0.222".
std::string VersionText(uint64_t aVersion);
// aValue in upper-case hexadecimal, "0x" and aDigits digits at least.
std::string HexText(uint64_t aValue, int aDigits);
