/*
 * Routes debugger texts into a list until destruction brings the previous sink back.
 */
#pragma once
// Collects the debugger output while it lives.
#include <string>
#include <vector>

#include "platform/winapi/core/Debug.h"

class TDebugCapture {
 public:
  TDebugCapture() {
    fPrevious = SetDebugOutputSink([this](std::u16string_view aText) { lines.emplace_back(aText); });
  }
  // The installed sink holds this object's address, so it must stay in place.
  TDebugCapture(const TDebugCapture&) = delete;
  TDebugCapture& operator=(const TDebugCapture&) = delete;
  ~TDebugCapture() { SetDebugOutputSink(fPrevious); }

  std::vector<std::u16string> lines;

 private:
  TDebugOutputSink fPrevious;
};
