// The plotter information through its interface: defaults, setters, copying from any
// implementation.
#include <cstring>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "Plugins/Zodadid/uKvPlotterInfo.h"
#include "platform/rtl/Exception.h"
#include "tests/Plugins/TestDoubles.h"

namespace {

// One value of the interface, reached through its getter and setter.
struct TField {
  const char* name;
  // The untyped pointer must point to at least width bytes, as the getter writes through it as its
  // own value type.
  std::function<HRESULT(IKvPlotterInfo&, void*)> get;
  // The value travels as 32 bits and is cast to the setter's parameter type. A negative number is
  // passed as its bit pattern, so -90 goes in as 0xFFFFFFA6.
  std::function<HRESULT(IKvPlotterInfo&, uint32_t)> set;
  size_t width;
  uint32_t defaultValue;
};

// T is deduced from the getter and A from the setter, because the two can differ: a one-byte value
// may be set through a 32-bit parameter. The width comes from T, the size that is read back.
template <class T, class A>
TField Field(const char* aName, HRESULT (IKvPlotterInfo::*aGet)(T*), HRESULT (IKvPlotterInfo::*aSet)(A),
             uint32_t aDefault) {
  return {aName, [aGet](IKvPlotterInfo& i, void* v) { return (i.*aGet)(static_cast<T*>(v)); },
          [aSet](IKvPlotterInfo& i, uint32_t v) { return (i.*aSet)(static_cast<A>(v)); }, sizeof(T), aDefault};
}

// The name is used three times, as text for failure messages and to form the getter and setter, so
// the two cannot be paired wrongly.
#define KV_FIELD(Name, Default) Field(#Name, &IKvPlotterInfo::Get##Name, &IKvPlotterInfo::Set##Name, Default)
// The position in this table is the field number k used by Changed, TOtherInfo, kCutsDepth and the
// setter cases. A new entry in the middle means renumbering all of these.
const std::vector<TField> kFields = {
    KV_FIELD(PlotterType, 0),      KV_FIELD(MaterialKinds, 0x06),  KV_FIELD(AxisX, 2),
    KV_FIELD(AxisY, 3),            KV_FIELD(SizeX, 133),           KV_FIELD(SizeY, 100),
    KV_FIELD(CanCrossCuts, 0),     KV_FIELD(FullCutsOnly, 1),      KV_FIELD(StripCuts, 0),
    KV_FIELD(CutsDepthOn, 0),      KV_FIELD(CutsDepth, 0),         KV_FIELD(CutsDepthIncMargins, 0),
    KV_FIELD(TwoDimensionMoves, 1), KV_FIELD(PrefferedDirection, 0), KV_FIELD(MarginWest, 5),
    KV_FIELD(MarginNorth, 5),      KV_FIELD(MarginEast, 5),        KV_FIELD(MarginSouth, 5),
    KV_FIELD(BridgeMoveDirection, 0), KV_FIELD(BridgeSize, 10),    KV_FIELD(HeadSize, 10),
    KV_FIELD(HeadKnifeSpace, 5),   KV_FIELD(DefaultRotation, 0),   KV_FIELD(DefaultMirror, 0),
};
#undef KV_FIELD
// Must stay the index of CutsDepth in kFields. It lies in the middle of the table, so a failure
// there has copied fields before it and untouched ones after it.
constexpr size_t kCutsDepth = 10;

// Reads a value; checks that the getter wrote exactly its width.
uint32_t Read(IKvPlotterInfo& aInfo, const TField& aField) {
  // Eight bytes leave at least four guard bytes behind the widest field, which is four bytes wide.
  // A getter that writes too much changes a 0xAA there.
  uint8_t bytes[8];
  std::memset(bytes, 0xAA, sizeof bytes);
  EXPECT_EQ(aField.get(aInfo, bytes), S_OK) << aField.name;
  for (size_t i = aField.width; i < sizeof bytes; ++i) EXPECT_EQ(bytes[i], 0xAA) << aField.name << " wrote byte " << i;
  // Starting from zero matters for one-byte fields: only the lowest byte is copied over on a
  // little-endian machine, and the upper three must be 0.
  uint32_t value = 0;
  std::memcpy(&value, bytes, aField.width);
  return value;
}

// A value that differs from every default, fitting the field.
uint32_t Changed(size_t k) { return kFields[k].width == 1 ? 0x80 + k : 0xFFFF0000u + k; }

std::vector<uint32_t> ReadAll(IKvPlotterInfo& aInfo) {
  std::vector<uint32_t> values;
  for (const TField& field : kFields) values.push_back(Read(aInfo, field));
  return values;
}

std::vector<uint32_t> Defaults() {
  std::vector<uint32_t> values;
  for (const TField& field : kFields) values.push_back(field.defaultValue);
  return values;
}

// Another implementation: answers Changed(k) for field k, records the order of the calls and
// fails the getter of one field.
class TOtherInfo : public TCounted<IKvPlotterInfo> {
 public:
  // The default, kFields.size(), equals no field number, so no getter fails.
  explicit TOtherInfo(size_t aFailing = kFields.size()) : fFailing(aFailing) {}
  std::vector<size_t> calls;

// The number k has to match the field's place in kFields, or the order and value checks would
// compare different fields. Type must be the exact getter type for the override to compile.
#define KV_OTHER(k, Name, Type)                                           \
  HRESULT Get##Name(Type* aValue) override { return Answer(k, aValue); } \
  HRESULT Set##Name(uint32_t) override  { return E_NOTIMPL; }
  KV_OTHER(0, PlotterType, TKvPlotterType)
  KV_OTHER(1, MaterialKinds, TMaterialKinds)
  KV_OTHER(2, AxisX, TKvAxisDirection)
  KV_OTHER(3, AxisY, TKvAxisDirection)
  KV_OTHER(4, SizeX, uint32_t)
  KV_OTHER(5, SizeY, uint32_t)
  KV_OTHER(6, CanCrossCuts, uint8_t)
  KV_OTHER(7, FullCutsOnly, uint8_t)
  KV_OTHER(8, StripCuts, uint8_t)
  KV_OTHER(9, CutsDepthOn, uint8_t)
  KV_OTHER(10, CutsDepth, uint32_t)
  KV_OTHER(11, CutsDepthIncMargins, uint8_t)
  KV_OTHER(12, TwoDimensionMoves, uint8_t)
  KV_OTHER(13, PrefferedDirection, TKvMoveDirection)
  KV_OTHER(14, MarginWest, uint32_t)
  KV_OTHER(15, MarginNorth, uint32_t)
  KV_OTHER(16, MarginEast, uint32_t)
  KV_OTHER(17, MarginSouth, uint32_t)
  KV_OTHER(18, BridgeMoveDirection, TKvMoveDirection)
  KV_OTHER(19, BridgeSize, uint32_t)
  KV_OTHER(20, HeadSize, uint32_t)
  KV_OTHER(21, HeadKnifeSpace, uint32_t)
  HRESULT GetDefaultRotation(int32_t* aValue) override { return Answer(22, aValue); }
  HRESULT SetDefaultRotation(int32_t) override { return E_NOTIMPL; }
  KV_OTHER(23, DefaultMirror, TMirrors)
#undef KV_OTHER
  HRESULT Assign(IKvPlotterInfo*) override { return E_NOTIMPL; }

