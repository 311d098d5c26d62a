#pragma once
// Log outputs and debugger output that tests read back.
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "Foundation/uDvLogOutput.h"
#include "platform/winapi/core/Debug.h"

// Keeps every line in a list that the test owns.
class TRecordingOutput : public TDvLogOutput {
 public:
  explicit TRecordingOutput(std::vector<String>& aLines) : fLines(aLines) {}
  void Print(const String& aMessage) override { fLines.push_back(aMessage); }

 private:
  std::vector<String>& fLines;
};

// Raises on every line.
class TFailingOutput : public TDvLogOutput {
 public:
  void Print(const String&) override { throw std::runtime_error("output broken"); }
};

// Collects the debugger output of one scope.
class TDebugOutputRecorder {
 public:
  TDebugOutputRecorder()
      : fPrevious(SetDebugOutputSink([this](std::u16string_view aText) {
          std::lock_guard guard(fLock);
          fTexts.emplace_back(aText);
        })) {}
  TDebugOutputRecorder(const TDebugOutputRecorder&) = delete;
  TDebugOutputRecorder& operator=(const TDebugOutputRecorder&) = delete;
  ~TDebugOutputRecorder() { SetDebugOutputSink(fPrevious); }

  std::vector<String> Texts() {
    std::lock_guard guard(fLock);
    return fTexts;
  }

 private:
  std::mutex fLock;
  std::vector<String> fTexts;
  TDebugOutputSink fPrevious;
};
