#pragma once
// The bytes of a JSON text for RapidJSON's reader, streamed from a file through a bounded
// buffer or taken from memory, with at most a given number of bytes. The last bytes read stay at
// hand for the line and column of a place and for quoting the text there.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class TJsonInput {
 public:
  using Ch = char;  // RapidJSON's stream concept
  // At least this many bytes before the next stay at hand.
  static constexpr size_t kKeptBytes = 32 * 1024;

  // Reads from the open file aFile (which stays the caller's).
  TJsonInput(int aFile, uint64_t aMaxSize);
  // Reads aText, which must outlive the input.
  TJsonInput(std::string_view aText, uint64_t aMaxSize);

  // At the end, '\0'; a NUL byte of the text reads the same, AtEnd tells them apart.
  char Peek() const { return *fCurrent; }
  char Take() {
    const char c = *fCurrent;
    if (fCurrent != fEnd && ++fCurrent == fEnd) Fill();
    return c;
  }
  // The offset of the next byte.
  size_t Tell() const { return static_cast<size_t>(fWindowStart + static_cast<uint64_t>(fCurrent - fBuffer.data())); }

  // Of the stream concept, for parsing in place, which this input does not offer: never called.
  char* PutBegin() { return nullptr; }
  void Put(char) {}
  size_t PutEnd(char*) { return 0; }

  uint64_t MaxSize() const { return fMaxSize; }
  bool AtEnd() const { return fCurrent == fEnd && fAtEnd; }
  // The file held more than the maximum size; the input ended there.
  bool TooLarge() const { return fTooLarge; }
  // The error number of a failed read (0: none); the input ended there.
  int ReadError() const { return fReadError; }

  struct TLocation {
    uint64_t Line, Column;  // from 1; the column counts characters
  };
  // The place of aOffset, which must be at hand: from Earliest() to Tell().
  TLocation Location(uint64_t aOffset) const;
  // The first offset that is still at hand.
  uint64_t Earliest() const { return fWindowStart; }
  // The bytes at hand from aBegin (at least Earliest()) up to aEnd.
  std::string_view Text(uint64_t aBegin, uint64_t aEnd) const;
  // The first offset from aOffset that is not white space, a comma or a colon (or Tell()).
  uint64_t NextToken(uint64_t aOffset) const;

 private:
  void Fill();
  size_t Read(char* aTo, size_t aSize);
  void Count(const char* aBegin, const char* aEnd, TLocation& aLocation) const;

  int fFile = -1;
  std::string_view fText;  // what is left of a text in memory
  uint64_t fMaxSize;
  uint64_t fTaken = 0;     // bytes read so far
  std::vector<char> fBuffer;
  char* fCurrent;
  char* fEnd;              // end of the bytes read; '\0' there
  uint64_t fWindowStart = 0;  // offset of fBuffer[0]
  TLocation fWindowLocation{1, 1};
  bool fAtEnd = false;
  bool fTooLarge = false;
  int fReadError = 0;
};
