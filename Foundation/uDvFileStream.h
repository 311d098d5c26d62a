#pragma once
// A stream over a file opened with explicit access, sharing, creation and attribute values.
#include "platform/rtl/Streams.h"

class TDvFileStream : public THandleStream {
 public:
  // EFCreateError "Failed to create file \"<name>\"!" when the file cannot be opened.
  TDvFileStream(const String& aFileName, DWORD aAccess, DWORD aShareMode, DWORD aDisposition, DWORD aFlags);
  ~TDvFileStream() override;

  // Raises the error that a file that cannot be opened raises.
  [[noreturn]] static void FailToOpen(const String& aFileName);
};
