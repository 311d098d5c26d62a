/*
 * Turns failures into text, either as a line on standard error or as an exception.
 */
#include "host/KvHostError.h"

#include <cstdio>
#include <iostream>

#include "host/KvDebugOutput.h"
#include "platform/winapi/core/Utf8.h"

void ShowHostProblem(const std::string& aProblem) {
  std::cerr << "kvhost: " << PrintableLine(Utf8ToUtf16(aProblem)) << "\n";
}

void CheckCall(HRESULT aStatus, const char* aCall) {
  // Success codes other than S_OK, such as S_FALSE, pass too.
  if (SUCCEEDED(aStatus)) return;
  char text[96];
  std::snprintf(text, sizeof text, "%s failed with status 0x%08X", aCall, static_cast<unsigned>(aStatus));
  throw EKvCallFailed(text);
}
