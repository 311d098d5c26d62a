#pragma once
// What a file name names.
#include "platform/rtl/RtlString.h"

// Whether aFileName names a pipe, a device or a socket, symbolic links followed: something that
// opening may wait on, or whose reading may never end. False for files, folders and nothing.
bool IsPipeOrDevice(const String& aFileName);
