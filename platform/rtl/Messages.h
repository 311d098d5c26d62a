#pragma once
// A window message as its receiver sees it; the receiver sets Result.
#include "platform/winapi/core/WinTypes.h"

struct TMessage {
  UINT Msg;
  WPARAM WParam;
  LPARAM LParam;
  LRESULT Result;
};
