/*
 * Reads a plotter information getter by getter and pairs each value's name with its text. The
 * macros join a getter to a formatter for ordinals, bit sets, booleans or numbers. The braced list
 * is evaluated from top to bottom, so the getters run in the order of its lines, and an exception
 * from one leaves no partial result.
 */
#include "host/KvPlotterInfoText.h"

#include <initializer_list>

#include "host/KvHostError.h"

namespace {

// An ordinal by its name; one without a name as its number.
std::string EnumText(unsigned aOrdinal, std::initializer_list<const char*> aNames) {
  return aOrdinal < aNames.size() ? aNames.begin()[aOrdinal] : std::to_string(aOrdinal);
}

// Looks at bits 0 to 7, lowest first. With kMirrors, 0b101 gives "[mHorizontal, 2]", as bit 2 has
// no name; an empty set gives "[]".
std::string SetText(unsigned aSet, std::initializer_list<const char*> aNames) {
  std::string text;
  for (unsigned bit = 0; bit < 8; ++bit) {
    if (!InSet(aSet, bit)) continue;
    if (!text.empty()) text += ", ";
    text += EnumText(bit, aNames);
  }
  return "[" + text + "]";
}

// A byte other than 0 and 1 keeps its number: 255 shows as "255", not as "true".
std::string BoolText(uint8_t aValue) {
  return aValue == 0 ? "false" : aValue == 1 ? "true" : std::to_string(aValue);
}

// In these lists a name's position is its ordinal: mdAny stands third and so names 2.
const std::initializer_list<const char*> kPlotterTypes = {"ptUnknown", "ptCNC"};
const std::initializer_list<const char*> kAxisDirections = {"adWest", "adNorth", "adEast", "adSouth"};
const std::initializer_list<const char*> kMoveDirections = {"mdAlongX", "mdAlongY", "mdAny"};
const std::initializer_list<const char*> kMaterialKinds = {"mkUnknown", "mk1D", "mk2D"};
const std::initializer_list<const char*> kMirrors = {"mHorizontal", "mVertical"};

}  // namespace

std::vector<std::pair<std::string, std::string>> PlotterInfoValues(IKvPlotterInfo& aInfo) {
// For SizeX this passes &IKvPlotterInfo::GetSizeX and the text "GetSizeX", so the call and its
// name in messages stay in step.
#define KV_READ(Name) ReadValue(aInfo, &IKvPlotterInfo::Get##Name, "Get" #Name)
#define KV_VALUE(Name, Text) {#Name, Text(KV_READ(Name))}
#define KV_NAMED(Name, Text, Names) {#Name, Text(KV_READ(Name), Names)}
  const auto Number = [](auto aValue) { return std::to_string(aValue); };
  return {
      KV_NAMED(PlotterType, EnumText, kPlotterTypes),
      KV_NAMED(MaterialKinds, SetText, kMaterialKinds),
      KV_NAMED(AxisX, EnumText, kAxisDirections),
      KV_NAMED(AxisY, EnumText, kAxisDirections),
      KV_VALUE(SizeX, Number),
      KV_VALUE(SizeY, Number),
      KV_VALUE(CanCrossCuts, BoolText),
      KV_VALUE(FullCutsOnly, BoolText),
      KV_VALUE(StripCuts, BoolText),
      KV_VALUE(CutsDepthOn, BoolText),
      KV_VALUE(CutsDepth, Number),
      KV_VALUE(CutsDepthIncMargins, BoolText),
      KV_VALUE(TwoDimensionMoves, BoolText),
      KV_NAMED(PrefferedDirection, EnumText, kMoveDirections),
      KV_VALUE(MarginWest, Number),
      KV_VALUE(MarginNorth, Number),
      KV_VALUE(MarginEast, Number),
      KV_VALUE(MarginSouth, Number),
      KV_NAMED(BridgeMoveDirection, EnumText, kMoveDirections),
      KV_VALUE(BridgeSize, Number),
      KV_VALUE(HeadSize, Number),
      KV_VALUE(HeadKnifeSpace, Number),
      KV_VALUE(DefaultRotation, Number),
      KV_NAMED(DefaultMirror, SetText, kMirrors),
  };
#undef KV_NAMED
#undef KV_VALUE
#undef KV_READ
}
