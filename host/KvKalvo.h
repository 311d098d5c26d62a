#pragma once
// The host's application interface, as handed to a plug-in. A plug-in calls none of it.
#include "HostInterfaces/uIKalvo.h"
#include "platform/rtl/Interfaced.h"

class TKvKalvo final : public TInterfacedObject<IKalvo> {
 public:
  KV_RESERVED_SLOTS_NOT_IMPLEMENTED(3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24)
};
