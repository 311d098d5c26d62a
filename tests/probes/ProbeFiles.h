#pragma once
// Where the tests find the probe modules, and copies of them at paths longer than MAX_PATH.
#include <stdlib.h>

#include <cerrno>

#include <filesystem>
#include <string>

#include "platform/rtl/RtlString.h"

inline std::filesystem::path BinFile(const char* aName) { return std::filesystem::path(ZK_BIN_DIR) / aName; }

inline String WidePath(const std::filesystem::path& aPath) { return Utf8ToString(aPath.string()); }

// A copy of a module in a fresh folder whose path is longer than 300 units; removed with it.
class TLongPathCopy {
 public:
  explicit TLongPathCopy(const std::filesystem::path& aModule) {
    std::string root = (std::filesystem::temp_directory_path() / "zk-long-XXXXXX").string();
    if (!mkdtemp(root.data())) throw std::filesystem::filesystem_error("mkdtemp", root, std::error_code(errno, std::generic_category()));
    fRoot = root;
    std::filesystem::path folder = fRoot;
    for (char letter : {'a', 'b', 'c'}) folder /= std::string(100, letter);
    std::filesystem::create_directories(folder);
    fPath = folder / aModule.filename();
    std::filesystem::copy_file(aModule, fPath);
  }
  ~TLongPathCopy() { std::filesystem::remove_all(fRoot); }
  TLongPathCopy(const TLongPathCopy&) = delete;
  TLongPathCopy& operator=(const TLongPathCopy&) = delete;

  const std::filesystem::path& Path() const { return fPath; }

 private:
  std::filesystem::path fRoot;
  std::filesystem::path fPath;
};
