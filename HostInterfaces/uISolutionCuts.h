#pragma once
// The host's list of the cuts of a sheet.
#include <cstdint>

#include "HostInterfaces/uISolutionCut.h"
#include "platform/winapi/core/WinTypes.h"

struct ISolutionCuts : IUnknown {
  static constexpr IID kIid = {0x6D733395, 0x4F49, 0x4189, {0x83, 0x25, 0xD0, 0xE4, 0xA5, 0xCD, 0xF2, 0x02}};

  virtual HRESULT GetCount(int32_t* aValue) = 0;                       // 3
  virtual HRESULT GetItem(int32_t aIndex, ISolutionCut** aValue) = 0;  // 4, index 0 to count-1

 protected:
  ~ISolutionCuts() = default;
};
