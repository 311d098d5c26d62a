// Reading language data files: 10 to 100,000 captions in 1 to 20 languages, beside reading the
// same file's bytes in one piece.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Components/uZkWLangData.h"
#include "platform/rtl/Streams.h"

namespace {

std::string ReadWhole(const std::string& aPath) {
  std::ifstream in(aPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteWhole(const std::string& aPath, const std::string& aBytes) {
  std::ofstream(aPath, std::ios::binary | std::ios::trunc) << aBytes;
}

// Writes aStore to a new file below /tmp; answers the file's path.
std::string WriteTempFile(const TZkWTranslations& aStore) {
  char path[] = "/tmp/langbenchXXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) std::abort();
  close(fd);
  if (!aStore.WriteLangData(Utf8ToString(path))) std::abort();
  return path;
}

// Writes a file of aCaptions captions with one word in each of aLanguages languages.
std::string MakeLangFile(int aCaptions, int aLanguages) {
  TZkWTranslations store;
  for (int l = 0; l < aLanguages; ++l)
    store.Languages()->AddLanguage(new TZkWLanguage(store.Languages(), u"Language " + Utf8ToString(std::to_string(l)),
                                                    "LNG", "xx_XX", 0x0400u + static_cast<uint32_t>(l), l == 0));
  for (int c = 0; c < aCaptions; ++c) {
    auto* caption = new TZkWCaption(store.Captions(), true, static_cast<uint32_t>(c + 1), "sCaption" + std::to_string(c));
    store.Captions()->AddCaption(caption);
    for (int l = 0; l < aLanguages; ++l)
      caption->AddWord(store.Languages()->GetItem(l), u"Text of the caption in a language " + Utf8ToString(std::to_string(c)));
  }
  return WriteTempFile(store);
}

// A read of each size into an empty store; making and freeing the store is not timed.
void BM_ReadLangData(benchmark::State& aState) {
  const int captions = static_cast<int>(aState.range(0));
  const int languages = static_cast<int>(aState.range(1));
  const std::string path = MakeLangFile(captions, languages);
  const String fileName = Utf8ToString(path);
  for (auto _ : aState) {
    aState.PauseTiming();
    auto store = std::make_unique<TZkWTranslations>();
    aState.ResumeTiming();
    const bool read = store->ReadLangData(fileName);
    aState.PauseTiming();
    store.reset();
    malloc_trim(0);  // the freed store's memory is tidied up before the next read, not during it
    aState.ResumeTiming();
    if (!read) {
      aState.SkipWithError("read failed");
      break;
    }
  }
  aState.SetItemsProcessed(aState.iterations() * captions * languages);
  unlink(path.c_str());
}
BENCHMARK(BM_ReadLangData)->ArgsProduct({{10, 1000, 100000}, {1, 5, 20}})->Unit(benchmark::kMillisecond);

// The same file's bytes read into memory in one piece, as the reader opens it.
void BM_ReadFileBytes(benchmark::State& aState) {
  const std::string path = MakeLangFile(static_cast<int>(aState.range(0)), static_cast<int>(aState.range(1)));
  const String fileName = Utf8ToString(path);
  for (auto _ : aState) {
    {
      TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
      std::vector<char> bytes(static_cast<size_t>(stream.Size()));
      stream.ReadBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
      benchmark::DoNotOptimize(bytes.data());
      aState.PauseTiming();
    }
    malloc_trim(0);  // as after each store read: the next read lands on fresh pages as well
    aState.ResumeTiming();
  }
  unlink(path.c_str());
}
BENCHMARK(BM_ReadFileBytes)->ArgsProduct({{10, 1000, 100000}, {1, 5, 20}})->Unit(benchmark::kMillisecond);

// Reading again into a store that holds the file already.
void BM_ReReadLangData(benchmark::State& aState) {
  const std::string path = MakeLangFile(static_cast<int>(aState.range(0)), static_cast<int>(aState.range(1)));
  const String fileName = Utf8ToString(path);
  TZkWTranslations store;
  if (!store.ReadLangData(fileName)) aState.SkipWithError("read failed");
  for (auto _ : aState)
    if (!store.ReadLangData(fileName)) aState.SkipWithError("read failed");
  unlink(path.c_str());
}
BENCHMARK(BM_ReReadLangData)->ArgsProduct({{100000}, {1, 20}})->Unit(benchmark::kMillisecond);

// A file of aLanguages languages, each flagged as the default, and no captions.
std::string MakeFlaggedFile(int aLanguages) {
  TZkWTranslations store;
  for (int l = 0; l < aLanguages; ++l)
    store.Languages()->Add(new TZkWLanguage(store.Languages(), u"L", "LLL", "xx_XX", static_cast<uint32_t>(l), 0));
  for (int l = 0; l < aLanguages; ++l) store.Languages()->GetItem(l)->SetDefault(0);
  const std::string path = WriteTempFile(store);
  // Every record's flag byte set: the byte after each record's identifier.
  std::string bytes = ReadWhole(path);
  for (size_t at = bytes.find("xx_XX"); at != std::string::npos; at = bytes.find("xx_XX", at + 1)) bytes[at + 9] = 1;
  WriteWhole(path, bytes);
  return path;
}

void BM_ReadFlaggedLanguages(benchmark::State& aState) {
  const std::string path = MakeFlaggedFile(static_cast<int>(aState.range(0)));
  const String fileName = Utf8ToString(path);
  for (auto _ : aState) {
    TZkWTranslations store;
    if (!store.ReadLangData(fileName) || store.Languages()->GetDefault() != store.Languages()->GetItem(store.Languages()->Count() - 1))
      aState.SkipWithError("read failed");
  }
  aState.SetComplexityN(aState.range(0));
  unlink(path.c_str());
}
BENCHMARK(BM_ReadFlaggedLanguages)->RangeMultiplier(4)->Range(10'000, 160'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
