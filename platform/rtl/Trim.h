#pragma once
// The run-time library's Trim: the text without its leading and trailing blanks and control
// characters (every unit up to U+0020).
#include <string_view>

#include "platform/rtl/RtlString.h"

String Trim(std::u16string_view aText);
