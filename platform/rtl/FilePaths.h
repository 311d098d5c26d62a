#pragma once
// File name parts; the path delimiter is "/".
#include "platform/rtl/RtlString.h"

constexpr char16_t PathDelim = u'/';

// The folder of aFileName with its trailing delimiter; empty when it names no folder.
String ExtractFilePath(const String& aFileName);
// The part of aFileName after its last delimiter.
String ExtractFileName(const String& aFileName);
