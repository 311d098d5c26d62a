#pragma once
// Where the tests find the probe modules, and copies of them in other folders.
#include <stdlib.h>

#include <cerrno>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/rtl/RtlString.h"

inline std::filesystem::path BinFile(const char* aName) { return std::filesystem::path(ZK_BIN_DIR) / aName; }

inline String WidePath(const std::filesystem::path& aPath) { return Utf8ToString(aPath.string()); }

// A copy of a module in fresh folders, nested as named; removed with them.
class TModuleCopy {
 public:
  TModuleCopy(const std::filesystem::path& aModule, const std::vector<std::string>& aFolders) {
    std::string root = (std::filesystem::temp_directory_path() / "zk-copy-XXXXXX").string();
    if (!mkdtemp(root.data())) throw std::filesystem::filesystem_error("mkdtemp", root, std::error_code(errno, std::generic_category()));
    fRoot = root;
    std::filesystem::path folder = fRoot;
    for (const std::string& name : aFolders) folder /= name;
    std::filesystem::create_directories(folder);
    fPath = folder / aModule.filename();
    std::filesystem::copy_file(aModule, fPath);
  }
  ~TModuleCopy() { std::filesystem::remove_all(fRoot); }
  TModuleCopy(const TModuleCopy&) = delete;
  TModuleCopy& operator=(const TModuleCopy&) = delete;

  const std::filesystem::path& Path() const { return fPath; }

 private:
  std::filesystem::path fRoot;
  std::filesystem::path fPath;
};

// Folders that put a copy at a path longer than 300 units.
inline const std::vector<std::string> kLongFolders{std::string(100, 'a'), std::string(100, 'b'), std::string(100, 'c')};
