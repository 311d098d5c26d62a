#pragma once
// Module file names of any length.
#include "platform/rtl/RtlString.h"

// The full path of aModule (nil: the executable); empty when the system knows no such module.
String GetModuleName(HMODULE aModule);
