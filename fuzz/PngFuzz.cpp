// Fuzzes the PNG decoder. A picture that decodes encodes to a PNG that decodes to the same
// picture; data that does not decode leaves the picture as it was and says why in one line.
// Each input is tried as it is and with its chunks' CRCs made right, so that changed chunk
// bytes get past the CRC check.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/winapi/gdi/Png.h"

namespace {

// One picture for every input, so a failed decode must keep what the last good one left.
TRaster& Picture() {
  static TRaster picture(2, 1, 0x12345678);
  return picture;
}

void Check(const std::vector<uint8_t>& aBytes) {
  TRaster& picture = Picture();
  const TRaster before = picture;
  std::string error;
  if (!DecodePng(aBytes.data(), aBytes.size(), picture, error)) {
    if (!(picture == before) || error.empty() || error.size() > 200 || error.find('\n') != std::string::npos)
      __builtin_trap();
    return;
  }
  std::vector<uint8_t> encoded;
  TRaster again(1, 1, 7);
  if (!EncodePng(picture, true, encoded) || !DecodePng(encoded.data(), encoded.size(), again, error) ||
      !(again == picture))
    __builtin_trap();
}

// aBytes with the CRC of each whole chunk after the signature made right.
std::vector<uint8_t> WithChunkCrcs(std::vector<uint8_t> aBytes) {
  for (size_t at = 8; at + 12 <= aBytes.size();) {
    const uint32_t length = (uint32_t{aBytes[at]} << 24) | (uint32_t{aBytes[at + 1]} << 16) |
                            (uint32_t{aBytes[at + 2]} << 8) | aBytes[at + 3];
    if (length > aBytes.size() - at - 12) break;
    const auto crc = static_cast<uint32_t>(crc32(0, &aBytes[at + 4], length + 4));
    for (int i = 0; i < 4; ++i) aBytes[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    at += 12 + length;
  }
  return aBytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  const std::vector<uint8_t> bytes(aData, aData + aSize);
  Check(bytes);
  Check(WithChunkCrcs(bytes));
  return 0;
}
