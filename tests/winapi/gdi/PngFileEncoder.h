#pragma once
// Small PNG files put together chunk by chunk (zlib deflates the image data and gives the
// chunks' CRC), for tests and fuzz seeds: never the writer under test.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using TPngBytes = std::vector<uint8_t>;

inline void PutBigEndian(TPngBytes& aOut, uint32_t aValue) {
  for (int shift = 24; shift >= 0; shift -= 8) aOut.push_back(static_cast<uint8_t>(aValue >> shift));
}

inline void PutPngChunk(TPngBytes& aOut, const std::string& aType, const TPngBytes& aData) {
  PutBigEndian(aOut, static_cast<uint32_t>(aData.size()));
  TPngBytes body(aType.begin(), aType.end());
  body.insert(body.end(), aData.begin(), aData.end());
  aOut.insert(aOut.end(), body.begin(), body.end());
  PutBigEndian(aOut, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

struct TPngHeader {
  uint32_t width, height;
  uint8_t bitDepth, colorType, interlace;
};

// A PNG of aHeader whose image data are aScanlines as they are (each row starts with its filter
// type), after the chunks aBefore (PLTE, tRNS and the like).
inline TPngBytes EncodePngFile(const TPngHeader& aHeader, const TPngBytes& aScanlines,
                               const std::vector<std::pair<std::string, TPngBytes>>& aBefore = {}) {
  TPngBytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  TPngBytes header;
  PutBigEndian(header, aHeader.width);
  PutBigEndian(header, aHeader.height);
  header.insert(header.end(), {aHeader.bitDepth, aHeader.colorType, 0, 0, aHeader.interlace});
  PutPngChunk(png, "IHDR", header);
  for (const auto& [type, data] : aBefore) PutPngChunk(png, type, data);
  uLongf size = compressBound(static_cast<uLong>(aScanlines.size()));
  TPngBytes packed(size);
  compress(packed.data(), &size, aScanlines.data(), static_cast<uLong>(aScanlines.size()));
  packed.resize(size);
  PutPngChunk(png, "IDAT", packed);
  PutPngChunk(png, "IEND", {});
  return png;
}

// aHeight rows of aSamples without filtering: filter type 0 before each row.
inline TPngBytes UnfilteredScanlines(const TPngBytes& aSamples, uint32_t aHeight) {
  const size_t rowBytes = aSamples.size() / aHeight;
  TPngBytes raw;
  for (uint32_t y = 0; y < aHeight; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), aSamples.begin() + y * rowBytes, aSamples.begin() + (y + 1) * rowBytes);
  }
  return raw;
}
