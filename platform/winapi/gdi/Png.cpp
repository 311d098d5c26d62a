#include "platform/winapi/gdi/Png.h"

#include <png.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace {

struct TReadState {
  const uint8_t* data;
  size_t size;
  size_t position;
};

void ReadBytes(png_structp aPng, png_bytep aOut, png_size_t aCount) {
  auto* state = static_cast<TReadState*>(png_get_io_ptr(aPng));
  if (aCount > state->size - state->position) png_error(aPng, "the data ends inside the picture");
  std::memcpy(aOut, state->data + state->position, aCount);
  state->position += aCount;
}

void WriteBytes(png_structp aPng, png_bytep aData, png_size_t aCount) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(aPng));
  out->insert(out->end(), aData, aData + aCount);
}

void FlushNothing(png_structp) {}

// libpng reports through longjmp; the message is kept for the caller.
void Fail(png_structp aPng, png_const_charp aMessage) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(aPng));
  *error = aMessage;
  png_longjmp(aPng, 1);
}

void Ignore(png_structp, png_const_charp) {}

// A deflate stream expands its bytes at most this many times.
constexpr uint64_t kMostDeflateRatio = 1032;

// The libpng steps of decoding; aRaster and aRows live in the caller, outside the jump.
bool ReadInto(png_structp aPng, png_infop aInfo, TReadState& aState, TRaster& aRaster, std::vector<png_bytep>& aRows) {
  if (setjmp(png_jmpbuf(aPng))) return false;
  png_set_read_fn(aPng, &aState, ReadBytes);
  // Chunks that do not make the picture are passed over unread: no buffer is made for what a
  // chunk claims to hold.
  png_set_keep_unknown_chunks(aPng, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(aPng, aInfo);
  const png_uint_32 width = png_get_image_width(aPng, aInfo), height = png_get_image_height(aPng, aInfo);
  if (!RasterSizeHoldable(width, height)) png_error(aPng, "picture too large");
  // Rows that the data is too short to hold are found before their raster is made.
  if (height * (uint64_t{png_get_rowbytes(aPng, aInfo)} + 1) / kMostDeflateRatio > aState.size)
    png_error(aPng, "the data ends inside the picture");
  // Any format becomes 8-bit blue, green, red, alpha; no alpha channel: opaque.
  png_set_expand(aPng);
  png_set_strip_16(aPng);
  png_set_gray_to_rgb(aPng);
  png_set_bgr(aPng);
  png_set_filler(aPng, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(aPng);
  png_read_update_info(aPng, aInfo);
  aRaster.Resize(static_cast<int>(width), static_cast<int>(height));
  for (int y = 0; y < aRaster.Height(); ++y) aRows.push_back(reinterpret_cast<png_bytep>(aRaster.ScanLine(y)));
  png_read_image(aPng, aRows.data());
  png_read_end(aPng, nullptr);
  return true;
}

// The libpng steps of encoding; aRow and aOut live in the caller, outside the jump.
bool WriteFrom(png_structp aPng, png_infop aInfo, const TRaster& aRaster, bool aKeepAlpha, std::vector<uint8_t>& aRow,
               std::vector<uint8_t>& aOut) {
  if (setjmp(png_jmpbuf(aPng))) return false;
  png_set_write_fn(aPng, &aOut, WriteBytes, FlushNothing);
  png_set_IHDR(aPng, aInfo, aRaster.Width(), aRaster.Height(), 8, aKeepAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(aPng, aInfo);
  const size_t channels = aKeepAlpha ? 4 : 3;
  aRow.resize(static_cast<size_t>(aRaster.Width()) * channels);
  for (int y = 0; y < aRaster.Height(); ++y) {
    const TPixel* pixels = aRaster.ScanLine(y);
    for (int x = 0; x < aRaster.Width(); ++x) {
      uint8_t* out = aRow.data() + static_cast<size_t>(x) * channels;
      out[0] = static_cast<uint8_t>(PixelRed(pixels[x]));
      out[1] = static_cast<uint8_t>(PixelGreen(pixels[x]));
      out[2] = static_cast<uint8_t>(PixelBlue(pixels[x]));
      if (aKeepAlpha) out[3] = static_cast<uint8_t>(PixelAlpha(pixels[x]));
    }
    png_write_row(aPng, aRow.data());
  }
  png_write_end(aPng, nullptr);
  return true;
}

struct TFileDescriptor {
  int fd;
  ~TFileDescriptor() {
    if (fd >= 0) close(fd);
  }
};

// The bytes of a regular file of at most kMostPngBytes.
bool ReadRegularFile(const std::string& aPath, std::vector<uint8_t>& aBytes, std::string& aError) {
  // Not blocking, so that a FIFO does not wait for a writer.
  const TFileDescriptor file{open(aPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  struct stat status;
  if (file.fd < 0 || fstat(file.fd, &status) != 0) {
    aError = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    aError = "not a regular file";
    return false;
  }
  if (static_cast<uint64_t>(status.st_size) > kMostPngBytes) {
    aError = "larger than a picture can be";
    return false;
  }
  try {
    aBytes.resize(static_cast<size_t>(status.st_size));
  } catch (const std::bad_alloc&) {
    aError = "out of memory";
    return false;
  }
  size_t done = 0;
  while (done < aBytes.size()) {
    const ssize_t count = read(file.fd, aBytes.data() + done, aBytes.size() - done);
    if (count == 0) break;  // cut meanwhile: it ends where it ends
    if (count > 0) {
      done += static_cast<size_t>(count);
    } else if (errno != EINTR) {
      aError = std::strerror(errno);
      return false;
    }
  }
  aBytes.resize(done);
  return true;
}

}  // namespace

bool DecodePng(const uint8_t* aData, size_t aSize, TRaster& aRaster, std::string& aError) {
  if (!aData || aSize < 8 || png_sig_cmp(aData, 0, 8) != 0) {
    aError = "not a PNG picture";
    return false;
  }
  std::string error;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, Fail, Ignore);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  TReadState state{aData, aSize, 0};
  TRaster raster;
  std::vector<png_bytep> rows;
  bool read = false;
  try {
    read = info && ReadInto(png, info, state, raster, rows);
  } catch (const std::bad_alloc&) {
    error.clear();  // said as out of memory below
  }
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (!read) {
    aError = "damaged PNG picture: " + (error.empty() ? std::string("out of memory") : error);
    return false;
  }
  aRaster = std::move(raster);
  return true;
}

bool EncodePng(const TRaster& aRaster, bool aKeepAlpha, std::vector<uint8_t>& aOut) {
  if (aRaster.Width() == 0 || aRaster.Height() == 0) return false;
  std::string error;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, Fail, Ignore);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<uint8_t> row, out;
  const bool written = info && WriteFrom(png, info, aRaster, aKeepAlpha, row, out);
  png_destroy_write_struct(&png, info ? &info : nullptr);
  if (written) aOut = std::move(out);
  return written;
}

bool ReadPngFile(const std::string& aPath, TRaster& aRaster, std::string& aError) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadRegularFile(aPath, bytes, error)) {
    aError = "cannot read " + aPath + ": " + error;
    return false;
  }
  return DecodePng(bytes.data(), bytes.size(), aRaster, aError);
}
