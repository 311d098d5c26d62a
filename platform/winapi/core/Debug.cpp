/*
 * Hands a debug text first to the installed sink, if there is one, and then, when the environment
 * asks for it, to standard error as UTF-8.
 */
#include "platform/winapi/core/Debug.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/winapi/core/HookSlot.h"
#include "platform/winapi/core/Utf8.h"

namespace {

// Never destroyed: texts may still come while the process shuts down.
THookSlot<TDebugOutputSink>& Sink() {
  static auto* sink = new THookSlot<TDebugOutputSink>;
  return *sink;
}

bool EchoWanted() {
  const char* value = std::getenv("ZK_DEBUG_OUTPUT");
  return value && *value && std::strcmp(value, "0") != 0;
}

}  // namespace

void OutputDebugStringW(LPCWSTR aOutputString) {
  const std::u16string_view text = aOutputString ? aOutputString : u"";
  // Calling through a local function object keeps it alive while it runs, even if the slot's sink
  // changes meanwhile.
  if (const TDebugOutputSink sink = Sink().Get()) sink(text);
  if (EchoWanted()) std::fprintf(stderr, "%s\n", Utf16ToUtf8(text).c_str());
}

TDebugOutputSink SetDebugOutputSink(TDebugOutputSink aSink) {
  return Sink().Exchange(std::move(aSink));
}
