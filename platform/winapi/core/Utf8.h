#pragma once
// UTF-8 <-> UTF-16, the one conversion the whole process uses between its wide text and the
// system's byte strings (environment, file names). Nothing raises, and no byte string is lost:
// each byte of an ill-formed sequence becomes the lone surrogate U+DC80..U+DCFF, which turns
// back into that byte (unless a lone high surrogate is put before it, making a pair). Other
// lone surrogates become U+FFFD.
#include <string>
#include <string_view>

std::u16string Utf8ToUtf16(std::string_view aText);
// Whether aText is UTF-8 without an ill-formed sequence.
bool IsWellFormedUtf8(std::string_view aText);
std::string Utf16ToUtf8(std::u16string_view aText);
