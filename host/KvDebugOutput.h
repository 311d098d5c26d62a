#pragma once
// The debugger output of the process, where the module writes why something failed, shown on
// standard error: one line per text.
#include <string>
#include <string_view>

// The line that shows aText: UTF-8, each run of control characters (line breaks among them)
// one blank. The host's own failures are shown the same way.
std::string PrintableLine(std::u16string_view aText);

// From now on every text of the debugger output goes to standard error as its line, and a
// message box shown headless that only repeats the last of them (the module's reason, which the
// box shows as well) is answered with its default button without a line of its own.
void ShowDebugOutput();
