#pragma once
// The host's interface of one sheet of a solution.
#include <cstdint>

#include "HostInterfaces/uISheet.h"
#include "HostInterfaces/uISolutionCuts.h"
#include "HostInterfaces/uKvReservedSlots.h"
#include "platform/winapi/core/WinTypes.h"

struct ISolutionSheet : IUnknown {
  static constexpr IID kIid = GUID_NULL;

  virtual HRESULT GetStockSheet(ISheet** aValue) = 0;  // 3
  KV_RESERVED_SLOTS(4, 5)
  virtual HRESULT GetSolutionCuts(ISolutionCuts** aValue) = 0;  // 6
  KV_RESERVED_SLOTS(7, 8, 9, 10)
  // 11: marks the sheet's program line as written (plug-ins pass 1).
  virtual HRESULT SetPlotted(int32_t aValue) = 0;
  KV_RESERVED_SLOTS(12, 13, 14, 15, 16, 17, 18, 19, 20)
  // 21: size along X and Y, origin of the cutting area along X and Y, two further values.
  virtual HRESULT GetDimensions(int32_t* aSizeX, int32_t* aSizeY, int32_t* aOriginX, int32_t* aOriginY,
                                int32_t* aValue5, int32_t* aValue6) = 0;

 protected:
  ~ISolutionSheet() = default;
};
