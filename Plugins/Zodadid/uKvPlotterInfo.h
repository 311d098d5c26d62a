#pragma once
// The plotter information: a plain holder of 24 values, reached through IKvPlotterInfo.
#include <cstdint>

#include "HostInterfaces/uIKvPlotterInfo.h"
#include "platform/rtl/Interfaced.h"
#include "platform/rtl/Streams.h"

// The values in field order: name, field type, setter argument type, default. Booleans are
// held as bytes, so any byte given is kept.
#define KV_PLOTTER_INFO_FIELDS(X)                                                   \
  X(PlotterType, TKvPlotterType, uint32_t, ptUnknown)                               \
  X(MaterialKinds, TMaterialKinds, uint32_t, (SetOf<TMaterialKinds>(mk1D, mk2D)))   \
  X(AxisX, TKvAxisDirection, uint32_t, adEast)                                      \
  X(AxisY, TKvAxisDirection, uint32_t, adSouth)                                     \
  X(SizeX, uint32_t, uint32_t, 133)                                                 \
  X(SizeY, uint32_t, uint32_t, 100)                                                 \
  X(CanCrossCuts, uint8_t, uint32_t, false)                                         \
  X(FullCutsOnly, uint8_t, uint32_t, true)                                          \
  X(StripCuts, uint8_t, uint32_t, false)                                            \
  X(CutsDepthOn, uint8_t, uint32_t, false)                                          \
  X(CutsDepth, uint32_t, uint32_t, 0)                                               \
  X(CutsDepthIncMargins, uint8_t, uint32_t, false)                                  \
  X(TwoDimensionMoves, uint8_t, uint32_t, true)                                     \
  X(PrefferedDirection, TKvMoveDirection, uint32_t, mdAlongX)                       \
  X(MarginWest, uint32_t, uint32_t, 5)                                              \
  X(MarginNorth, uint32_t, uint32_t, 5)                                             \
  X(MarginEast, uint32_t, uint32_t, 5)                                              \
  X(MarginSouth, uint32_t, uint32_t, 5)                                             \
  X(BridgeMoveDirection, TKvMoveDirection, uint32_t, mdAlongX)                      \
  X(BridgeSize, uint32_t, uint32_t, 10)                                             \
  X(HeadSize, uint32_t, uint32_t, 10)                                               \
  X(HeadKnifeSpace, uint32_t, uint32_t, 5)                                          \
  X(DefaultRotation, int32_t, int32_t, 0)                                           \
  X(DefaultMirror, TMirrors, uint32_t, 0)

class TKvPlotterInfo final : public TInterfacedObject<IKvPlotterInfo> {
 public:
  // A new object with the defaults.
  static TComPtr<IKvPlotterInfo> Create();
  // A new object with the values that aOther's getters give; raises when one fails.
  static TComPtr<IKvPlotterInfo> Copy(IKvPlotterInfo* aOther);

#define KV_DECLARE_ACCESSORS(Name, Type, Arg, Default) \
  HRESULT Get##Name(Type* aValue) override;            \
  HRESULT Set##Name(Arg aValue) override;
  KV_PLOTTER_INFO_FIELDS(KV_DECLARE_ACCESSORS)
#undef KV_DECLARE_ACCESSORS

  HRESULT Assign(IKvPlotterInfo* aOther) override;

  // The stream form: 75 bytes in field order through aPlotterInfo's getters, at the stream's
  // position. EDvStreamHelper when the stream takes fewer bytes.
  static void SaveToStream(TStream* aStream, IKvPlotterInfo* aPlotterInfo);
  // Reads the layout of aFileVersion (>= 42: 75 bytes, 24-41: 74, 7-23: 66, up to 6: 58) into
  // aPlotterInfo's setters, each value as it comes; a field the layout lacks keeps its value,
  // except the rotation and mirror, which versions up to 6 reset. EDvStreamHelper "Error
  // reading file!" when the record ends early.
  static void LoadFromStream(int32_t aFileVersion, TStream* aStream, IKvPlotterInfo* aPlotterInfo);

 private:
  TKvPlotterInfo() = default;
  ~TKvPlotterInfo() override = default;

  // Reads the 24 values through aOther's getters in field order, storing each as it comes.
  void CopyFrom(IKvPlotterInfo* aOther);

#define KV_DECLARE_FIELD(Name, Type, Arg, Default) Type the##Name = Default;
  KV_PLOTTER_INFO_FIELDS(KV_DECLARE_FIELD)
#undef KV_DECLARE_FIELD
};
