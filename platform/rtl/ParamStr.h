#pragma once
// The process's command line.
#include "platform/rtl/RtlString.h"

// Argument aIndex of the command line, 0 the program as it was started; empty past the last.
String ParamStr(int aIndex);
