#pragma once
// A log output that sends each line to the debugger's output.
#include "Foundation/uDvLogOutput.h"

class TDvLogDebugOutput : public TDvLogOutput {
 public:
  void Print(const String& aMessage) override;
};
