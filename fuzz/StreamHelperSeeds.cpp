// Writes the seed inputs of fuzz_streamhelper into the folder given (see StreamHelperScript.h):
// each reader on its own value, the string forms under several code pages, null and lying
// lengths, and an application's code page that is not valid.
//   streamhelperseeds FOLDER
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/SeedFiles.h"
#include "fuzz/StreamHelperScript.h"

namespace {

// Bits above aWidth bytes are dropped, and aWidth may be at most 8, as a shift by 64 is undefined.
// 0x0105 in two bytes gives 05 01.
std::string LittleEndian(uint64_t aValue, int aWidth) {
  std::string bytes;
  for (int i = 0; i < aWidth; ++i) bytes.push_back(static_cast<char>(aValue >> (8 * i)));
  return bytes;
}

// A string field: the length field, then the bytes.
std::string Field(int32_t aLength, const std::string& aBytes = {}) {
  return LittleEndian(static_cast<uint32_t>(aLength), 4) + aBytes;
}
// The UTF-8 form counts down from -100, so it cannot meet -1, the null length: "ab" is written as
// -102, then its two bytes.
std::string Utf8Field(const std::string& aBytes) { return Field(-100 - static_cast<int32_t>(aBytes.size()), aBytes); }

struct TSeed {
  const char* Name;
  uint8_t AppCodePage;  // an index into kScriptCodePages
  std::vector<std::pair<TScriptRead, uint8_t>> Steps;
  std::string Stream;
};

// Each code page is one byte, so indexes must stay below the list's 14 entries, or the target
// would take the next four bytes as the code page. Steps may be at most 32, as the target takes
// the count modulo 33.
std::string Script(const TSeed& aSeed) {
  std::string script(1, static_cast<char>(aSeed.AppCodePage));
  script.push_back(static_cast<char>(aSeed.Steps.size()));
  for (const auto& [read, codePage] : aSeed.Steps) {
    script.push_back(static_cast<char>(read));
    script.push_back(static_cast<char>(codePage));
  }
  return script + aSeed.Stream;
}

}  // namespace

int main(int argc, char** argv) {
  using R = TScriptRead;
  // Indexes into kScriptCodePages.
  constexpr uint8_t kAcp = 0, k1252 = 1, k1250 = 2, kUtf8 = 4, k932 = 5, kInvalid = 12;
  // Each stream holds its values in the order of the steps. "\x02" "A" are two literals because
  // the hex escape would swallow the A. In "lying lengths" the first read runs out of bytes and
  // ends the run, so the second step is not reached. The last seed has four steps but two fields:
  // with an invalid application code page, an ANSI read from a code page other than 0 is refused
  // before it consumes anything.
  const std::vector<TSeed> seeds = {
      {"fixed", kAcp,
       {{R::Boolean, kAcp}, {R::AnsiChar, kAcp}, {R::Char, kAcp}, {R::Float, kAcp}, {R::Double, kAcp},
        {R::Extended, kAcp}, {R::DateTime, kAcp}, {R::Byte, kAcp}, {R::Word, kAcp}, {R::Integer, kAcp},
        {R::Int64, kAcp}, {R::Cardinal, kAcp}, {R::ShortInt, kAcp}, {R::LongInt, kAcp}},
       "\x02" "A" + LittleEndian(0x0105, 2) + LittleEndian(0x3F800000, 4) + LittleEndian(0x7FF8000000000001, 8) +
           LittleEndian(0x8000000000000000, 8) + LittleEndian(0x3FFF, 2) + LittleEndian(0x40E5A54000000000, 8) +
           "\xFF" + LittleEndian(0xBEEF, 2) + LittleEndian(0xFFFFFFD6, 4) + LittleEndian(0x8000000000000000, 8) +
           LittleEndian(0xFFFFFFFF, 4) + "\x80" + LittleEndian(42, 4)},
      {"nullable", kAcp,
       {{R::BooleanNullable, kAcp}, {R::BooleanNullable, kAcp}, {R::IntegerNullable, kAcp}, {R::IntegerNullable, kAcp},
        {R::StringNullable, kAcp}, {R::AnsiStringNullable, kAcp}, {R::StringNullable, k1252}},
       "\x80\x01" + std::string(1, '\0') + "\x01" + LittleEndian(42, 4) + Field(-1) + Field(-1) + Utf8Field("ab")},
      {"strings", k1250,
       {{R::String, k1252}, {R::String, k932}, {R::String, kUtf8}, {R::AnsiString, k1252}, {R::AnsiString, kAcp},
        {R::String, k1252}, {R::AnsiString, k1250}, {R::String, k1252}},
       Utf8Field("za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87") + Field(4, "\x82\xA0\x82\xA2") + Field(3, "abc") +
           Field(2, std::string("\xE9\0", 2)) + Utf8Field("utf") + Field(-50) + Field(1, "\xB9") + Field(0)},
      {"lying lengths", kAcp, {{R::String, k1252}, {R::AnsiString, kAcp}},
       Field(0x7FFFFFFF, "short") + Field(INT32_MIN, "short")},
      {"lying UTF-8 length", kAcp, {{R::String, kUtf8}}, Field(INT32_MIN, "short")},
      {"invalid application code page", kInvalid,
       {{R::AnsiString, k1252}, {R::AnsiString, kAcp}, {R::String, kInvalid}, {R::AnsiStringNullable, k1250}},
       Field(2, "ab") + Field(2, "\xB9\xB9")},
  };
  TSeedFiles files;
  for (const TSeed& seed : seeds) {
    std::string name = seed.Name;
    // Only spaces change: "lying UTF-8 length" becomes seed-lying-UTF-8-length.bin.
    for (char& c : name)
      if (c == ' ') c = '-';
    files.emplace_back("seed-" + name + ".bin", Script(seed));
  }
  // The arguments are checked only here, after the seeds are built; the result is the exit status.
  return WriteSeedFiles(argc, argv, "streamhelperseeds", files);
}
