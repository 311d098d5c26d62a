#include "platform/winapi/registry/UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return "/";
}

}  // namespace

std::string XdgFolder(const char* aVariable, std::string_view aBelowHome) {
  if (const char* value = std::getenv(aVariable); value && value[0] == '/') return value;
  std::string folder = HomeFolder();
  if (!folder.ends_with('/')) folder += '/';
  return folder += aBelowHome;
}

bool MakeUserFolders(const std::string& aFolder) {
  for (size_t end = aFolder.find('/', 1);; end = aFolder.find('/', end + 1)) {
    const std::string level = aFolder.substr(0, end);
    if (mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (end == aFolder.npos) break;
  }
  struct stat info{};
  return stat(aFolder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
