#include "host/KvSolutionFile.h"

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

using nlohmann::json;

namespace {

// aPlace is a path into the document, empty for the document itself.
[[noreturn]] void Refuse(const std::string& aPlace, const std::string& aProblem) {
  throw ESolutionFileError((aPlace.empty() ? std::string("solution") : aPlace) + ": " + aProblem);
}

std::string Item(const std::string& aPlace, size_t aIndex) { return aPlace + "[" + std::to_string(aIndex) + "]"; }

std::string Field(const std::string& aPlace, const std::string& aKey) {
  return aPlace.empty() ? aKey : aPlace + "." + aKey;
}

const json& Object(const json& aValue, const std::string& aPlace, std::initializer_list<const char*> aKeys) {
  if (!aValue.is_object()) Refuse(aPlace, "not an object");
  for (const auto& [key, value] : aValue.items()) {
    bool known = false;
    for (const char* name : aKeys) known = known || key == name;
    if (!known) Refuse(Field(aPlace, key), "unknown key");
  }
  return aValue;
}

const json& Member(const json& aObject, const std::string& aPlace, const char* aKey) {
  const auto found = aObject.find(aKey);
  if (found == aObject.end()) Refuse(Field(aPlace, aKey), "missing");
  return *found;
}

const json& Array(const json& aValue, const std::string& aPlace, std::optional<size_t> aSize = std::nullopt) {
  if (!aValue.is_array()) Refuse(aPlace, "not an array");
  if (aSize && aValue.size() != *aSize) Refuse(aPlace, "not an array of " + std::to_string(*aSize) + " values");
  return aValue;
}

int64_t Integer(const json& aValue, const std::string& aPlace, int64_t aMin, int64_t aMax, const char* aWhat) {
  bool fits = false;
  int64_t value = 0;
  if (aValue.is_number_unsigned()) {
    const auto unsignedValue = aValue.get<uint64_t>();
    fits = unsignedValue <= static_cast<uint64_t>(aMax);
    value = fits ? static_cast<int64_t>(unsignedValue) : 0;
  } else if (aValue.is_number_integer()) {
    value = aValue.get<int64_t>();
    fits = value >= aMin && value <= aMax;
  }
  if (!fits) Refuse(aPlace, aWhat);
  return value;
}

int32_t Int32(const json& aValue, const std::string& aPlace) {
  return static_cast<int32_t>(Integer(aValue, aPlace, std::numeric_limits<int32_t>::min(),
                                      std::numeric_limits<int32_t>::max(), "not a 32-bit integer"));
}

template <size_t N>
std::array<int32_t, N> Int32s(const json& aValue, const std::string& aPlace) {
  Array(aValue, aPlace, N);
  std::array<int32_t, N> values{};
  for (size_t i = 0; i < N; ++i) values[i] = Int32(aValue[i], Item(aPlace, i));
  return values;
}

void ReadMaterial(const json& aValue, const std::string& aPlace, TSolutionSheetData& aSheet) {
  Object(aValue, aPlace, {"kind", "device"});
  aSheet.Kind = static_cast<uint8_t>(Integer(Member(aValue, aPlace, "kind"), aPlace + ".kind", 0, 255,
                                             "not a material kind (an integer from 0 to 255)"));
  const auto device = aValue.find("device");
  if (device == aValue.end() || device->is_null()) return;
  if (!device->is_string()) Refuse(aPlace + ".device", "not a string or null");
  aSheet.Device = Utf8ToString(device->get_ref<const std::string&>());
}

TSolutionSheetData ReadSheet(const json& aValue, const std::string& aPlace) {
  Object(aValue, aPlace, {"material", "dimensions", "cuts"});
  TSolutionSheetData sheet;
  ReadMaterial(Member(aValue, aPlace, "material"), aPlace + ".material", sheet);
  sheet.Dimensions = Int32s<6>(Member(aValue, aPlace, "dimensions"), aPlace + ".dimensions");
  const std::string cutsPlace = aPlace + ".cuts";
  const json& cuts = Array(Member(aValue, aPlace, "cuts"), cutsPlace);
  sheet.Cuts.reserve(cuts.size());
  for (size_t i = 0; i < cuts.size(); ++i) {
    const auto [x1, y1, x2, y2] = Int32s<4>(cuts[i], Item(cutsPlace, i));
    sheet.Cuts.push_back({x1, y1, x2, y2});
  }
  return sheet;
}

// Where the parser is in the document, for its messages; refuses an object that has a key twice.
class TParsePlace {
 public:
  bool Step(json::parse_event_t aEvent, const json& aParsed) {
    switch (aEvent) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        fLevels.emplace_back().IsObject = aEvent == json::parse_event_t::object_start;
        break;
      case json::parse_event_t::key: {
        TLevel& object = fLevels.back();
        object.Key = aParsed.get<std::string>();
        if (!object.Keys.insert(object.Key).second) Refuse(Text(), "duplicate key");
        break;
      }
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        fLevels.pop_back();
        [[fallthrough]];
      case json::parse_event_t::value:
        if (!fLevels.empty() && !fLevels.back().IsObject) ++fLevels.back().Index;
        break;
    }
    return true;
  }

  // The value being read, as "sheets[1].cuts[0][3]".
  std::string Text() const {
    std::string place;
    for (const TLevel& level : fLevels) place = level.IsObject ? Field(place, level.Key) : Item(place, level.Index);
    return place;
  }

 private:
  struct TLevel {
    bool IsObject = false;
    std::string Key;              // of an object: the member being read
    std::set<std::string> Keys;   // of an object: the keys so far
    size_t Index = 0;             // of an array: the element being read
  };
  std::vector<TLevel> fLevels;
};

}  // namespace

TSolutionData ParseSolution(std::string_view aText) {
  TParsePlace place;
  json document;
  try {
    document = json::parse(aText, [&place](int, json::parse_event_t aEvent, const json& aParsed) {
      return place.Step(aEvent, aParsed);
    });
  } catch (const json::parse_error& e) {
    throw ESolutionFileError(std::string("not valid JSON: ") + e.what());
  } catch (const json::exception& e) {  // a number beyond a double's range
    Refuse(place.Text(), e.what());
  }
  Object(document, "", {"sheets"});
  const json& sheets = Array(Member(document, "", "sheets"), "sheets");
  TSolutionData solution;
  solution.Sheets.reserve(sheets.size());
  for (size_t i = 0; i < sheets.size(); ++i) solution.Sheets.push_back(ReadSheet(sheets[i], Item("sheets", i)));
  return solution;
}

TSolutionData ReadSolutionFile(const std::filesystem::path& aFileName) {
  std::ifstream file(aFileName, std::ios::binary);
  if (!file) throw ESolutionFileError(aFileName.string() + ": cannot open the file");
  std::string text;
  try {
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure& e) {  // a folder, for one
    throw ESolutionFileError(aFileName.string() + ": cannot read the file: " + e.code().message());
  }
  try {
    return ParseSolution(text);
  } catch (const ESolutionFileError& e) {
    throw ESolutionFileError(aFileName.string() + ": " + e.what());
  }
}
