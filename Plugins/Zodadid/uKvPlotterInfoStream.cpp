// The plotter information's stream form.
#include "Foundation/uDvStreamHelper.h"
#include "Plugins/Zodadid/uKvPlotterInfo.h"

namespace {

// The layouts of older file versions lack fields: these versions bring them in.
constexpr int32_t kMaterialKindsVersion = 42;
// The five cut fields come in together. A version 24 file has them and the rotation pair but no
// material kinds byte; a version 6 file has none of the three groups.
constexpr int32_t kCutsVersion = 24;
constexpr int32_t kRotationVersion = 7;

// T is deduced from the getter's parameter, so the value reaches the writer in the getter's own
// type. A failing HRESULT raises before the value is used.
template <class T>
T Get(IKvPlotterInfo* aInfo, HRESULT (IKvPlotterInfo::*aGetter)(T*)) {
  T value{};
  OleCheck((aInfo->*aGetter)(&value));
  return value;
}

// The reading side: every field is read as the table of the layout says and goes to its
// setter at once, bit for bit.
class TFieldReader {
 public:
  // Keeps aInfo as a plain pointer; LoadFromStream holds the reference while the reader lives.
  TFieldReader(TStream* aStream, IKvPlotterInfo* aInfo) : fHelper(aStream), fInfo(aInfo) {}

  // Sizes and margins are written as cardinals but read signed, and the cast restores them:
  // 4294967295 reads as -1 and becomes 4294967295 again.
  void Integer(HRESULT (IKvPlotterInfo::*aSetter)(uint32_t)) {
    OleCheck((fInfo->*aSetter)(static_cast<uint32_t>(fHelper.ReadInteger())));
  }
  void Byte(HRESULT (IKvPlotterInfo::*aSetter)(uint32_t)) { OleCheck((fInfo->*aSetter)(fHelper.ReadByte())); }
  void Boolean(HRESULT (IKvPlotterInfo::*aSetter)(uint32_t)) {
    OleCheck((fInfo->*aSetter)(fHelper.ReadBoolean() ? 1 : 0));
  }
  void Rotation() { OleCheck(fInfo->SetDefaultRotation(fHelper.ReadInteger())); }

 private:
  TDvStreamHelper fHelper;
  IKvPlotterInfo* fInfo;
};

}  // namespace

// Writes the full layout without a version number, so LoadFromStream reads it back only when given
// a file version of 42 or more. The fields carry no tags: their order here must match
// LoadFromStream's exactly. A failing getter raises after the earlier fields have been written.
void TKvPlotterInfo::SaveToStream(TStream* aStream, IKvPlotterInfo* aPlotterInfo) {
  TDvStreamHelper writer(aStream);
  IKvPlotterInfo* const info = aPlotterInfo;
  using I = IKvPlotterInfo;
  writer.WriteInteger(Get(info, &I::GetPlotterType));
  writer.WriteByte(Get(info, &I::GetMaterialKinds));
  writer.WriteInteger(Get(info, &I::GetAxisX));
  writer.WriteInteger(Get(info, &I::GetAxisY));
  writer.WriteCardinal(Get(info, &I::GetSizeX));
  writer.WriteCardinal(Get(info, &I::GetSizeY));
  writer.WriteBoolean(Get(info, &I::GetCanCrossCuts));
  writer.WriteBoolean(Get(info, &I::GetFullCutsOnly));
  writer.WriteBoolean(Get(info, &I::GetStripCuts));
  writer.WriteBoolean(Get(info, &I::GetCutsDepthOn));
  writer.WriteCardinal(Get(info, &I::GetCutsDepth));
  writer.WriteBoolean(Get(info, &I::GetCutsDepthIncMargins));
  writer.WriteBoolean(Get(info, &I::GetTwoDimensionMoves));
  writer.WriteInteger(Get(info, &I::GetPrefferedDirection));
  writer.WriteCardinal(Get(info, &I::GetMarginWest));
  writer.WriteCardinal(Get(info, &I::GetMarginNorth));
  writer.WriteCardinal(Get(info, &I::GetMarginEast));
  writer.WriteCardinal(Get(info, &I::GetMarginSouth));
  writer.WriteInteger(Get(info, &I::GetBridgeMoveDirection));
  writer.WriteCardinal(Get(info, &I::GetBridgeSize));
  writer.WriteCardinal(Get(info, &I::GetHeadSize));
  writer.WriteCardinal(Get(info, &I::GetHeadKnifeSpace));
  writer.WriteInteger(Get(info, &I::GetDefaultRotation));
  writer.WriteInteger(Get(info, &I::GetDefaultMirror));
}

// Values are set as they are read, so a raise midway leaves aPlotterInfo partly loaded.
void TKvPlotterInfo::LoadFromStream(int32_t aFileVersion, TStream* aStream, IKvPlotterInfo* aPlotterInfo) {
  const TComPtr<IKvPlotterInfo> held(aPlotterInfo);
  TFieldReader read(aStream, aPlotterInfo);
  using I = IKvPlotterInfo;
  read.Integer(&I::SetPlotterType);
  // Below version 42 the object keeps the material kinds it had; reading the absent byte would
  // shift every later field.
  if (aFileVersion >= kMaterialKindsVersion) read.Byte(&I::SetMaterialKinds);
  read.Integer(&I::SetAxisX);
  read.Integer(&I::SetAxisY);
  read.Integer(&I::SetSizeX);
  read.Integer(&I::SetSizeY);
  read.Boolean(&I::SetCanCrossCuts);
  if (aFileVersion >= kCutsVersion) {
    read.Boolean(&I::SetFullCutsOnly);
    read.Boolean(&I::SetStripCuts);
    read.Boolean(&I::SetCutsDepthOn);
    read.Integer(&I::SetCutsDepth);
    read.Boolean(&I::SetCutsDepthIncMargins);
  }
  read.Boolean(&I::SetTwoDimensionMoves);
  read.Integer(&I::SetPrefferedDirection);
  read.Integer(&I::SetMarginWest);
  read.Integer(&I::SetMarginNorth);
  read.Integer(&I::SetMarginEast);
  read.Integer(&I::SetMarginSouth);
  read.Integer(&I::SetBridgeMoveDirection);
  read.Integer(&I::SetBridgeSize);
  read.Integer(&I::SetHeadSize);
  read.Integer(&I::SetHeadKnifeSpace);
  if (aFileVersion >= kRotationVersion) {
    read.Rotation();
    read.Integer(&I::SetDefaultMirror);
  } else {
    // Unlike the other absent groups, these two are reset, so values from before the load do not
    // survive.
    OleCheck(aPlotterInfo->SetDefaultRotation(0));
    OleCheck(aPlotterInfo->SetDefaultMirror(0));
  }
}
