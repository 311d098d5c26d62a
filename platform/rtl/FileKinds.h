#pragma once
// What a file name names.
#include "platform/rtl/RtlString.h"

// Whether aFileName names a regular file, symbolic links followed: not a folder, a pipe, a
// device or nothing at all. Opening anything else may wait for a writer or never end.
bool IsRegularFile(const String& aFileName);
