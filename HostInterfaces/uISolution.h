#pragma once
// The host's interface of a cutting solution: its sheets.
#include <cstdint>

#include "HostInterfaces/uISolutionSheet.h"
#include "platform/winapi/core/WinTypes.h"

struct ISolution : IUnknown {
  static constexpr IID kIid = GUID_NULL;

  virtual HRESULT GetSheetCount(int32_t* aValue) = 0;                       // 3
  virtual HRESULT GetSheet(int32_t aIndex, ISolutionSheet** aValue) = 0;    // 4, index 0 to count-1

 protected:
  ~ISolution() = default;
};
