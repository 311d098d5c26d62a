#pragma once
// A fresh folder for one test (removed with its contents afterwards) and plain file access
// that does not go through the code under test.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/rtl/RtlString.h"

inline std::string ReadBytes(const std::string& aPath) {
  std::ifstream in(aPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& aPath, const std::string& aBytes) {
  std::ofstream(aPath, std::ios::binary) << aBytes;
}

class TTestFolder {
 public:
  TTestFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "zk-test-XXXXXX").string();
    fPath = mkdtemp(name.data());
  }
  TTestFolder(const TTestFolder&) = delete;
  TTestFolder& operator=(const TTestFolder&) = delete;
  ~TTestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(fPath, ignored);
  }

  // The UTF-8 path of a file in the folder.
  std::string Native(const String& aName) const { return fPath + "/" + StringToUtf8(aName); }
  // The UTF-16 path of a file in the folder.
  String Wide(const String& aName) const { return Utf8ToString(Native(aName)); }
  std::filesystem::path Path() const { return fPath; }
  // Writes aBytes to the file aName of the folder and answers its UTF-16 path.
  String Put(const std::string& aName, const std::string& aBytes) const {
    WriteBytes(fPath + "/" + aName, aBytes);
    return Utf8ToString(fPath + "/" + aName);
  }
  // How many entries the folder holds.
  size_t EntryCount() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(fPath), {}));
  }

 private:
  std::string fPath;
};
