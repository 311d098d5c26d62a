#include "platform/winapi/registry/UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

// The absolute folder that aVariable names, or nil.
const char* NamedFolder(const char* aVariable) {
  const char* value = std::getenv(aVariable);
  return value && value[0] == '/' ? value : nullptr;
}

// "" when aPath is a folder, else why not.
std::string NoFolder(const std::string& aPath) {
  struct stat info{};
  if (stat(aPath.c_str(), &info) != 0) return "the folder " + aPath + " does not exist";
  return S_ISDIR(info.st_mode) ? "" : aPath + " is not a folder";
}

}  // namespace

std::string XdgFolder(const char* aVariable, std::string_view aBelowHome) {
  if (const char* named = NamedFolder(aVariable)) return named;
  std::string folder = HomeFolder();
  if (!folder.ends_with('/')) folder += '/';
  return folder += aBelowHome;
}

std::string MakeXdgFolders(const char* aVariable, const std::string& aFolder) {
  const char* named = NamedFolder(aVariable);
  const std::string base = named ? named : HomeFolder();
  if (std::string problem = NoFolder(base); !problem.empty()) return problem;
  // The levels of aFolder below the base, which it starts with.
  for (size_t end = aFolder.find('/', base.size());; end = aFolder.find('/', end + 1)) {
    const std::string level = aFolder.substr(0, end);
    if (level.size() > base.size() && mkdir(level.c_str(), 0700) != 0 && errno != EEXIST)
      return "cannot make the folder " + level + ": " + std::strerror(errno);
    if (end == aFolder.npos) break;
  }
  return NoFolder(aFolder);
}
