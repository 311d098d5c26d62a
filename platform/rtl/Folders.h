#pragma once
// Folders on disk.
#include "platform/rtl/RtlString.h"

// Creates aDir with every missing parent folder; answers whether the folder exists afterwards.
// A trailing delimiter is allowed.
bool ForceDirectories(const String& aDir);
