#pragma once
// Registry values given as bytes and stored past the classes under test, and tables of reads.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

#include "platform/winapi/registry/Registry.h"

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

// The DWORD value aName of HKEY_CURRENT_USER\aKey, or -1 when none is stored.
inline LONG StoredDword(const char16_t* aKey, const char16_t* aName) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, aKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return -1;
  DWORD value = 0;
  DWORD size = sizeof(value);
  const LONG status = RegQueryValueExW(key, aName, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? static_cast<LONG>(value) : -1;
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
