#pragma once
// A memory stream that takes no more than a given number of bytes.
#include <algorithm>

#include "platform/rtl/Streams.h"

class TShortStream : public TMemoryStream {
 public:
  explicit TShortStream(int32_t aRoom) : fRoom(aRoom) {}
  int32_t Write(const void* aBuffer, int32_t aCount) override {
    const int32_t count = std::min(aCount, fRoom);
    fRoom -= count;
    return TMemoryStream::Write(aBuffer, count);
  }

 private:
  int32_t fRoom;
};
