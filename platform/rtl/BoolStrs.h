#pragma once
// The words for true and for false with which Booleans are turned into text and back; one pair
// of lists per binary.
#include <vector>

#include "platform/rtl/RtlString.h"

inline std::vector<String> TrueBoolStrs;
inline std::vector<String> FalseBoolStrs;
