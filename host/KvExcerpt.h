#pragma once
// A short piece of untrusted input, safe to quote on one line of a message.
#include <cstddef>
#include <string>
#include <string_view>

constexpr size_t kMaxExcerptBytes = 32;

// The first kMaxExcerptBytes bytes of aBytes ("..." after them when there are more); control
// characters, backslashes and bytes that are not UTF-8 are written as escapes (\n, \x1B, \u0085).
std::string Excerpt(std::string_view aBytes);
