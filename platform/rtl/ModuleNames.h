#pragma once
// The file names of loaded modules.
#include "platform/rtl/RtlString.h"

// The full path of aModule (nil: the executable), however long; empty when it is unknown.
String GetModuleName(HMODULE aModule);
