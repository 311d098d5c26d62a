#pragma once
// The debugger's output. Nothing is kept: a sink installed by a test receives every text, and
// when the environment variable ZK_DEBUG_OUTPUT is set (and not "0") each text is also echoed
// to standard error as a line.
#include <functional>
#include <string_view>

#include "platform/winapi/core/WinTypes.h"

void OutputDebugStringW(LPCWSTR aOutputString);

using TDebugOutputSink = std::function<void(std::u16string_view aText)>;
// Installs aSink (empty: none) and answers the one it replaces.
TDebugOutputSink SetDebugOutputSink(TDebugOutputSink aSink);
