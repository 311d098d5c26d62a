#pragma once
// The platform's text-to-integer conversion: leading blanks, an optional sign, decimal digits or
// hexadecimal ones behind "$" or "0x"; nothing may follow. Hexadecimal values up to FFFFFFFF
// are taken as their 32 bits.
#include <cstdint>
#include <string_view>

// False (aValue unchanged) when aText is no integer of 32 bits.
bool TryStrToInt(std::u16string_view aText, int32_t& aValue);
