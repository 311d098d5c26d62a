#pragma once
// The input of fuzz_streamhelper, as the target and its seeds know it:
//   byte 0        the application's code page: an index into kScriptCodePages, or past the
//                 list, then the code page itself in the next four bytes (little-endian)
//   byte 1        the number of steps, modulo kMaxSteps + 1
//   each step     a reader (a byte, modulo the number of readers), then a code page as above
//   the rest      the stream that the steps read
#include <array>
#include <cstddef>
#include <cstdint>

enum class TScriptRead : uint8_t {
  Boolean, AnsiChar, Char, Float, Double, Extended, DateTime, Byte, Word, Integer, Int64, Cardinal,
  ShortInt, LongInt, String, AnsiString, BooleanNullable, IntegerNullable, StringNullable,
  AnsiStringNullable,
};
inline constexpr size_t kScriptReads = 20;
inline constexpr size_t kMaxSteps = 32;

// Code pages by index: the system's ANSI one, single- and double-byte ones, UTF-8, and two that
// are not valid here (12345, and UTF-16's 1200).
inline constexpr std::array<uint32_t, 14> kScriptCodePages = {0,   1252, 1250, 1251, 65001, 932,   936,
                                                              949, 950,  1361, 437,  874,   12345, 1200};
