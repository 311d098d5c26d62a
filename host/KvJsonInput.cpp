/*
 * Slides a window over the input: Take calls Fill when it reaches fEnd, and Fill moves the last
 * bytes to the front of the buffer and has Read append the next chunk. The window's offset and its
 * line and column advance with it, so places are given relative to the whole input.
 */
#include "host/KvJsonInput.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr size_t kChunk = 64 * 1024;
constexpr size_t kKept = TJsonInput::kKeptBytes;

}  // namespace

// The extra byte of the buffer is for the '\0' at fEnd. The first Fill makes Peek valid at once.
TJsonInput::TJsonInput(int aFile, uint64_t aMaxSize)
    : fFile(aFile), fMaxSize(aMaxSize), fBuffer(kKept + kChunk + 1), fCurrent(fBuffer.data()), fEnd(fCurrent) {
  Fill();
}

TJsonInput::TJsonInput(std::string_view aText, uint64_t aMaxSize)
    : fText(aText), fMaxSize(aMaxSize), fBuffer(kKept + kChunk + 1), fCurrent(fBuffer.data()), fEnd(fCurrent) {
  Fill();
}

void TJsonInput::Fill() {
  char* const begin = fBuffer.data();
  // Nothing is kept on the first call. With a full buffer of 98304 bytes, 32768 stay and
  // fWindowStart grows by 65536.
  const size_t kept = std::min(kKept, static_cast<size_t>(fEnd - begin));
  char* const leaving = fEnd - kept;
  // Must come before the memmove, which overwrites the bytes being counted.
  Count(begin, leaving, fWindowLocation);
  std::memmove(begin, leaving, kept);
  fWindowStart += static_cast<uint64_t>(leaving - begin);
  fCurrent = fEnd = begin + kept;
  const size_t read = fAtEnd ? 0 : Read(fEnd, kChunk);
  fEnd += read;
  // A short read is not the end; only a read of nothing is, and Read is not called again after it.
  fAtEnd = read == 0;
  *fEnd = '\0';
}

size_t TJsonInput::Read(char* aTo, size_t aSize) {
  // fTaken never exceeds fMaxSize, so the subtraction cannot wrap.
  const size_t room = static_cast<size_t>(std::min<uint64_t>(aSize, fMaxSize - fTaken));
  char probe;
  char* const to = room ? aTo : &probe;  // at the maximum, one more byte tells whether there is more
  const size_t wanted = room ? room : 1;
  size_t read = 0;
  if (fFile < 0) {
    read = std::min(wanted, fText.size());
    std::memcpy(to, fText.data(), read);
    fText.remove_prefix(read);
  } else {
    ssize_t got;
    while ((got = ::read(fFile, to, wanted)) < 0 && errno == EINTR) {
    }
    if (got < 0) {
      // Returning 0 makes Fill treat the failure as the end of the input, so ReadError has to be
      // asked to tell them apart.
      fReadError = errno;
      return 0;
    }
    read = static_cast<size_t>(got);
  }
  // With a maximum of 10, a text of 10 bytes ends normally, while an eleventh byte sets fTooLarge
  // and is dropped.
  if (!room) {
    fTooLarge = read > 0;
    return 0;
  }
  fTaken += read;
  return read;
}

void TJsonInput::Count(const char* aBegin, const char* aEnd, TLocation& aLocation) const {
  const auto lines = static_cast<uint64_t>(std::count(aBegin, aEnd, '\n'));
  if (lines) {
    aLocation.Line += lines;
    aLocation.Column = 1;
    aBegin = static_cast<const char*>(memrchr(aBegin, '\n', static_cast<size_t>(aEnd - aBegin))) + 1;
  }
  aLocation.Column += static_cast<uint64_t>(
      std::count_if(aBegin, aEnd, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

TJsonInput::TLocation TJsonInput::Location(uint64_t aOffset) const {
  TLocation location = fWindowLocation;
  const char* const begin = fBuffer.data();
  Count(begin, begin + (std::clamp(aOffset, fWindowStart, static_cast<uint64_t>(Tell())) - fWindowStart), location);
  return location;
}

std::string_view TJsonInput::Text(uint64_t aBegin, uint64_t aEnd) const {
  const uint64_t available = fWindowStart + static_cast<uint64_t>(fEnd - fBuffer.data());
  aBegin = std::clamp(aBegin, fWindowStart, available);
  aEnd = std::clamp(aEnd, aBegin, available);
  return {fBuffer.data() + (aBegin - fWindowStart), static_cast<size_t>(aEnd - aBegin)};
}

uint64_t TJsonInput::NextToken(uint64_t aOffset) const {
  const std::string_view rest = Text(aOffset, Tell());
  const size_t found = rest.find_first_not_of(" \t\r\n,:");
  // rest ends at Tell(), so Tell() - rest.size() is its starting offset even after Text has
  // clamped aOffset.
  return found == std::string_view::npos ? Tell() : Tell() - rest.size() + found;
}
