#include "host/KvHostError.h"

#include <cstdio>

void CheckCall(HRESULT aStatus, const char* aCall) {
  if (SUCCEEDED(aStatus)) return;
  char text[96];
  std::snprintf(text, sizeof text, "%s failed with status 0x%08X", aCall, static_cast<unsigned>(aStatus));
  throw EKvCallFailed(text);
}
