/*
 * Hands each debug string to the installed sink, if there is one, and echoes it to stderr as UTF-8
 * when an environment variable asks for it.
 */
#include "platform/winapi/Debug.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/winapi/Utf8.h"

namespace {

std::mutex gDebugLock;
TDebugOutputSink gSink;

bool EchoWanted() {
  const char* value = std::getenv("ZK_DEBUG_OUTPUT");
  return value && *value && std::strcmp(value, "0") != 0;
}

}  // namespace

void OutputDebugStringW(LPCWSTR aOutputString) {
  const std::u16string_view text = aOutputString ? aOutputString : u"";
  TDebugOutputSink sink;
  {
    // Copied under the lock but called outside it, so a sink may itself call these functions
    // without deadlocking.
    std::lock_guard lock(gDebugLock);
    sink = gSink;
  }
  if (sink) sink(text);
  if (EchoWanted()) std::fprintf(stderr, "%s\n", Utf16ToUtf8(text).c_str());
}

TDebugOutputSink SetDebugOutputSink(TDebugOutputSink aSink) {
  std::lock_guard lock(gDebugLock);
  std::swap(gSink, aSink);
  return aSink;
}
