#pragma once
// Registry values given as bytes and stored past the classes under test, and tables of reads.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

#include "platform/winapi/Registry.h"

using TBytes = std::string;

inline TBytes Bytes(const void* aData, size_t aSize) { return TBytes(static_cast<const char*>(aData), aSize); }

inline TBytes WideBytes(std::u16string_view aText, bool aWithNul = false) {
  return Bytes(aText.data(), (aText.size() + (aWithNul ? 1 : 0)) * sizeof(char16_t));
}

inline void PutValue(HKEY aKey, const char16_t* aName, DWORD aType, const TBytes& aBytes) {
  ASSERT_EQ(RegSetValueExW(aKey, aName, 0, aType, reinterpret_cast<const BYTE*>(aBytes.data()),
                           static_cast<DWORD>(aBytes.size())),
            ERROR_SUCCESS);
}

// A read of the value "V" and what it answers (as text) after the value was stored.
using TRead = std::function<std::string()>;
struct TReadCase {
  const char* Case;
  DWORD Type;
  TBytes Data;
  TRead Read;
  std::string Expected;
};

inline void ExpectReads(HKEY aKey, std::span<const TReadCase> aCases) {
  for (const TReadCase& c : aCases) {
    PutValue(aKey, u"V", c.Type, c.Data);
    EXPECT_EQ(c.Read(), c.Expected) << c.Case;
  }
}
