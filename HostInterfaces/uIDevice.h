#pragma once
// The host's interface of a device that a material is assigned to.
#include "HostInterfaces/uKvReservedSlots.h"
#include "platform/winapi/core/WinTypes.h"

struct IDevice : IUnknown {
  static constexpr IID kIid = GUID_NULL;

  KV_RESERVED_SLOTS(3, 4, 5, 6, 7, 8)
  virtual HRESULT GetPlotterName(BSTR* aValue) = 0;  // 9

 protected:
  ~IDevice() = default;
};
