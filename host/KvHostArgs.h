#pragma once
// The command line of kvhost: COMMAND [--module PATH] [ARGUMENT...].
#include <filesystem>
#include <string>
#include <vector>

struct TKvHostArgs {
  std::string command;
  std::filesystem::path module;  // beside kvhost unless --module names one
  std::vector<std::string> arguments;
};

// Raises EKvHostError for a command line it cannot read.
TKvHostArgs ParseHostArgs(int aArgc, const char* const* aArgv);
