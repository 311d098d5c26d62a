/*
 * Turns result codes, feature sets, packed versions and numbers into text for the host's output.
 * The functions share no state, and a value without a name comes out as its number instead of
 * failing.
 */
#include "host/KvNames.h"

#include <cstdio>

namespace {
constexpr const char* kFeatureNames[kKvpFeatureCount] = {
    "feImport",  "feExport",         "feSaveResultToFile",    "feBatchSaveResultToFile", "feBatchSaveResultToFolder",
    "fePlot",    "feBatchPlot",      "feSavePlotToFile",      "feBatchSavePlotToFile",   "feBatchSavePlotToFolder",
    "feConfigure", "feAbout"};
}  // namespace

std::string ResultName(TKvpResult aResult) {
  switch (aResult) {
    case prFailed: return "prFailed";
    case prDone: return "prDone";
    case prNotSupported: return "prNotSupported";
  }
  return "result " + std::to_string(aResult);
}

std::string FeatureNames(TKvpFeatures aFeatures) {
  std::string names;
  for (unsigned bit = 0; bit < 16; ++bit) {
    if (!InSet(aFeatures, bit)) continue;
    if (!names.empty()) names += ", ";
    names += bit < kKvpFeatureCount ? kFeatureNames[bit] : "bit " + std::to_string(bit);
  }
  return names.empty() ? "none" : names;
}

std::string VersionText(uint64_t aVersion) {
  // Four 16-bit fields, highest first: 0x00010000000000DE splits into 1, 0, 0 and 222 and gives
  // 1.0.0.222.
  return std::to_string(aVersion >> 48) + "." + std::to_string((aVersion >> 32) & 0xFFFF) + "." +
         std::to_string((aVersion >> 16) & 0xFFFF) + "." + std::to_string(aVersion & 0xFFFF);
}

std::string HexText(uint64_t aValue, int aDigits) {
  // A 64-bit value needs at most 16 digits, 19 bytes with prefix and terminator; snprintf would
  // cut the text short for an aDigits above 21.
  char text[24];
  std::snprintf(text, sizeof text, "0x%0*llX", aDigits, static_cast<unsigned long long>(aValue));
  return text;
}
