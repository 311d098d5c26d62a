#pragma once
// What the shell is asked to open while the object lives, kept instead of started: the last
// argument of each launch, the link.
#include <string>
#include <vector>

#include "platform/winapi/user/Shell.h"
#include "tests/support/SettingScope.h"

class TShellLaunches {
 public:
  std::vector<std::string> links;

 private:
  const TSettingScope<TShellLauncher> fLauncher{SetShellLauncher, [this](const std::vector<std::string>& aArgv) {
                                                  links.push_back(aArgv.back());
                                                  return true;
                                                }};
};
