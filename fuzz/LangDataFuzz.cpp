// Fuzzes the language data file reader. A file that reads must write back to a file that
// reads into the same store: writing that store again gives the same bytes. A file that does
// not read leaves the store as it was.
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "Components/uZkWLangData.h"

namespace {

std::string TempName(const char* aSuffix) {
  const char* dir = getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/zk-fuzz-" + std::to_string(getpid()) + aSuffix;
}

void Store(const std::string& aPath, const uint8_t* aData, size_t aSize) {
  std::ofstream(aPath, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(aData),
                                                                 static_cast<std::streamsize>(aSize));
}

std::string Load(const std::string& aPath) {
  std::ifstream in(aPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  static const std::string input = TempName(".in.zld");
  static const std::string first = TempName(".1.zld");
  static const std::string second = TempName(".2.zld");
  // One store for every input, so a failed read must keep what the last good one left: the
  // store then writes the bytes of the last good read (first) and keeps its version.
  static TZkWTranslations store;
  static int32_t lastVersion = store.Version();
  static const bool primed = store.WriteLangData(Utf8ToString(first));
  if (!primed) __builtin_trap();

  Store(input, aData, aSize);
  if (!store.ReadLangData(Utf8ToString(input))) {
    if (store.Version() != lastVersion || !store.WriteLangData(Utf8ToString(second)) || Load(first) != Load(second))
      __builtin_trap();
    return 0;
  }
  lastVersion = store.Version();
  if (!store.WriteLangData(Utf8ToString(first))) __builtin_trap();
  TZkWTranslations again;
  if (!again.ReadLangData(Utf8ToString(first)) || !again.WriteLangData(Utf8ToString(second))) __builtin_trap();
  if (Load(first) != Load(second)) __builtin_trap();
  return 0;
}
