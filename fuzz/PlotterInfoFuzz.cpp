// Fuzzes the plotter information's stream form. The first four bytes are the file version
// (little-endian), the rest is the record. Loading must set exactly the fields of that version's
// layout that the bytes hold, each as the layout says, and fail only when the record ends early,
// with the fields not reached left as they were. What was loaded saves as the 75 bytes of the
// full layout, and they load back to the same values.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Foundation/uDvStreamHelper.h"
#include "Plugins/Zodadid/uKvPlotterInfo.h"
#include "fuzz/PlotterInfoLayout.h"

namespace {

// A broken rule ends the run, naming its line.
void Check(bool aCondition, int aLine = __builtin_LINE()) {
  if (aCondition) return;
  std::fprintf(stderr, "%s:%d: check failed\n", __FILE__, aLine);
  __builtin_trap();
}

// How many bytes each field keeps of what its setter is given.
constexpr std::array<size_t, kFieldCount> kHeldBytes = {
#define KV_HELD_BYTES(Name, Type, Arg, Default) sizeof(Type),
    KV_PLOTTER_INFO_FIELDS(KV_HELD_BYTES)
#undef KV_HELD_BYTES
};

uint32_t Held(size_t aField, uint32_t aValue) { return kHeldBytes[aField] == 1 ? aValue & 0xFF : aValue; }

TFieldValues ValuesOf(IKvPlotterInfo* aInfo) {
  TFieldValues values{};
  size_t k = 0;
#define KV_GET_VALUE(Name, Type, Arg, Default) \
  {                                            \
    Type value{};                              \
    Check(aInfo->Get##Name(&value) == S_OK);   \
    values[k++] = static_cast<uint32_t>(value); \
  }
  KV_PLOTTER_INFO_FIELDS(KV_GET_VALUE)
#undef KV_GET_VALUE
  return values;
}

void SetValues(IKvPlotterInfo* aInfo, const TFieldValues& aValues) {
  size_t k = 0;
#define KV_SET_VALUE(Name, Type, Arg, Default) Check(aInfo->Set##Name(static_cast<Arg>(aValues[k++])) == S_OK);
  KV_PLOTTER_INFO_FIELDS(KV_SET_VALUE)
#undef KV_SET_VALUE
}

// What field aField holds once loaded from its bytes at aBytes.
uint32_t Loaded(size_t aField, const uint8_t* aBytes) {
  uint32_t value = 0;
  for (int i = kLayout[aField].Width - 1; i >= 0; --i) value = value << 8 | aBytes[i];
  return kLayout[aField].Kind == TFieldKind::Boolean ? value != 0 : Held(aField, value);
}

// aValues as saving and loading again gives them: a Boolean becomes 0 or 1.
TFieldValues AsSaved(TFieldValues aValues) {
  for (size_t k = 0; k < kFieldCount; ++k)
    if (kLayout[k].Kind == TFieldKind::Boolean) aValues[k] = aValues[k] != 0;
  return aValues;
}

std::string Bytes(TMemoryStream& aStream) {
  return std::string(reinterpret_cast<const char*>(aStream.Memory()), static_cast<size_t>(aStream.Size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  if (aSize < 4) return 0;
  const auto version = static_cast<int32_t>(aData[0] | aData[1] << 8 | aData[2] << 16 | uint32_t{aData[3]} << 24);
  const uint8_t* record = aData + 4;
  const size_t size = aSize - 4;

  // Values that a field left alone shows.
  TFieldValues before{};
  for (size_t k = 0; k < kFieldCount; ++k) before[k] = Held(k, 0xA5A5A5A0u + static_cast<uint32_t>(k));
  const TComPtr<IKvPlotterInfo> info = TKvPlotterInfo::Create();
  SetValues(info.get(), before);
  TMemoryStream stream;
  if (size) stream.WriteBuffer(record, static_cast<int32_t>(size));
  stream.SetPosition(0);
  bool failed = false;
  try {
    TKvPlotterInfo::LoadFromStream(version, &stream, info.get());
  } catch (const EDvStreamHelper& e) {
    Check(e.Message() == u"Error reading file!");
    failed = true;
  }

  TFieldValues expected = before;
  size_t at = 0;
  bool complete = true;
  for (size_t k = 0; k < kFieldCount && complete; ++k) {
    if (!InLayout(k, version)) continue;
    complete = at + static_cast<size_t>(kLayout[k].Width) <= size;
    if (!complete) break;
    expected[k] = Loaded(k, record + at);
    at += static_cast<size_t>(kLayout[k].Width);
  }
  if (complete && version < kRotationVersion) expected[kRotationField] = expected[kMirrorField] = 0;
  Check(failed == !complete);
  Check(static_cast<size_t>(stream.Position()) == (complete ? LayoutSize(version) : size));
  Check(ValuesOf(info.get()) == expected);

  TMemoryStream saved;
  TKvPlotterInfo::SaveToStream(&saved, info.get());
  Check(Bytes(saved) == EncodeRecord(expected, kFullLayoutVersion));
  saved.SetPosition(0);
  const TComPtr<IKvPlotterInfo> again = TKvPlotterInfo::Create();
  TKvPlotterInfo::LoadFromStream(std::max(version, kFullLayoutVersion), &saved, again.get());
  Check(saved.Position() == saved.Size());
  Check(ValuesOf(again.get()) == AsSaved(expected));
  return 0;
}