 private:
  // The call is recorded before the result is chosen, so the failing field is itself the last
  // entry in calls.
  template <class T>
  HRESULT Answer(size_t k, T* aValue) {
    calls.push_back(k);
    *aValue = static_cast<T>(Changed(k));  // written also when failing: it must not be kept
    return k == fFailing ? E_FAIL : S_OK;
  }
  size_t fFailing;
};

std::vector<size_t> FieldOrder(size_t aCount) {
  std::vector<size_t> order;
  for (size_t k = 0; k < aCount; ++k) order.push_back(k);
  return order;
}

std::vector<uint32_t> AllChanged() {
  std::vector<uint32_t> values;
  for (size_t k = 0; k < kFields.size(); ++k) values.push_back(Changed(k));
  return values;
}

TEST(PlotterInfo, NewObjectAnswersTheDefaults) {
  const TComPtr<IKvPlotterInfo> info = TKvPlotterInfo::Create();
  EXPECT_EQ(ReadAll(*info.get()), Defaults());
}

TEST(PlotterInfo, SettersStoreValuesUncheckedAndOneByteTypesKeepTheLowByte) {
  const TComPtr<IKvPlotterInfo> info = TKvPlotterInfo::Create();
  // Each case sets one field and reads it back. Where a one-byte type is given more, the upper
  // bits vanish: 0x00000100 is not zero, yet reads as 0.
  struct Case {
    size_t field;
    uint32_t given, read;
  } cases[] = {
      {2, adNorth, adNorth},          // AxisX
      {3, 7, 7},                      // AxisY: out of range, kept
      {0, 0x12345601, 0x01},          // PlotterType: low byte of the slot
      {6, 0x00000100, 0x00},          // CanCrossCuts
      {23, 0xFFFFFF03, 0x03},         // DefaultMirror
      {4, 0xFFFFFFFF, 0xFFFFFFFF},    // SizeX
      {22, static_cast<uint32_t>(-90), static_cast<uint32_t>(-90)},  // DefaultRotation
  };
  for (const Case& c : cases) {
    const TField& field = kFields[c.field];
    ASSERT_EQ(field.set(*info.get(), c.given), S_OK) << field.name;
    EXPECT_EQ(Read(*info.get(), field), c.read) << field.name;
  }
}

TEST(PlotterInfo, CopyReadsEveryValueThroughTheOthersGettersInFieldOrder) {
  TOtherInfo other;
  // The source is an object on the stack, so the copy must hold its own values and must not keep a
  // reference. The count of zero below confirms the second.
  const TComPtr<IKvPlotterInfo> copy = TKvPlotterInfo::Copy(&other);
  EXPECT_EQ(other.calls, FieldOrder(kFields.size()));
  EXPECT_EQ(ReadAll(*copy.get()), AllChanged());
  EXPECT_EQ(other.Count(), 0u);  // borrowed only
}

TEST(PlotterInfo, CopyRaisesWhenAGetterFailsOrTheSourceIsMissing) {
  TOtherInfo failing(kCutsDepth);
  // Copy reports both problems by exception, whereas Assign in the next tests returns E_UNEXPECTED
  // for them.
  EXPECT_THROW(TKvPlotterInfo::Copy(&failing), EOleSysError);
  EXPECT_THROW(TKvPlotterInfo::Copy(nullptr), EOleSysError);
}

TEST(PlotterInfo, AssignStopsAtAFailingGetterKeepingWhatWasCopied) {
  const TComPtr<IKvPlotterInfo> info = TKvPlotterInfo::Create();
  TOtherInfo failing(kCutsDepth);
  EXPECT_EQ(info->Assign(&failing), E_UNEXPECTED);
  // Fields 0 to 10 were asked, 11 calls in all, and none after the failing one.
  EXPECT_EQ(failing.calls, FieldOrder(kCutsDepth + 1));
  std::vector<uint32_t> expected = Defaults();
  // Fields 0 to 9 are new. Field 10 keeps its default even though the failing getter wrote
  // 0xFFFF000A to its output.
  for (size_t k = 0; k < kCutsDepth; ++k) expected[k] = Changed(k);
  EXPECT_EQ(ReadAll(*info.get()), expected);
}

TEST(PlotterInfo, AssignFromAnotherImplementationOrItselfOrNothing) {
  const TComPtr<IKvPlotterInfo> info = TKvPlotterInfo::Create();
  // A missing source is refused before anything is changed.
  EXPECT_EQ(info->Assign(nullptr), E_UNEXPECTED);
  EXPECT_EQ(ReadAll(*info.get()), Defaults());

  TOtherInfo other;
  EXPECT_EQ(info->Assign(&other), S_OK);
  EXPECT_EQ(ReadAll(*info.get()), AllChanged());
  // The source is the target here, so each value must survive being read from and written to the
  // same object.
  EXPECT_EQ(info->Assign(info.get()), S_OK);
  EXPECT_EQ(ReadAll(*info.get()), AllChanged());
}

TEST(PlotterInfo, AnswersItsOwnInterfaceAndTheBaseOnly) {
  const TComPtr<IKvPlotterInfo> info = TKvPlotterInfo::Create();
  void* found = nullptr;
  ASSERT_EQ(info->QueryInterface(IKvPlotterInfo::kIid, &found), S_OK);
  EXPECT_EQ(found, info.get());
  // A successful QueryInterface hands out a reference of its own, which has to be given back or
  // the object would outlive info.
  static_cast<IUnknown*>(found)->Release();
  ASSERT_EQ(info->QueryInterface(IID_IUnknown, &found), S_OK);
  static_cast<IUnknown*>(found)->Release();
  EXPECT_EQ(info->QueryInterface(IKalvo::kIid, &found), E_NOINTERFACE);
  // found still held the pointer from the previous query, so this shows that a refused query
  // clears the output.
  EXPECT_EQ(found, nullptr);
}

}  // namespace
