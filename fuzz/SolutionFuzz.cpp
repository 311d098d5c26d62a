// Fuzzes the solution file reader. A text that it reads must parse as JSON into a document that
// holds the same values; a text that it refuses gets one short line without control characters.
#include <cstdint>
#include <string_view>

#include <rapidjson/document.h>

#include "host/KvSolutionFile.h"

namespace {

void Check(bool aHolds) {
  if (!aHolds) __builtin_trap();
}

// Refuses numbers outside the signed 32 bits and ones such as 1.0, which rapidjson holds as a
// double.
int64_t Integer(const rapidjson::Value& aValue) {
  Check(aValue.IsInt());
  return aValue.GetInt();
}

// The test comes first because rapidjson's operator[] asserts on a missing key.
const rapidjson::Value& Member(const rapidjson::Value& aObject, const char* aKey) {
  Check(aObject.IsObject() && aObject.HasMember(aKey));
  return aObject[aKey];
}

// Equal sizes are what lets the callers index the solution's vectors with the JSON array's index.
const rapidjson::Value& Array(const rapidjson::Value& aValue, size_t aSize) {
  Check(aValue.IsArray() && aValue.Size() == aSize);
  return aValue;
}

void CheckSheet(const rapidjson::Value& aPlain, const TSolutionSheetData& aSheet) {
  Check(aPlain.IsObject());
  const rapidjson::Value& material = Member(aPlain, "material");
  Check(Integer(Member(material, "kind")) == aSheet.Kind);
  // A missing device and a null one count alike: both must come with an empty Device.
  const bool hasDevice = material.HasMember("device") && !material["device"].IsNull();
  Check(hasDevice == aSheet.Device.has_value());
  if (hasDevice) {
    const rapidjson::Value& device = material["device"];
    Check(device.IsString() && Utf8ToString({device.GetString(), device.GetStringLength()}) == *aSheet.Device);
  }
  const rapidjson::Value& dimensions = Array(Member(aPlain, "dimensions"), aSheet.Dimensions.size());
  for (rapidjson::SizeType i = 0; i < dimensions.Size(); ++i) Check(Integer(dimensions[i]) == aSheet.Dimensions[i]);
  const rapidjson::Value& cuts = Array(Member(aPlain, "cuts"), aSheet.Cuts.size());
  for (rapidjson::SizeType i = 0; i < cuts.Size(); ++i) {
    const rapidjson::Value& plain = Array(cuts[i], 4);
    const TSolutionCutData& cut = aSheet.Cuts[i];
    Check(Integer(plain[0]) == cut.X1 && Integer(plain[1]) == cut.Y1 && Integer(plain[2]) == cut.X2 &&
          Integer(plain[3]) == cut.Y2);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  const std::string_view text(reinterpret_cast<const char*>(aData), aSize);
  TSolutionData solution;
  // Only the reader's own error is a refusal; another exception leaves the function and ends the
  // run.
  try {
    solution = ParseSolution(text);
  } catch (const ESolutionFileError& e) {
    const std::string_view message = e.what();
    Check(message.size() <= 300);
    // Without the cast, a signed char would make a UTF-8 byte such as 0xC5 negative, thus below
    // 0x20, and trap on a legal message.
    for (const char c : message) Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    return 0;
  }
  rapidjson::Document plain;
  // Without this flag rapidjson does not check the UTF-8 of strings, so a reader that let broken
  // bytes through would go unnoticed.
  plain.Parse<rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
  // A repeated "sheets" counts as a second member and fails too.
  Check(!plain.HasParseError() && plain.IsObject() && plain.MemberCount() == 1);
  const rapidjson::Value& sheets = Array(Member(plain, "sheets"), solution.Sheets.size());
  for (rapidjson::SizeType i = 0; i < sheets.Size(); ++i) CheckSheet(sheets[i], solution.Sheets[i]);
  return 0;
}
