#pragma once
// OLE strings: UTF-16 with a length prefix, allocated by the one allocator of the process.
#include "platform/winapi/core/WinTypes.h"

BSTR SysAllocStringLen(const OLECHAR* aText, UINT aLength);
BSTR SysAllocString(const OLECHAR* aText);
UINT SysStringLen(BSTR aText);
void SysFreeString(BSTR aText);
