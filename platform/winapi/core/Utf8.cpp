#include "platform/winapi/core/Utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char16_t kEscapedByte = 0xDC00;  // + the byte, for 0x80..0xFF

bool IsEscapedByte(char32_t aCode) { return aCode >= kEscapedByte + 0x80u && aCode <= kEscapedByte + 0xFFu; }

void AppendUtf16(std::u16string& aOut, char32_t aCode) {
  if (aCode < 0x10000) {
    aOut.push_back(static_cast<char16_t>(aCode));
  } else {
    aCode -= 0x10000;
    aOut.push_back(static_cast<char16_t>(0xD800 + (aCode >> 10)));
    aOut.push_back(static_cast<char16_t>(0xDC00 + (aCode & 0x3FF)));
  }
}

void AppendUtf8(std::string& aOut, char32_t aCode) {
  if (aCode < 0x80) {
    aOut.push_back(static_cast<char>(aCode));
  } else if (aCode < 0x800) {
    aOut.push_back(static_cast<char>(0xC0 | (aCode >> 6)));
    aOut.push_back(static_cast<char>(0x80 | (aCode & 0x3F)));
  } else if (aCode < 0x10000) {
    aOut.push_back(static_cast<char>(0xE0 | (aCode >> 12)));
    aOut.push_back(static_cast<char>(0x80 | ((aCode >> 6) & 0x3F)));
    aOut.push_back(static_cast<char>(0x80 | (aCode & 0x3F)));
  } else {
    aOut.push_back(static_cast<char>(0xF0 | (aCode >> 18)));
    aOut.push_back(static_cast<char>(0x80 | ((aCode >> 12) & 0x3F)));
    aOut.push_back(static_cast<char>(0x80 | ((aCode >> 6) & 0x3F)));
    aOut.push_back(static_cast<char>(0x80 | (aCode & 0x3F)));
  }
}

constexpr char32_t kIllFormed = 0xFFFFFFFF;

// The code point that starts at aText[aAt] into aCode, answering the bytes it takes; for an
// ill-formed sequence aCode is kIllFormed and the answer the bytes of that sequence.
size_t DecodeAt(std::string_view aText, size_t aAt, char32_t& aCode) {
  const auto lead = static_cast<unsigned char>(aText[aAt]);
  size_t extra = 0;
  char32_t code = 0;
  char32_t minimum = 0;
  if (lead < 0x80) { code = lead; }
  else if ((lead & 0xE0) == 0xC0) { extra = 1; code = lead & 0x1F; minimum = 0x80; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; code = lead & 0x0F; minimum = 0x800; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; code = lead & 0x07; minimum = 0x10000; }
  else {
    aCode = kIllFormed;
    return 1;
  }
  for (size_t taken = 1; taken <= extra; ++taken) {
    if (aAt + taken >= aText.size() || (static_cast<unsigned char>(aText[aAt + taken]) & 0xC0) != 0x80) {
      aCode = kIllFormed;
      return taken;
    }
    code = (code << 6) | (static_cast<unsigned char>(aText[aAt + taken]) & 0x3F);
  }
  aCode = code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ? kIllFormed : code;
  return extra + 1;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view aText) {
  std::u16string out;
  out.reserve(aText.size());
  for (size_t i = 0; i < aText.size();) {
    char32_t code;
    const size_t taken = DecodeAt(aText, i, code);
    if (code != kIllFormed) {
      AppendUtf16(out, code);
      i += taken;
      continue;
    }
    for (const size_t end = i + taken; i < end; ++i)
      out.push_back(static_cast<char16_t>(kEscapedByte + static_cast<unsigned char>(aText[i])));
  }
  return out;
}

bool IsWellFormedUtf8(std::string_view aText) {
  for (size_t i = 0; i < aText.size();) {
    char32_t code;
    i += DecodeAt(aText, i, code);
    if (code == kIllFormed) return false;
  }
  return true;
}

std::string Utf16ToUtf8(std::u16string_view aText) {
  std::string out;
  out.reserve(aText.size());
  for (size_t i = 0; i < aText.size(); ++i) {
    char32_t code = aText[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < aText.size() && aText[i + 1] >= 0xDC00 &&
        aText[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (aText[i + 1] - 0xDC00);
      ++i;
    } else if (IsEscapedByte(code)) {
      out.push_back(static_cast<char>(code - kEscapedByte));
      continue;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = kReplacement;
    }
    AppendUtf8(out, code);
  }
  return out;
}
