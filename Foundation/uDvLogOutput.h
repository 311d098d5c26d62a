#pragma once
// The destination of finished log lines.
#include "platform/rtl/Object.h"
#include "platform/rtl/RtlString.h"

class TDvLogOutput : public TObject {
 public:
  // One finished line without its line ending; the output adds its own.
  virtual void Print(const String& aMessage) = 0;
};
