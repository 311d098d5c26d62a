#pragma once
// Interface slots that no caller uses. KV_RESERVED_SLOTS(3, 4, 5) declares Reserved3(),
// Reserved4() and Reserved5() in that order, so that the following methods keep their positions;
// an implementation answers them with KV_RESERVED_SLOTS_NOT_IMPLEMENTED(3, 4, 5).
#include "platform/winapi/core/WinTypes.h"

#define KV_RESERVED_SLOTS(...) KV_EXPAND_(KV_FOR_EACH_(KV_RESERVED_DECLARE_, __VA_ARGS__))
#define KV_RESERVED_SLOTS_NOT_IMPLEMENTED(...) KV_EXPAND_(KV_FOR_EACH_(KV_RESERVED_NOT_IMPLEMENTED_, __VA_ARGS__))

#define KV_RESERVED_DECLARE_(n) virtual HRESULT Reserved##n() = 0;
#define KV_RESERVED_NOT_IMPLEMENTED_(n) \
  HRESULT Reserved##n() override { return E_NOTIMPL; }

// Applies m to every number of the list; enough rescans for 64 numbers.
#define KV_FOR_EACH_(m, n, ...) m(n) __VA_OPT__(KV_FOR_EACH_AGAIN_ KV_PARENS_(m, __VA_ARGS__))
#define KV_FOR_EACH_AGAIN_() KV_FOR_EACH_
#define KV_PARENS_ ()
#define KV_EXPAND_(...) KV_EXPAND3_(KV_EXPAND3_(KV_EXPAND3_(KV_EXPAND3_(__VA_ARGS__))))
#define KV_EXPAND3_(...) KV_EXPAND2_(KV_EXPAND2_(KV_EXPAND2_(KV_EXPAND2_(__VA_ARGS__))))
#define KV_EXPAND2_(...) KV_EXPAND1_(KV_EXPAND1_(KV_EXPAND1_(KV_EXPAND1_(__VA_ARGS__))))
#define KV_EXPAND1_(...) __VA_ARGS__
