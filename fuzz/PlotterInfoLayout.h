#pragma once
// The plotter information's stream form as its fuzz target and seeds know it, written down
// apart from the code under test: each field's width, how it is read, and the first file
// version whose layout holds it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

enum class TFieldKind : uint8_t { Integer, Byte, Boolean };

struct TLayoutField {
  int Width;
  TFieldKind Kind;
  int32_t SinceVersion;
};

inline constexpr int32_t kEveryVersion = INT32_MIN;
inline constexpr int32_t kFullLayoutVersion = 42;
inline constexpr int32_t kRotationVersion = 7;
inline constexpr size_t kFieldCount = 24;
// The fields that versions before kRotationVersion reset: the default rotation and mirror.
inline constexpr size_t kRotationField = 22;
inline constexpr size_t kMirrorField = 23;

inline constexpr std::array<TLayoutField, kFieldCount> kLayout = {{
    {4, TFieldKind::Integer, kEveryVersion},  // plotter type
    {1, TFieldKind::Byte, 42},                // material kinds
    {4, TFieldKind::Integer, kEveryVersion},  // axis X
    {4, TFieldKind::Integer, kEveryVersion},  // axis Y
    {4, TFieldKind::Integer, kEveryVersion},  // size X
    {4, TFieldKind::Integer, kEveryVersion},  // size Y
    {1, TFieldKind::Boolean, kEveryVersion},  // can cross cuts
    {1, TFieldKind::Boolean, 24},             // full cuts only
    {1, TFieldKind::Boolean, 24},             // strip cuts
    {1, TFieldKind::Boolean, 24},             // cuts depth on
    {4, TFieldKind::Integer, 24},             // cuts depth
    {1, TFieldKind::Boolean, 24},             // cuts depth includes margins
    {1, TFieldKind::Boolean, kEveryVersion},  // two-dimension moves
    {4, TFieldKind::Integer, kEveryVersion},  // preferred direction
    {4, TFieldKind::Integer, kEveryVersion},  // margin west
    {4, TFieldKind::Integer, kEveryVersion},  // margin north
    {4, TFieldKind::Integer, kEveryVersion},  // margin east
    {4, TFieldKind::Integer, kEveryVersion},  // margin south
    {4, TFieldKind::Integer, kEveryVersion},  // bridge move direction
    {4, TFieldKind::Integer, kEveryVersion},  // bridge size
    {4, TFieldKind::Integer, kEveryVersion},  // head size
    {4, TFieldKind::Integer, kEveryVersion},  // head-knife space
    {4, TFieldKind::Integer, kRotationVersion},  // default rotation
    {4, TFieldKind::Integer, kRotationVersion},  // default mirror
}};

constexpr bool InLayout(size_t aField, int32_t aVersion) { return aVersion >= kLayout[aField].SinceVersion; }

constexpr size_t LayoutSize(int32_t aVersion) {
  size_t size = 0;
  for (size_t k = 0; k < kFieldCount; ++k)
    if (InLayout(k, aVersion)) size += static_cast<size_t>(kLayout[k].Width);
  return size;
}

static_assert(LayoutSize(42) == 75 && LayoutSize(41) == 74 && LayoutSize(24) == 74 && LayoutSize(23) == 66 &&
              LayoutSize(7) == 66 && LayoutSize(6) == 58 && LayoutSize(INT32_MIN) == 58);

using TFieldValues = std::array<uint32_t, kFieldCount>;

inline void AppendLittleEndian(std::string& aOut, uint32_t aValue, int aWidth) {
  for (int i = 0; i < aWidth; ++i) aOut.push_back(static_cast<char>(aValue >> (8 * i)));
}

// The record of aValues in the layout of aVersion; a Boolean is 1 for any value but 0.
inline std::string EncodeRecord(const TFieldValues& aValues, int32_t aVersion) {
  std::string record;
  for (size_t k = 0; k < kFieldCount; ++k) {
    if (!InLayout(k, aVersion)) continue;
    const uint32_t value = kLayout[k].Kind == TFieldKind::Boolean ? aValues[k] != 0 : aValues[k];
    AppendLittleEndian(record, value, kLayout[k].Width);
  }
  return record;
}
