#include "host/KvSolutionFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include "host/KvExcerpt.h"
#include "host/KvJsonInput.h"

namespace {

// A key, string or number longer than kMaxSolutionTextLength, raised by the parser's allocator.
struct ETextTooLong {};

// The parser's room for the key, string or number being read: one block that never grows.
struct TTextAllocator {
  static const bool kNeedFree = true;
  void* Realloc(void* aBlock, size_t, size_t aSize) {
    if (aBlock || aSize > kMaxSolutionTextLength + 1) throw ETextTooLong();
    void* block = std::malloc(aSize);
    if (!block) throw std::bad_alloc();
    return block;
  }
  static void Free(void* aBlock) { std::free(aBlock); }
};

// A token that the parser refuses is still at hand for its place and its text: a key or string
// of the longest, every byte written as an escape of six.
static_assert(6 * kMaxSolutionTextLength + 2 <= TJsonInput::kKeptBytes);

// The containers of a solution file; nothing nests deeper than a cut in the cuts of a sheet.
enum class TLevel : uint8_t { Solution, Sheets, Sheet, Material, Dimensions, Cuts, Cut };
constexpr size_t kMaxDepth = 5;

// What the next value must be.
enum class TExpected : uint8_t {
  SolutionObject, SheetsArray, SheetObject, MaterialObject, DimensionsArray, CutsArray, CutArray, Kind, Device,
  Int32, NoMore
};

constexpr const char* kProblems[] = {
    "not an object", "not an array", "not an object", "not an object", "not an array", "not an array",
    "not an array", "not a material kind (an integer from 0 to 255)", "not a string or null",
    "not a 32-bit integer"};

constexpr std::string_view kSolutionKeys[] = {"sheets"};
constexpr std::string_view kSheetKeys[] = {"material", "dimensions", "cuts"};
constexpr std::string_view kMaterialKeys[] = {"kind", "device"};
constexpr int32_t TSolutionCutData::*kCutValues[] = {&TSolutionCutData::X1, &TSolutionCutData::Y1,
                                                       &TSolutionCutData::X2, &TSolutionCutData::Y2};
constexpr size_t kDimensionCount = std::tuple_size_v<decltype(TSolutionSheetData::Dimensions)>;
constexpr size_t kCutValueCount = std::size(kCutValues);

std::span<const std::string_view> KeysOf(TLevel aLevel) {
  switch (aLevel) {
    case TLevel::Solution: return kSolutionKeys;
    case TLevel::Sheet: return kSheetKeys;
    default: return kMaterialKeys;
  }
}

// The keys an object must have, one bit each.
uint8_t RequiredKeys(TLevel aLevel) { return aLevel == TLevel::Sheet ? 0b111 : 0b1; }

bool IsArray(TLevel aLevel) { return aLevel != TLevel::Solution && aLevel != TLevel::Sheet && aLevel != TLevel::Material; }

std::string ParseErrorText(rapidjson::ParseErrorCode aCode) {
  std::string text = rapidjson::GetParseError_En(aCode);
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

// Takes the parser's events, checks each against the format and builds the solution. The
// messages name the line, column and path of the token that is refused.
class TSolutionReader : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TSolutionReader> {
 public:
  explicit TSolutionReader(const TJsonInput& aInput) : fInput(aInput) {}

  bool Null() {
    if (Expected() != TExpected::Device) return Mismatch();
    Sheet().Device.reset();
    return Element();
  }
  bool Bool(bool) { return Mismatch(); }
  // Numbers come as their text, which is bounded as a string is.
  bool RawNumber(const char* aText, rapidjson::SizeType aLength, bool) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(aText, aText + aLength, value);
    return error == std::errc() && end == aText + aLength ? Number(value) : Mismatch();
  }

  bool String(const char* aText, rapidjson::SizeType aLength, bool) {
    if (Expected() != TExpected::Device) return Mismatch();
    Sheet().Device = Utf8ToString({aText, aLength});
    return Element();
  }

  bool StartObject() {
    switch (Expected()) {
      case TExpected::SolutionObject: return Push(TLevel::Solution);
      case TExpected::SheetObject: fData.Sheets.emplace_back(); return Push(TLevel::Sheet);
      case TExpected::MaterialObject: return Push(TLevel::Material);
      default: return Mismatch();
    }
  }

  bool StartArray() {
    switch (Expected()) {
      case TExpected::SheetsArray: return Push(TLevel::Sheets);
      case TExpected::DimensionsArray: return Push(TLevel::Dimensions);
      case TExpected::CutsArray: return Push(TLevel::Cuts);
      case TExpected::CutArray: Sheet().Cuts.emplace_back(); return Push(TLevel::Cut);
      default: return Mismatch();
    }
  }

  bool Key(const char* aText, rapidjson::SizeType aLength, bool) {
    TFrame& object = Top();
    const auto keys = KeysOf(object.Level);
    const auto found = std::find(keys.begin(), keys.end(), std::string_view(aText, aLength));
    if (found == keys.end()) return Refuse(Path(false), "unknown key", true);
    object.Key = static_cast<int>(found - keys.begin());
    const auto bit = static_cast<uint8_t>(1u << object.Key);
    if (object.Seen & bit) return Refuse(Path(true), "duplicate key");
    object.Seen |= bit;
    return Taken();
  }

  bool EndObject(rapidjson::SizeType) {
    TFrame& object = Top();
    if (const auto missing = static_cast<uint8_t>(RequiredKeys(object.Level) & ~object.Seen)) {
      object.Key = std::countr_zero(missing);
      return Refuse(Path(true), "missing");
    }
    return Pop();
  }

  bool EndArray(rapidjson::SizeType) {
    const TFrame& array = Top();
    if ((array.Level == TLevel::Dimensions && array.Index != kDimensionCount) ||
        (array.Level == TLevel::Cut && array.Index != kCutValueCount))
      return RefuseCount();
    return Pop();
  }

  const std::string& Problem() const { return fProblem; }
  TSolutionData TakeData() { return std::move(fData); }

  [[noreturn]] void RefuseLongText() {
    Refuse(Path(true), "a key, string or number of more than " + std::to_string(kMaxSolutionTextLength) + " bytes", true);
    throw ESolutionFileError(fProblem);
  }

  // The parser reads a NUL byte as the end of the text, and names the problem it sees there.
  [[noreturn]] void RefuseSyntax(rapidjson::ParseErrorCode aCode, uint64_t aOffset) {
    const std::string_view there = fInput.Text(aOffset, aOffset + kMaxExcerptBytes + 1);
    const bool nul = !there.empty() && there.front() == '\0';
    throw ESolutionFileError(Place(aOffset, Path(true)) + "not valid JSON: " +
                             (nul ? std::string("a NUL byte") : ParseErrorText(aCode)) +
                             (there.empty() ? ", at the end" : ", at: " + Excerpt(there)));
  }

 private:
  struct TFrame {
    TLevel Level;
    size_t Index = 0;  // of an array: the element being read
    int Key = -1;      // of an object: the key whose value is being read
    uint8_t Seen = 0;  // of an object: the keys so far, one bit each
  };

  TFrame& Top() { return fFrames[fDepth - 1]; }
  TSolutionSheetData& Sheet() { return fData.Sheets.back(); }

  TExpected Expected() const {
    if (fDepth == 0) return TExpected::SolutionObject;
    const TFrame& top = fFrames[fDepth - 1];
    switch (top.Level) {
      case TLevel::Solution: return TExpected::SheetsArray;
      case TLevel::Sheets: return TExpected::SheetObject;
      case TLevel::Sheet:
        return top.Key == 0 ? TExpected::MaterialObject : top.Key == 1 ? TExpected::DimensionsArray : TExpected::CutsArray;
      case TLevel::Material: return top.Key == 0 ? TExpected::Kind : TExpected::Device;
      case TLevel::Dimensions: return top.Index < kDimensionCount ? TExpected::Int32 : TExpected::NoMore;
      case TLevel::Cuts: return TExpected::CutArray;
      case TLevel::Cut: return top.Index < kCutValueCount ? TExpected::Int32 : TExpected::NoMore;
    }
    return TExpected::NoMore;
  }

  bool Number(int64_t aValue) {
    switch (Expected()) {
      case TExpected::Kind:
        if (aValue < 0 || aValue > 255) break;
        Sheet().Kind = static_cast<uint8_t>(aValue);
        return Element();
      case TExpected::Int32:
        if (aValue < std::numeric_limits<int32_t>::min() || aValue > std::numeric_limits<int32_t>::max()) break;
        if (Top().Level == TLevel::Dimensions)
          Sheet().Dimensions[Top().Index] = static_cast<int32_t>(aValue);
        else
          Sheet().Cuts.back().*kCutValues[Top().Index] = static_cast<int32_t>(aValue);
        return Element();
      default:
        break;
    }
    return Mismatch();
  }

  bool Mismatch() {
    const TExpected expected = Expected();
    if (expected == TExpected::NoMore) return RefuseCount();
    return Refuse(Path(true), kProblems[static_cast<size_t>(expected)], true);
  }

  bool RefuseCount() {
    const size_t count = Top().Level == TLevel::Dimensions ? kDimensionCount : kCutValueCount;
    return Refuse(Path(false), "not an array of " + std::to_string(count) + " values");
  }

  bool Push(TLevel aLevel) {
    fFrames[fDepth++] = TFrame{aLevel};
    return Taken();
  }

  bool Pop() {
    --fDepth;
    return Element();
  }

  // A value is read: the next element of its array, or the next key of its object, follows.
  bool Element() {
    if (fDepth > 0) {
      TFrame& top = Top();
      if (IsArray(top.Level))
        ++top.Index;
      else
        top.Key = -1;
    }
    return Taken();
  }

  bool Taken() {
    fTokenEnd = fInput.Tell();
    return true;
  }

  // The path of the value being read (aWithLast: of the container while it waits for a key) or of
  // the container it is in.
  std::string Path(bool aWithLast) const {
    std::string path;
    const size_t frames = aWithLast || fDepth == 0 ? fDepth : fDepth - 1;
    for (size_t i = 0; i < frames; ++i) {
      const TFrame& frame = fFrames[i];
      if (IsArray(frame.Level)) {
        path += "[" + std::to_string(frame.Index) + "]";
      } else if (frame.Key >= 0) {
        if (!path.empty()) path += '.';
        path += KeysOf(frame.Level)[static_cast<size_t>(frame.Key)];
      }
    }
    return path.empty() ? "solution" : path;
  }

  std::string Place(uint64_t aOffset, const std::string& aPath) const {
    const TJsonInput::TLocation location = fInput.Location(aOffset);
    return "line " + std::to_string(location.Line) + ", column " + std::to_string(location.Column) + ": " + aPath +
           ": ";
  }

  // Refuses the token just read, quoting it if aQuote.
  bool Refuse(const std::string& aPath, const std::string& aProblem, bool aQuote = false) {
    const uint64_t begin = fInput.NextToken(fTokenEnd);
    fProblem = Place(begin, aPath) + aProblem;
    if (aQuote) fProblem += ": " + Excerpt(fInput.Text(begin, fInput.Tell()));
    return false;
  }

  const TJsonInput& fInput;
  TSolutionData fData;
  std::array<TFrame, kMaxDepth> fFrames{};
  size_t fDepth = 0;
  uint64_t fTokenEnd = 0;  // where the last token taken ends
  std::string fProblem;
};

std::string TooLargeText(uint64_t aMaxSize) {
  return "larger than " + std::to_string(aMaxSize) + " bytes, the most a solution file may have";
}

TSolutionData Parse(TJsonInput& aInput) {
  TSolutionReader reader(aInput);
  rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, TTextAllocator> parser(nullptr,
                                                                                        kMaxSolutionTextLength + 1);
  rapidjson::ParseResult result;
  try {
    result = parser.Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag>(aInput, reader);
  } catch (const ETextTooLong&) {
    reader.RefuseLongText();
  }
  if (aInput.ReadError())
    throw ESolutionFileError(std::string("cannot read the file: ") + std::strerror(aInput.ReadError()));
  if (aInput.TooLarge()) throw ESolutionFileError(TooLargeText(aInput.MaxSize()));
  if (result.Code() == rapidjson::kParseErrorTermination) throw ESolutionFileError(reader.Problem());
  if (result.IsError()) reader.RefuseSyntax(result.Code(), result.Offset());
  if (!aInput.AtEnd()) reader.RefuseSyntax(rapidjson::kParseErrorDocumentRootNotSingular, aInput.Tell());
  return reader.TakeData();
}

// Closes a file when it goes.
struct TFileCloser {
  int File;
  ~TFileCloser() { ::close(File); }
};

}  // namespace

TSolutionData ParseSolution(std::string_view aText) {
  TJsonInput input(aText, std::numeric_limits<uint64_t>::max());
  return Parse(input);
}

TSolutionData ReadSolutionFile(const std::filesystem::path& aFileName, uint64_t aMaxSize) {
  const int file = ::open(aFileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) throw ESolutionFileError(aFileName.string() + ": cannot open the file");
  const TFileCloser closer{file};
  try {
    struct stat status {};
    if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && static_cast<uint64_t>(status.st_size) > aMaxSize)
      throw ESolutionFileError(TooLargeText(aMaxSize));
    TJsonInput input(file, aMaxSize);
    return Parse(input);
  } catch (const ESolutionFileError& e) {
    throw ESolutionFileError(aFileName.string() + ": " + e.what());
  }
}
