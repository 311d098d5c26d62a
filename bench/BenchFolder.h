#pragma once
// A fresh folder for a benchmark's files, removed with everything in it at the end. It is in a
// memory file system when there is one (/dev/shm), so that the figures show the code's own cost
// rather than the disk's.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class TBenchFolder {
 public:
  TBenchFolder() {
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    fPath = (base / "zk-bench-XXXXXX").string();
    if (!mkdtemp(fPath.data())) std::abort();
  }
  ~TBenchFolder() { std::filesystem::remove_all(fPath); }
  TBenchFolder(const TBenchFolder&) = delete;
  TBenchFolder& operator=(const TBenchFolder&) = delete;

  std::string File(const char* aName) const { return fPath + "/" + aName; }

 private:
  std::string fPath;
};
