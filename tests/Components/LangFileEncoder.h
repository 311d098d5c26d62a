#pragma once
// A small encoder of language data files, field by field, for fixtures.
#include <cstdint>
#include <string>
#include <string_view>

class TLangFileEncoder {
 public:
  TLangFileEncoder& Int(int32_t aValue) {
    const auto bits = static_cast<uint32_t>(aValue);
    for (int shift = 0; shift < 32; shift += 8) fBytes.push_back(static_cast<char>(bits >> shift));
    return *this;
  }
  TLangFileEncoder& Byte(uint8_t aValue) {
    fBytes.push_back(static_cast<char>(aValue));
    return *this;
  }
  TLangFileEncoder& Ansi(std::string_view aText) {
    Int(static_cast<int32_t>(aText.size()));
    fBytes += aText;
    return *this;
  }
  TLangFileEncoder& Wide(std::u16string_view aText) {
    Int(static_cast<int32_t>(aText.size()));
    for (char16_t unit : aText) {
      fBytes.push_back(static_cast<char>(unit & 0xFF));
      fBytes.push_back(static_cast<char>(unit >> 8));
    }
    return *this;
  }
  // The magic and the version.
  TLangFileEncoder& Header(int32_t aVersion) { return Ansi("ZkMLF").Int(aVersion); }

  const std::string& Bytes() const { return fBytes; }

 private:
  std::string fBytes;
};
