#pragma once
// The host's interface of a stock sheet, which leads to its material.
#include "HostInterfaces/uIMaterial.h"
#include "HostInterfaces/uKvReservedSlots.h"
#include "platform/winapi/core/WinTypes.h"

struct ISheet : IUnknown {
  static constexpr IID kIid = GUID_NULL;

  KV_RESERVED_SLOTS(3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16)
  virtual HRESULT GetMaterial(IMaterial** aValue) = 0;  // 17

 protected:
  ~ISheet() = default;
};
