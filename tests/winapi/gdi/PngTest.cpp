/*
 * Checks reading and writing PNG pictures against small files built and taken apart without the
 * code under test. EncodeFixture makes the input for DecodePng and ReadPngFile, and DecodeFixture
 * undoes what EncodePng wrote down to plain samples. Tests of refused input start from a one-pixel
 * raster of value 5 and expect that pixel afterwards, so a failure may not touch the caller's
 * picture. They also compare most error texts word for word.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/winapi/gdi/Png.h"
#include "tests/support/TestFiles.h"
#include "tests/winapi/gdi/PngFileEncoder.h"

namespace {

using TBytes = TPngBytes;

// Each byte is widened before its shift, so a top byte of 0x80 or more does not run into an int's
// sign bit.
uint32_t GetBigEndian(const uint8_t* aData) {
  return (uint32_t{aData[0]} << 24) | (uint32_t{aData[1]} << 16) | (uint32_t{aData[2]} << 8) | aData[3];
}

// A PNG of 8-bit samples, rows without filtering: colour type 2 (RGB) or 6 (RGBA).
TBytes EncodeFixture(uint32_t aWidth, uint32_t aHeight, uint8_t aColorType, const TBytes& aSamples) {
  return EncodePngFile({aWidth, aHeight, 8, aColorType, 0}, UnfilteredScanlines(aSamples, aHeight));
}

// Picks the neighbour nearest to left + up - upLeft, ties going to left, then up. For 10, 20 and
// 15 the estimate is 15, so upLeft is taken.
uint8_t Paeth(int aLeft, int aUp, int aUpLeft) {
  const int p = aLeft + aUp - aUpLeft, pa = std::abs(p - aLeft), pb = std::abs(p - aUp), pc = std::abs(p - aUpLeft);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? aLeft : pb <= pc ? aUp : aUpLeft);
}

// The header's colour type and the unfiltered samples of a PNG without interlacing.
struct TDecoded {
  uint32_t width, height;
  uint8_t colorType;
  TBytes samples;
};

// Made for the encoder's own output: 8-bit samples of colour type 2 or 6. Chunk lengths are taken
// as they stand and the CRCs are not compared.
TDecoded DecodeFixture(const TBytes& aPng) {
  TDecoded decoded{0, 0, 0, {}};
  TBytes packed;
  // The first 8 bytes are the signature, and a chunk needs 8 more for its length and type.
  for (size_t at = 8; at + 8 <= aPng.size();) {
    const uint32_t length = GetBigEndian(&aPng[at]);
    const std::string type(aPng.begin() + at + 4, aPng.begin() + at + 8);
    const uint8_t* data = &aPng[at + 8];
    if (type == "IHDR") {
      decoded.width = GetBigEndian(data);
      decoded.height = GetBigEndian(data + 4);
      // Width and height take 8 bytes and the bit depth one, which puts the colour type at byte 9.
      decoded.colorType = data[9];
    }
    // Image data may be spread over several IDAT chunks that form one zlib stream, so they are
    // joined before unpacking.
    if (type == "IDAT") packed.insert(packed.end(), data, data + length);
    // Length, type and CRC make the 12 bytes around the data.
    at += 12 + length;
  }
  const size_t channels = decoded.colorType == 6 ? 4 : 3, rowBytes = decoded.width * channels;
  // One byte more for each row holds its filter type.
  TBytes raw((rowBytes + 1) * decoded.height);
  uLongf size = static_cast<uLongf>(raw.size());
  EXPECT_EQ(uncompress(raw.data(), &size, packed.data(), static_cast<uLong>(packed.size())), Z_OK);
  // The row above the first counts as zeros.
  TBytes previous(rowBytes, 0);
  for (uint32_t y = 0; y < decoded.height; ++y) {
    const uint8_t filter = raw[y * (rowBytes + 1)];
    TBytes row(raw.begin() + y * (rowBytes + 1) + 1, raw.begin() + (y + 1) * (rowBytes + 1));
    for (size_t i = 0; i < rowBytes; ++i) {
      // The left neighbour is read from the row being restored, so the bytes must be done from
      // left to right.
      const int left = i >= channels ? row[i - channels] : 0, up = previous[i];
      const int upLeft = i >= channels ? previous[i - channels] : 0;
      const int add = filter == 1   ? left
                      : filter == 2 ? up
                      : filter == 3 ? (left + up) / 2
                      : filter == 4 ? Paeth(left, up, upLeft)
                                    : 0;
      // The filters add modulo 256, which the cast provides.
      row[i] = static_cast<uint8_t>(row[i] + add);
    }
    decoded.samples.insert(decoded.samples.end(), row.begin(), row.end());
    previous = row;
  }
  return decoded;
}

TEST(Png, PictureWithoutAlphaIsOpaque) {
  const TBytes png = EncodeFixture(2, 1, 2, {255, 0, 0, 1, 2, 3});
  TRaster raster;
  std::string error;
  ASSERT_TRUE(DecodePng(png.data(), png.size(), raster, error)) << error;
  EXPECT_EQ(raster.Width(), 2);
  EXPECT_EQ(raster.Pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(raster.Pixel(1, 0), 0xFF010203u);
}

TEST(Png, AlphaChannelIsKeptStraight) {
  const TBytes png = EncodeFixture(1, 2, 6, {255, 0, 0, 128, 0, 0, 255, 0});
  TRaster raster;
  std::string error;
  ASSERT_TRUE(DecodePng(png.data(), png.size(), raster, error)) << error;
  EXPECT_EQ(raster.Pixel(0, 0), 0x80FF0000u);
  // The blue survives under alpha 0; premultiplied storage would have lost it.
  EXPECT_EQ(raster.Pixel(0, 1), 0x000000FFu);
}

TEST(Png, DamagedOrForeignDataIsRefusedWithAReason) {
  TBytes png = EncodeFixture(4, 4, 2, TBytes(48, 7));
  TRaster raster(1, 1, 5);
  std::string error;
  // Signature and IHDR take 8 + 25 = 33 bytes, so the cut falls 7 bytes into the next chunk,
  // before its data.
  const TBytes cut(png.begin(), png.begin() + 40);
  EXPECT_FALSE(DecodePng(cut.data(), cut.size(), raster, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(raster.Pixel(0, 0), 5u);
  const TBytes text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
  EXPECT_FALSE(DecodePng(text.data(), text.size(), raster, error));
  EXPECT_EQ(error, "not a PNG picture");
  EXPECT_FALSE(DecodePng(nullptr, 0, raster, error));
}

// A header that claims more pixels than a raster holds, or more rows than its data could hold,
// is refused before any raster is made for it.
TEST(Png, HugeSizesAreRefusedBeforeTheirRasterIsMade) {
  const struct {
    uint32_t side;
    const char* error;
  } cases[] = {{32768, "damaged PNG picture: picture too large"},
               {16384, "damaged PNG picture: the data ends inside the picture"}};
  for (const auto& c : cases) {
    // Each row holds 2 bytes, filter and one sample, where 16384 RGB pixels need 49153. The
    // smaller side passes the size limit and fails on the missing data.
    const TBytes png = EncodeFixture(c.side, c.side, 2, TBytes(c.side, 0));  // one sample a row
    TRaster raster(1, 1, 5);
    std::string error;
    EXPECT_FALSE(DecodePng(png.data(), png.size(), raster, error)) << c.side;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(raster.Pixel(0, 0), 5u);
  }
}

TEST(Png, EncodingWritesColoursWithOrWithoutAlpha) {
  TRaster raster(2, 2, 0x40102030);
  raster.SetPixel(1, 1, 0xFFFFFFFF);
  std::vector<uint8_t> png;
  ASSERT_TRUE(EncodePng(raster, false, png));
  TDecoded rgb = DecodeFixture(png);
  EXPECT_EQ(rgb.colorType, 2);
  // Without alpha the 0x40 is dropped and the colours are written as they are, not blended.
  EXPECT_EQ(rgb.samples, (TBytes{0x10, 0x20, 0x30, 0x10, 0x20, 0x30, 0x10, 0x20, 0x30, 255, 255, 255}));
  ASSERT_TRUE(EncodePng(raster, true, png));
  TDecoded rgba = DecodeFixture(png);
  EXPECT_EQ(rgba.colorType, 6);
  // Sample 3 is the first pixel's alpha.
  EXPECT_EQ(rgba.samples[3], 0x40);
  // A raster without pixels cannot be written.
  EXPECT_FALSE(EncodePng(TRaster(), false, png));
}

// Only a regular file is read, and only one no larger than the largest picture's pixels: a
// device or a pipe is refused without a wait, as damaged data is, and the raster stays.
TEST(Png, FilesThatAreNoPlainPicturesAreRefusedWithAReason) {
  const TTestFolder folder;
  const TBytes png = EncodeFixture(1, 1, 2, {1, 2, 3});
  folder.Put("picture.png", std::string(png.begin(), png.end()));
  folder.Put("text.png", "hello world");
  const std::string fifo = folder.Native(u"pipe.png"), huge = folder.Native(u"huge.png");
  // Opening a pipe that has no writer would normally wait, so the refusal has to come without such
  // a wait.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  WriteBytes(huge, std::string(png.begin(), png.end()));
  // The file still begins with a valid picture, and one byte over the limit is enough to refuse
  // it.
  ASSERT_EQ(truncate(huge.c_str(), static_cast<off_t>(kMostPngBytes) + 1), 0);  // sparse
  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {"/dev/zero", "cannot read /dev/zero: not a regular file"},
      {fifo, "cannot read " + fifo + ": not a regular file"},
      {folder.Path().string(), "cannot read " + folder.Path().string() + ": not a regular file"},
      {huge, "cannot read " + huge + ": larger than a picture can be"},
      {folder.Native(u"none.png"), "cannot read " + folder.Native(u"none.png") + ": No such file or directory"},
      {folder.Native(u"text.png"), "not a PNG picture"},
  };
  for (const auto& c : cases) {
    TRaster raster(1, 1, 5);
    std::string error;
    EXPECT_FALSE(ReadPngFile(c.path, raster, error)) << c.path;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(raster.Pixel(0, 0), 5u) << c.path;
  }
  TRaster raster;
  std::string error;
  // The plain file in the same folder is read, so the refusals above are not the folder's doing.
  ASSERT_TRUE(ReadPngFile(folder.Native(u"picture.png"), raster, error)) << error;
  EXPECT_EQ(raster.Pixel(0, 0), 0xFF010203u);
}

}  // namespace
