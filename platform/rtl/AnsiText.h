#pragma once
// 8-bit text in a code page (by default the system's ANSI code page) and UTF-16.
#include <string_view>

#include "platform/rtl/RtlString.h"

// Bytes that the code page lacks become U+FFFD.
String AnsiToString(std::string_view aText, UINT aCodePage = 0);
// The same conversion into aTarget, whose room is reused.
void AssignAnsi(String& aTarget, std::string_view aText, UINT aCodePage = 0);
// Characters that the code page lacks become its default character.
AnsiString StringToAnsi(std::u16string_view aText, UINT aCodePage = 0);
