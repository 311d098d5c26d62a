#pragma once
// The host's interface of one straight cut: its two end points.
#include <cstdint>

#include "platform/winapi/core/WinTypes.h"

struct ISolutionCut : IUnknown {
  static constexpr IID kIid = {0xB51265B6, 0x8BE3, 0x4DF5, {0xA8, 0x52, 0xC6, 0x01, 0xD6, 0x83, 0x9F, 0x0A}};

  virtual HRESULT GetX1(int32_t* aValue) = 0;  // 3
  virtual HRESULT GetY1(int32_t* aValue) = 0;  // 4
  virtual HRESULT GetX2(int32_t* aValue) = 0;  // 5
  virtual HRESULT GetY2(int32_t* aValue) = 0;  // 6

 protected:
  ~ISolutionCut() = default;
};
