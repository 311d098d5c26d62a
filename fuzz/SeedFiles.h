#pragma once
// The main of a seed writer: the seeds, by file name, go into the folder that the one argument
// names.
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

using TSeedFiles = std::vector<std::pair<std::string, std::string>>;

// The exit status: 0 when every seed was written, 1 when one could not be, 2 for a wrong call.
inline int WriteSeedFiles(int argc, char** argv, const char* aProgram, const TSeedFiles& aSeeds) {
  if (argc != 2) {
    std::cerr << "usage: " << aProgram << " FOLDER\n";
    return 2;
  }
  for (const auto& [name, bytes] : aSeeds) {
    const std::string path = std::string(argv[1]) + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) {
      std::cerr << aProgram << ": cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}
