#pragma once
// The host's interface of a material: its kind and the device it is assigned to.
#include "HostInterfaces/uICommon.h"
#include "HostInterfaces/uIDevice.h"
#include "HostInterfaces/uKvReservedSlots.h"
#include "platform/winapi/core/WinTypes.h"

struct IMaterial : IUnknown {
  static constexpr IID kIid = GUID_NULL;

  KV_RESERVED_SLOTS(3, 4, 5, 6)
  virtual HRESULT GetKind(TMaterialKind* aValue) = 0;  // 7, one byte written
  KV_RESERVED_SLOTS(8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34)
  virtual HRESULT GetDevice(IDevice** aValue) = 0;  // 35, nil: no device

 protected:
  ~IMaterial() = default;
};
