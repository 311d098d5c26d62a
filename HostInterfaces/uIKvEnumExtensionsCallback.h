#pragma once
// The host's callback through which a plug-in reports its file extensions.
#include <cstdint>

#include "platform/winapi/core/WinTypes.h"

struct IKvEnumExtensionsCallback : IUnknown {
  static constexpr IID kIid = GUID_NULL;

  // aKind: one byte in a 32-bit slot; the two texts stay the caller's.
  virtual HRESULT AddExtension(uint32_t aKind, BSTR aExtension, BSTR aDescription) = 0;

 protected:
  ~IKvEnumExtensionsCallback() = default;
};
