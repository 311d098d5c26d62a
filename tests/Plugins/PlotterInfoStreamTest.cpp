// The plotter information's stream form: the 75-byte record and the older layouts.
#include <gtest/gtest.h>

#include <string>

#include "Foundation/uDvStreamHelper.h"
#include "Plugins/Zodadid/uKvPlotterInfo.h"
#include "tests/Plugins/PlotterInfoStreamBytes.h"
#include "tests/support/ShortStream.h"

namespace {

// Every field set to a value unlike its default, k + 1 in each byte-sized place.
TComPtr<IKvPlotterInfo> Distinct() {
  // The setters run in record order, so a field that is lost, swapped or read with the wrong width
  // shifts the bytes after it and breaks the comparisons below. SizeX has its top bit set, SizeY
  // is all ones and the rotation is negative, which would expose a value cut to 16 bits or limited
  // to positive numbers.
  TComPtr<IKvPlotterInfo> info = TKvPlotterInfo::Create();
  IKvPlotterInfo* i = info.get();
  i->SetPlotterType(ptCNC);
  i->SetMaterialKinds(0x02);
  i->SetAxisX(adNorth);
  i->SetAxisY(adWest);
  i->SetSizeX(0x80000005u);
  i->SetSizeY(0xFFFFFFFFu);
  i->SetCanCrossCuts(1);
  i->SetFullCutsOnly(0);
  i->SetStripCuts(1);
  i->SetCutsDepthOn(1);
  i->SetCutsDepth(11);
  i->SetCutsDepthIncMargins(1);
  i->SetTwoDimensionMoves(0);
  i->SetPrefferedDirection(mdAny);
  i->SetMarginWest(15);
  i->SetMarginNorth(16);
  i->SetMarginEast(17);
  i->SetMarginSouth(18);
  i->SetBridgeMoveDirection(mdAlongY);
  i->SetBridgeSize(20);
  i->SetHeadSize(21);
  i->SetHeadKnifeSpace(22);
  i->SetDefaultRotation(-90);
  i->SetDefaultMirror(0x03);
  return info;
}

// The object is only borrowed. Callers may pass get() of a temporary TComPtr, because the
// temporary lives until the end of the full expression that contains this call.
std::string Saved(IKvPlotterInfo* aInfo) {
  TMemoryStream stream;
  TKvPlotterInfo::SaveToStream(&stream, aInfo);
  return StreamBytes(stream);
}

class TBytesStream : public TMemoryStream {
 public:
  explicit TBytesStream(const std::string& aBytes) {
    WriteBuffer(aBytes.data(), static_cast<int32_t>(aBytes.size()));
    // Writing leaves the position behind the last byte. Without the rewind a load would start at
    // the end and find nothing to read.
    SetPosition(0);
  }
};

// Bytes [aFrom, aTo) of the full record.
std::string Part(const std::string& aRecord, size_t aFrom, size_t aTo) { return aRecord.substr(aFrom, aTo - aFrom); }

TEST(PlotterInfoStream, ANewObjectIs75KnownBytes) {
  EXPECT_EQ(Saved(TKvPlotterInfo::Create().get()), kNewPlotterInfoBytes);
}

TEST(PlotterInfoStream, RoundTripKeepsEveryValue) {
  const TComPtr<IKvPlotterInfo> source = Distinct();
  const std::string record = Saved(source.get());
  ASSERT_EQ(record.size(), 75u);
  // 42 is the lowest version here with the full layout, since 41 still lacks a byte in the next
  // test. Higher numbers, up to 1000, must read the same 75 bytes.
  for (const int32_t version : {42, 43, 1000}) {
    TBytesStream stream(record);
    const TComPtr<IKvPlotterInfo> target = TKvPlotterInfo::Create();
    TKvPlotterInfo::LoadFromStream(version, &stream, target.get());
    EXPECT_EQ(stream.Position(), 75);
    EXPECT_EQ(Saved(target.get()), record) << version;
  }
}

TEST(PlotterInfoStream, OlderLayoutsLeaveTheirMissingFields) {
  // Offsets follow from the field widths: the plotter type takes bytes 0 to 3, the material kinds
  // byte 4, the axes 5 to 12, the sizes 13 to 20 and CanCrossCuts byte 21.
  const std::string full = Saved(Distinct().get());
  const std::string defaults = kNewPlotterInfoBytes;
  // The older layouts built from the full record: which bytes each holds.
  const std::string v41 = Part(full, 0, 4) + Part(full, 5, 75);
  // Besides byte 4 this drops bytes 22 to 29: FullCutsOnly, StripCuts and CutsDepthOn with one
  // byte each, CutsDepth with four and CutsDepthIncMargins with one.
  const std::string v23 = Part(full, 0, 4) + Part(full, 5, 22) + Part(full, 30, 75);
  // This one also ends before bytes 67 to 74, the four-byte slots of rotation and mirror.
  const std::string v6 = Part(full, 0, 4) + Part(full, 5, 22) + Part(full, 30, 67);
  const struct {
    int32_t version;
    std::string layout;
    std::string expected;  // the target's record afterwards, from a target that held the defaults
  } cases[] = {
      {41, v41, Part(full, 0, 4) + Part(defaults, 4, 5) + Part(full, 5, 75)},
      {24, v41, Part(full, 0, 4) + Part(defaults, 4, 5) + Part(full, 5, 75)},
      {23, v23, Part(full, 0, 4) + Part(defaults, 4, 5) + Part(full, 5, 22) + Part(defaults, 22, 30) + Part(full, 30, 75)},
      {7, v23, Part(full, 0, 4) + Part(defaults, 4, 5) + Part(full, 5, 22) + Part(defaults, 22, 30) + Part(full, 30, 75)},
      {6, v6, Part(full, 0, 4) + Part(defaults, 4, 5) + Part(full, 5, 22) + Part(defaults, 22, 30) + Part(full, 30, 67) + std::string(8, '\0')},
      {-5, v6, Part(full, 0, 4) + Part(defaults, 4, 5) + Part(full, 5, 22) + Part(defaults, 22, 30) + Part(full, 30, 67) + std::string(8, '\0')},
  };
  for (const auto& c : cases) {
    // The extra bytes give a loader that reads too much something to consume, so the position
    // check below catches it instead of the end of the stream.
    TBytesStream stream(c.layout + "tail");
    const TComPtr<IKvPlotterInfo> target = TKvPlotterInfo::Create();
    // Rotation and mirror start away from zero. The eight zero bytes expected for versions 6 and
    // -5 therefore prove that the loader resets these two, while the other missing fields keep
    // what the target held.
    target->SetDefaultRotation(180);
    target->SetDefaultMirror(0x01);
    TKvPlotterInfo::LoadFromStream(c.version, &stream, target.get());
    EXPECT_EQ(stream.Position(), static_cast<int64_t>(c.layout.size())) << c.version;
    EXPECT_EQ(Saved(target.get()), c.expected) << c.version;
  }
  // 75 - 1 = 74, then 74 - 8 = 66, then 66 - 8 = 58.
  EXPECT_EQ(v41.size(), 74u);
  EXPECT_EQ(v23.size(), 66u);
  EXPECT_EQ(v6.size(), 58u);
}

TEST(PlotterInfoStream, TheMirrorSetterKeepsTheLowByte) {
  std::string record = kNewPlotterInfoBytes;
  // The mirror slot is bytes 71 to 74, lowest byte first, so it now holds 0x103 and only 0x03 may
  // remain. The explicit length 4 keeps the zero bytes, at which a plain literal would end.
  record.replace(71, 4, std::string("\x03\x01\0\0", 4));
  TBytesStream stream(record);
  const TComPtr<IKvPlotterInfo> target = TKvPlotterInfo::Create();
  TKvPlotterInfo::LoadFromStream(42, &stream, target.get());
  TMirrors mirrors = 0;
  target->GetDefaultMirror(&mirrors);
  EXPECT_EQ(mirrors, 0x03);
}

TEST(PlotterInfoStream, ARecordCutShortRaisesWithTheFieldsReadSoFarSet) {
  const std::string full = Saved(Distinct().get());
  // Forty bytes end one byte into the north margin, which occupies bytes 39 to 42. The 15 fields
  // before it are complete.
  TBytesStream stream(full.substr(0, 40));
  const TComPtr<IKvPlotterInfo> target = TKvPlotterInfo::Create();
  try {
    TKvPlotterInfo::LoadFromStream(42, &stream, target.get());
    FAIL() << "no exception";
  } catch (const EDvStreamHelper& e) {
    EXPECT_EQ(e.Message(), u"Error reading file!");
  }
  const std::string after = Saved(target.get());
  EXPECT_EQ(after.substr(0, 39), full.substr(0, 39)) << "fields 0 to 14 are the new values";
  EXPECT_EQ(after.substr(39), kNewPlotterInfoBytes.substr(39)) << "from the north margin on, the old ones";
  // The lone byte of the incomplete margin has been consumed although the margin itself was not
  // set.
  EXPECT_EQ(stream.Position(), 40);
}

TEST(PlotterInfoStream, AShortWriteRaises) {
  // 74 is one less than the record needs, so a shortfall of a single byte must already raise.
  TShortStream stream(74);
  EXPECT_THROW(TKvPlotterInfo::SaveToStream(&stream, TKvPlotterInfo::Create().get()), EDvStreamHelper);
}

}  // namespace
