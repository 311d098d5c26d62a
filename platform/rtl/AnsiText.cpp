#include "platform/rtl/AnsiText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "platform/rtl/Exception.h"
#include "platform/winapi/core/CodePages.h"

namespace {

void CheckLength(size_t aLength) {
  if (aLength > static_cast<size_t>(std::numeric_limits<int>::max())) throw Exception("Text too long to convert!");
}

// The character of each byte of a code page whose bytes each stand for one character alone, so
// that a text converts byte by byte; the table of the code page used last on this thread.
class TByteTable {
 public:
  // Nullptr for a code page whose characters may take more than one byte.
  const char16_t* For(UINT aCodePage) {
    if (aCodePage == CP_ACP) aCodePage = GetACP();
    if (aCodePage != fCodePage) Build(aCodePage);
    return fSingleByte ? fUnits.data() : nullptr;
  }

 private:
  void Build(UINT aCodePage) {
    fCodePage = aCodePage;
    fSingleByte = aCodePage != CP_UTF8;
    std::array<char, 256> bytes;
    for (size_t b = 0; b < bytes.size() && fSingleByte; ++b) {
      bytes[b] = static_cast<char>(b);
      char16_t units[2];
      fSingleByte = MultiByteToWideChar(aCodePage, 0, &bytes[b], 1, units, 2) == 1;
      fUnits[b] = units[0];
    }
    // Bytes that pair up in a text are no single-byte characters.
    std::array<char16_t, 256> together;
    fSingleByte = fSingleByte && MultiByteToWideChar(aCodePage, 0, bytes.data(), 256, together.data(), 256) == 256 &&
                  together == fUnits;
  }

  UINT fCodePage = 0;
  bool fSingleByte = false;
  std::array<char16_t, 256> fUnits{};
};

// Whether a code page writes every unit below 0x80 as the byte of the same value, so that a
// text of such units converts unit by unit; the answer for the code page asked last on this thread.
class TAsciiCheck {
 public:
  bool For(UINT aCodePage) {
    if (aCodePage == CP_ACP) aCodePage = GetACP();
    if (aCodePage != fCodePage) {
      fCodePage = aCodePage;
      fKeepsAscii = KeepsAscii(aCodePage);
    }
    return fKeepsAscii;
  }

 private:
  static bool KeepsAscii(UINT aCodePage) {
    std::array<char16_t, 128> units;
    for (size_t u = 0; u < units.size(); ++u) units[u] = static_cast<char16_t>(u);
    std::array<char, 128> bytes;
    return WideCharToMultiByte(aCodePage, 0, units.data(), 128, bytes.data(), 128, nullptr, nullptr) == 128 &&
           std::equal(bytes.begin(), bytes.end(), units.begin(),
                      [](char aByte, char16_t aUnit) { return static_cast<uint8_t>(aByte) == aUnit; });
  }

  UINT fCodePage = 0;
  bool fKeepsAscii = false;
};

}  // namespace

void AssignAnsi(String& aTarget, std::string_view aText, UINT aCodePage) {
  if (aText.empty()) {
    aTarget.clear();
    return;
  }
  thread_local TByteTable table;
  if (const char16_t* units = table.For(aCodePage)) {
    aTarget.resize(aText.size());
    char16_t* out = aTarget.data();
    for (const char byte : aText) *out++ = units[static_cast<uint8_t>(byte)];
    return;
  }
  CheckLength(aText.size());
  const int length = static_cast<int>(aText.size());
  aTarget.resize(static_cast<size_t>(MultiByteToWideChar(aCodePage, 0, aText.data(), length, nullptr, 0)));
  aTarget.resize(static_cast<size_t>(
      MultiByteToWideChar(aCodePage, 0, aText.data(), length, aTarget.data(), static_cast<int>(aTarget.size()))));
}

String AnsiToString(std::string_view aText, UINT aCodePage) {
  String result;
  AssignAnsi(result, aText, aCodePage);
  return result;
}

AnsiString StringToAnsi(std::u16string_view aText, UINT aCodePage) {
  if (aText.empty()) return AnsiString();
  CheckLength(aText.size());
  AnsiString result(aText.size(), '\0');
  char16_t units = 0;
  for (size_t i = 0; i < aText.size(); ++i) {
    result[i] = static_cast<char>(aText[i]);
    units |= aText[i];
  }
  thread_local TAsciiCheck ascii;
  if (units < 0x80 && ascii.For(aCodePage)) return result;
  const int length = static_cast<int>(aText.size());
  result.assign(
      static_cast<size_t>(WideCharToMultiByte(aCodePage, 0, aText.data(), length, nullptr, 0, nullptr, nullptr)), '\0');
  result.resize(static_cast<size_t>(WideCharToMultiByte(aCodePage, 0, aText.data(), length, result.data(),
                                                        static_cast<int>(result.size()), nullptr, nullptr)));
  return result;
}
