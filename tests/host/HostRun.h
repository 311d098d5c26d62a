#pragma once
// kvhost run as a program from a test.
#include <filesystem>
#include <string>
#include <vector>

struct TRun {
  int exitCode = -1;  // 128 and the signal's number when a signal ended it
  int signal = 0;     // the signal that ended it, 0 when it exited
  std::string out, err;
};

// Runs kvhost with the arguments, KVTEST_PLUGIN set to aMode, in aFolder (empty: this
// program's current folder), through the command aWrapper when one is given (it is followed by
// kvhost's path and arguments); waits for it.
TRun RunHost(std::vector<std::string> aArgs, const char* aMode = "", const std::filesystem::path& aFolder = {},
             std::vector<std::string> aWrapper = {});
