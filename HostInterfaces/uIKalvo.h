#pragma once
// The host application's interface. A plug-in only holds it; no method is called.
#include "HostInterfaces/uKvReservedSlots.h"
#include "platform/winapi/core/WinTypes.h"

struct IKalvo : IUnknown {
  static constexpr IID kIid = {0xFF6C1A96, 0x46C2, 0x4E06, {0xA7, 0x79, 0x43, 0xDA, 0xA3, 0x6D, 0xFB, 0xE1}};

  KV_RESERVED_SLOTS(3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24)

 protected:
  ~IKalvo() = default;
};
