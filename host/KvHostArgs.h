#pragma once
// The command line of kvhost: COMMAND [--module PATH] [--language LANGID] [--headless]
// [--png FILE] [ARGUMENT...], or --help (-h) alone.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct TKvHostArgs {
  std::string command;
  std::filesystem::path module;  // beside kvhost unless --module names one
  int32_t languageId = 0x0409;   // the language the host shows; --language (decimal or 0x hex)
  bool headless = false;         // --headless: no window reaches a display, even when there is one
  std::string png;               // --png FILE (about): the box's picture, headless
  std::vector<std::string> arguments;
  bool help = false;  // --help or -h: the usage, nothing else
};

// Raises EKvHostError for a command line it cannot read; any other argument that begins with "-"
// is an unknown option.
TKvHostArgs ParseHostArgs(int aArgc, const char* const* aArgv);
