#pragma once
// Comparing and upper-casing text by the user's locale.
#include "platform/rtl/RtlString.h"

// Negative, zero or positive. The locale's collation decides; should it fail, the code units
// do (after upper-casing for the case-insensitive form), so that the order stays consistent.
int AnsiCompareStr(const String& aS1, const String& aS2);
int AnsiCompareText(const String& aS1, const String& aS2);

// Every character by itself; the length stays.
String AnsiUpperCase(const String& aS);
