// Writes small valid PNG files of each colour type, bit depths, filters and interlacing, and one
// cut inside a chunk, into the folder given, made chunk by chunk (not by the encoder under test):
//   pngseeds FOLDER
#include <fstream>
#include <iostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tests/winapi/gdi/PngFileEncoder.h"

namespace {

// Rows of aRowBytes bytes after their filter type (0 to 4 in turn), the bytes a running pattern.
void PutRows(TPngBytes& aOut, uint32_t aRows, size_t aRowBytes, uint8_t& aNext) {
  for (uint32_t y = 0; y < aRows; ++y) {
    aOut.push_back(static_cast<uint8_t>(y % 5));
    for (size_t i = 0; i < aRowBytes; ++i) aOut.push_back(aNext = static_cast<uint8_t>(aNext * 5 + 37));
  }
}

// The scanlines of a picture of aHeader: one pass, or the seven passes of Adam7 interlacing.
TPngBytes Scanlines(const TPngHeader& aHeader, uint32_t aBitsPerPixel) {
  struct TPass {
    uint32_t x, y, dx, dy;
  };
  static constexpr TPass kWhole[] = {{0, 0, 1, 1}};
  static constexpr TPass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                     {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  TPngBytes raw;
  uint8_t next = 1;
  for (const TPass& pass : aHeader.interlace ? std::span<const TPass>(kAdam7) : std::span<const TPass>(kWhole)) {
    const uint32_t width = aHeader.width > pass.x ? (aHeader.width - pass.x + pass.dx - 1) / pass.dx : 0;
    const uint32_t height = aHeader.height > pass.y ? (aHeader.height - pass.y + pass.dy - 1) / pass.dy : 0;
    if (width > 0) PutRows(raw, height, (size_t{width} * aBitsPerPixel + 7) / 8, next);
  }
  return raw;
}

struct TSeed {
  const char* name;
  TPngHeader header;
  uint32_t bitsPerPixel;
  std::vector<std::pair<std::string, TPngBytes>> before;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pngseeds FOLDER\n";
    return 2;
  }
  const TSeed seeds[] = {
      {"rgb", {3, 2, 8, 2, 0}, 24, {}},
      {"rgba", {4, 5, 8, 6, 0}, 32, {}},
      {"rgba16-interlaced", {9, 7, 16, 6, 1}, 64, {}},
      {"palette", {5, 4, 2, 3, 0}, 2, {{"PLTE", {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255}}, {"tRNS", {0, 128}}}},
      {"gray1", {11, 3, 1, 0, 0}, 1, {}},
      {"gray16-transparent", {3, 3, 16, 0, 0}, 16, {{"tRNS", {0x12, 0x34}}}},
      {"gray-alpha-interlaced", {6, 6, 8, 4, 1}, 16, {}},
  };
  std::vector<std::pair<std::string, TPngBytes>> files;
  for (const TSeed& seed : seeds)
    files.emplace_back(seed.name, EncodePngFile(seed.header, Scanlines(seed.header, seed.bitsPerPixel), seed.before));
  // A picture cut inside a chunk that claims 1.2 GiB: nothing may be made for the claim.
  TPngBytes cut = EncodePngFile(seeds[0].header, Scanlines(seeds[0].header, seeds[0].bitsPerPixel));
  cut.resize(33);
  PutBigEndian(cut, 0x4D00001D);
  cut.insert(cut.end(), {'s', 'P', 'L', 'T', 'p', 'a', 'l', 0, 8});
  files.emplace_back("cut-in-a-long-chunk", cut);
  for (const auto& [name, png] : files) {
    const std::string path = std::string(argv[1]) + "/seed-" + name + ".png";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out.flush()) {
      std::cerr << "pngseeds: cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}
