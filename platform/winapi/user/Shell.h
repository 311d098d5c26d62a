#pragma once
// Opening a document or a link through the desktop: ShellExecuteW starts `xdg-open` with the
// file as its one argument (no shell), its descriptors beyond the standard three closed and its
// standard input empty, and reaps it on a thread of its own; a failure to start it, or its
// failing, goes to the debugger's output. A test installs a launcher that sees the program's
// arguments instead and starts nothing.
#include <functional>
#include <string>
#include <vector>

#include "platform/winapi/core/WinTypes.h"

// Failure answers (a success answers a value above 32).
constexpr intptr_t SE_ERR_FNF = 2;
constexpr intptr_t SE_ERR_ACCESSDENIED = 5;
constexpr intptr_t SE_ERR_NOASSOC = 31;

// Only the default verb (nil) and "open" are known; parameters and folder are not used. A file
// that is empty, begins with "-" (which xdg-open would take as an option) or holds a control
// character is refused with SE_ERR_FNF.
HINSTANCE ShellExecuteW(HWND aWnd, LPCWSTR aOperation, LPCWSTR aFile, LPCWSTR aParameters, LPCWSTR aDirectory,
                        int aShowCmd);

// Starts the program aArgv[0] (looked up in PATH) with aArgv; answers whether it started.
using TShellLauncher = std::function<bool(const std::vector<std::string>& aArgv)>;
// Installs aLauncher (empty: the real one) and answers the one it replaces.
TShellLauncher SetShellLauncher(TShellLauncher aLauncher);
