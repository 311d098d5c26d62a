#pragma once
// Pending files (the stand-in's own calls): temporary files that a signal ending the process is
// not to leave behind. A writer keeps the name of its temporary file from before it makes the
// file until the file is renamed or deleted; a signal handler deletes every file kept.
#include "platform/winapi/core/WinTypes.h"

// How many names the process keeps at once.
constexpr DWORD kMaxPendingFiles = 64;

// Keeps aFileName and answers the key to forget it by; 0 with the last error when it cannot:
// ERROR_TOO_MANY_OPEN_FILES when kMaxPendingFiles names are kept already,
// ERROR_FILENAME_EXCED_RANGE for a name longer than the system takes.
DWORD KeepPendingFileW(LPCWSTR aFileName);
// Forgets the name of aKey (0: none), once its file is renamed, deleted or was never made.
void ForgetPendingFile(DWORD aKey);
// Deletes the file of every name kept. It only reads the names and unlinks, so a signal handler
// may call it, in any thread, while other threads keep and forget names.
void DeletePendingFiles();
