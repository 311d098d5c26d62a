/*
 * Implements creation, copying and the accessors by expanding KV_PLOTTER_INFO_FIELDS, so a new row
 * there gets its getter, setter and copy step here. Copy and Assign share CopyFrom: Copy lets its
 * exceptions out, while Assign runs it inside SafeCall and returns an HRESULT.
 */
#include "Plugins/Zodadid/uKvPlotterInfo.h"

#include "Plugins/Zodadid/uKvOutParam.h"
#include "platform/rtl/Exception.h"

TComPtr<IKvPlotterInfo> TKvPlotterInfo::Create() { return TComPtr<IKvPlotterInfo>(new TKvPlotterInfo()); }

TComPtr<IKvPlotterInfo> TKvPlotterInfo::Copy(IKvPlotterInfo* aOther) {
  TComPtr<IKvPlotterInfo> result(new TKvPlotterInfo());
  // The downcast holds because the object was made as a TKvPlotterInfo just above.
  static_cast<TKvPlotterInfo*>(result.get())->CopyFrom(aOther);
  return result;
}

// A setter keeps the low byte of its slot for the one-byte types.
#define KV_DEFINE_ACCESSORS(Name, Type, Arg, Default)                                   \
  HRESULT TKvPlotterInfo::Get##Name(Type* aValue) {                                     \
    return SafeOut(aValue, [&] { return the##Name; });                                  \
  }                                                                                     \
  HRESULT TKvPlotterInfo::Set##Name(Arg aValue) {                                       \
    the##Name = static_cast<Type>(aValue);                                              \
    return S_OK;                                                                        \
  }
KV_PLOTTER_INFO_FIELDS(KV_DEFINE_ACCESSORS)
#undef KV_DEFINE_ACCESSORS

HRESULT TKvPlotterInfo::Assign(IKvPlotterInfo* aOther) {
  return SafeCall([&] { CopyFrom(aOther); });
}

// A getter that fails midway leaves a partial copy: if GetSizeX fails, the four fields before
// SizeX are already replaced and the rest keep their values.
void TKvPlotterInfo::CopyFrom(IKvPlotterInfo* aOther) {
  if (!aOther) OleCheck(E_POINTER);
#define KV_COPY_FIELD(Name, Type, Arg, Default) \
  {                                             \
    Type value{};                               \
    OleCheck(aOther->Get##Name(&value));        \
    the##Name = value;                          \
  }
  KV_PLOTTER_INFO_FIELDS(KV_COPY_FIELD)
#undef KV_COPY_FIELD
}
