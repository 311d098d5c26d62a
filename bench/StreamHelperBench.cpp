// Reading a million integers with the typed stream helper, beside reading the same bytes from
// the same stream four at a time, and in one piece.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Foundation/uDvStreamHelper.h"

namespace {

// The values 0 to 999,999 add up to 499,999,500,000, too much for 32 bits, so the sums below are
// int64_t.
constexpr int32_t kCount = 1000000;

// A memory stream holding kCount integers.
TMemoryStream& Integers() {
  // Built on the first call and never deleted. The benchmarks share this stream and its position,
  // so each pass must rewind before it reads.
  static TMemoryStream* stream = [] {
    auto* s = new TMemoryStream;
    for (int32_t i = 0; i < kCount; ++i) s->WriteBuffer(&i, sizeof i);
    return s;
  }();
  return *stream;
}

void BM_HelperReadIntegers(benchmark::State& aState) {
  TMemoryStream& stream = Integers();
  for (auto _ : aState) {
    stream.SetPosition(0);
    // Made inside the timed loop, after the rewind, so its construction counts in every pass.
    TDvStreamHelper helper(&stream);
    int64_t sum = 0;
    for (int32_t i = 0; i < kCount; ++i) sum += helper.ReadInteger();
    // Keeps the compiler from dropping the otherwise unused sum.
    benchmark::DoNotOptimize(sum);
  }
  aState.SetItemsProcessed(aState.iterations() * kCount);
}

void BM_PlainReadIntegers(benchmark::State& aState) {
  TMemoryStream& stream = Integers();
  for (auto _ : aState) {
    stream.SetPosition(0);
    int64_t sum = 0;
    for (int32_t i = 0; i < kCount; ++i) {
      int32_t value = 0;
      // This comparison runs for every integer and is part of the time measured.
      if (stream.Read(&value, sizeof value) != sizeof value) aState.SkipWithError("short read");
      sum += value;
    }
    benchmark::DoNotOptimize(sum);
  }
  aState.SetItemsProcessed(aState.iterations() * kCount);
}

void BM_PlainReadAtOnce(benchmark::State& aState) {
  TMemoryStream& stream = Integers();
  // Allocated once, outside the timed loop.
  std::vector<int32_t> values(kCount);
  for (auto _ : aState) {
    stream.SetPosition(0);
    // One call for 4,000,000 bytes; the summing below is timed too.
    stream.ReadBuffer(values.data(), kCount * static_cast<int32_t>(sizeof(int32_t)));
    int64_t sum = 0;
    for (const int32_t value : values) sum += value;
    benchmark::DoNotOptimize(sum);
  }
  aState.SetItemsProcessed(aState.iterations() * kCount);
}

}  // namespace

BENCHMARK(BM_HelperReadIntegers);
BENCHMARK(BM_PlainReadIntegers);
BENCHMARK(BM_PlainReadAtOnce);
