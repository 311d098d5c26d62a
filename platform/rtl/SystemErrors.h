#pragma once
// The system's text of an error number, as messages quote it.
#include "platform/rtl/RtlString.h"

// The text without its trailing blanks, line break and full stop; empty for an unknown number.
String SysErrorMessage(DWORD aErrorCode);
