#include "Foundation/uDvLogDebugOutput.h"

#include "platform/winapi/core/Debug.h"

void TDvLogDebugOutput::Print(const String& aMessage) { OutputDebugStringW((aMessage + u"\r\n").c_str()); }
