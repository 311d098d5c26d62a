/*
 * Cuts a byte string to a short prefix, decodes it to UTF-16 and encodes it again with escapes in
 * place of the units that would disturb a one-line message.
 */
#include "host/KvExcerpt.h"

#include <algorithm>
#include <cstdio>

#include "platform/winapi/core/Utf8.h"

namespace {

// Utf8ToUtf16 turns each byte of an ill-formed sequence into one of these.
constexpr char16_t kFirstEscapedByte = 0xDC80, kLastEscapedByte = 0xDCFF;

void AppendEscape(std::u16string& aOut, const char* aFormat, unsigned aValue) {
  char text[8];
  std::snprintf(text, sizeof text, aFormat, aValue);
  for (const char* c = text; *c; ++c) aOut.push_back(static_cast<char16_t>(*c));
}

}  // namespace

std::string Excerpt(std::string_view aBytes) {
  size_t length = std::min(aBytes.size(), kMaxExcerptBytes);
  // Steps back while the first byte left out is a continuation byte. With a two-byte character at
  // offsets 31 and 32, length drops from 32 to 31 and the character is left out whole.
  while (length < aBytes.size() && length > 0 && (static_cast<unsigned char>(aBytes[length]) & 0xC0) == 0x80)
    --length;  // not inside a character
  std::u16string shown;
  for (const char16_t unit : Utf8ToUtf16(aBytes.substr(0, length))) {
    switch (unit) {
      case u'\\': shown += u"\\\\"; break;
      case u'\n': shown += u"\\n"; break;
      case u'\r': shown += u"\\r"; break;
      case u'\t': shown += u"\\t"; break;
      default:
        if (unit >= kFirstEscapedByte && unit <= kLastEscapedByte)
          AppendEscape(shown, "\\x%02X", unit - kFirstEscapedByte + 0x80u);
        else if (unit < 0x20 || unit == 0x7F)
          AppendEscape(shown, "\\x%02X", unit);
        else if (unit >= 0x80 && unit <= 0x9F)  // C1 controls
          AppendEscape(shown, "\\u%04X", unit);
        else
          shown.push_back(unit);
    }
  }
  return Utf16ToUtf8(shown) + (length < aBytes.size() ? "..." : "");
}
