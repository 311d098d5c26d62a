// Writes the seed inputs of fuzz_plotterinfo into the folder given: a file version, then a
// record of that version's layout, whole and cut short.
//   plotterinfoseeds FOLDER
#include <string>

#include "fuzz/PlotterInfoLayout.h"
#include "fuzz/SeedFiles.h"

int main(int argc, char** argv) {
  // A 352-ZID table: its kinds, its axes, a size above 2^31, margins, a mirror set.
  const TFieldValues values = {2, 4, 2, 1, 0x80000010u, 2250, 1, 1, 0, 1, 12, 0, 1, 1,
                               5, 6, 7, 8, 0, 10, 11, 12, static_cast<uint32_t>(-90), 3};
  TSeedFiles seeds;
  for (int32_t version : {42, 100, 41, 24, 23, 7, 6, 0, -1}) {
    const std::string record = EncodeRecord(values, version);
    for (const size_t length : {record.size(), record.size() / 2}) {
      std::string input;
      AppendLittleEndian(input, static_cast<uint32_t>(version), 4);
      seeds.emplace_back("seed-" + std::to_string(version) + "-" + std::to_string(length) + ".bin",
                         input + record.substr(0, length));
    }
  }
  return WriteSeedFiles(argc, argv, "plotterinfoseeds", seeds);
}
