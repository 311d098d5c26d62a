/*
 * Expands a format string against a list of typed arguments. One formatter serves one call: it
 * copies plain text through, and at each percent sign it parses index, alignment, width and
 * precision, converts the next argument, pads the text and appends it. Finite floating values go
 * through TDecimal, which rounds on decimal digits before any text is laid out. A directive that
 * does not fit its argument, or a result over the limit, ends the call with EConvertError.
 */
#include "platform/rtl/Format.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/rtl/Exception.h"
#include "platform/winapi/core/Locale.h"

namespace {

struct TSeparators {
  char16_t decimal;
  char16_t thousand;
};

// The user locale's separator of aType when it is one code unit; aDefault otherwise.
char16_t LocaleSeparator(LCTYPE aType, char16_t aDefault) {
  // One code unit and its terminating null fill the buffer and give 2; a longer separator does not
  // fit and an empty one gives 1, so both fall back to aDefault.
  WCHAR text[2];
  return GetLocaleInfoW(LOCALE_USER_DEFAULT, aType, text, 2) == 2 ? text[0] : aDefault;
}

TSeparators UserSeparators() {
  return {LocaleSeparator(LOCALE_SDECIMAL, u'.'), LocaleSeparator(LOCALE_STHOUSAND, u',')};
}

constexpr std::u16string_view kCurrencyString = u"$";
constexpr int kCurrencyDecimals = 2;
// A floating value carries at most this many digits; a larger precision counts as this one.
constexpr int kMaxFloatDigits = 18;
// A width or precision above this is taken as a broken format, not as a request for memory.
constexpr int64_t kMaxFieldSize = 1 << 20;
// And so is a result longer than this.
constexpr size_t kMaxResultSize = 1 << 16;
// The part of a format that an error message quotes.
constexpr size_t kMaxQuotedFormat = 64;

// A finite floating value as decimal digits: value = D[0].D[1]D[2]... x 10^exponent.
struct TDecimal {
  bool negative = false;
  std::string digits;  // empty for zero
  int exponent = 0;

  // aValue must be finite, as the parsing below needs a mantissa and an exponent; FloatText turns
  // other values away first.
  explicit TDecimal(double aValue) : negative(std::signbit(aValue)) {
    if (aValue == 0) return;
    char text[40];
    std::snprintf(text, sizeof text, "%.16e", std::fabs(aValue));  // 17 significant digits
    const std::string s = text;
    const size_t e = s.find('e');
    // Leaves out the decimal point: 12.5 prints as 1.2500000000000000e+01 and becomes digits 125
    // with exponent 1 once trimmed.
    digits = s.substr(0, 1) + s.substr(2, e - 2);
    exponent = std::stoi(s.substr(e + 1));
    Trim();
  }

  bool IsZero() const { return digits.empty(); }

  // The digit that stands for 10^aPower.
  char DigitAt(int aPower) const {
    // Powers outside the stored digits read as 0: with digits 125 and exponent 1, power -1 is
    // index 2 and gives 5, while powers 2 and -2 give 0.
    const int64_t index = static_cast<int64_t>(exponent) - aPower;
    return index >= 0 && index < static_cast<int64_t>(digits.size()) ? digits[index] : '0';
  }

  // Keeps aCount significant digits, rounding half away from zero.
  void RoundToDigits(int64_t aCount) {
    if (aCount >= static_cast<int64_t>(digits.size())) return;
    // A negative count means that the value is below a tenth of the last kept place, so it cannot
    // round up: 0.04 to 0 decimals has exponent -2 and count -1.
    if (aCount < 0) {
      digits.clear();
      return;
    }
    // A count of 0 is valid here: 0.5 to 0 decimals keeps no digit, sees the 5, and the carry
    // below makes it 1.
    const bool up = digits[aCount] >= '5';
    digits.resize(aCount);
    if (up) {
      size_t i = digits.size();
      while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
      if (i == 0) {
        // The carry ran through every kept digit, so the value gains a place: 9.99 to 2 digits
        // turns 99 into 00, then 100 with exponent 1, trimmed to 1.
        digits.insert(digits.begin(), '1');
        ++exponent;
      } else {
        ++digits[i - 1];
      }
    }
    Trim();
  }

  // Keeps aDecimals digits after the decimal point.
  void RoundToDecimals(int aDecimals) { RoundToDigits(static_cast<int64_t>(exponent) + 1 + aDecimals); }

 private:
  // Without trailing zeros the size of digits counts significant digits only; GeneralText works
  // out its decimals from that.
  void Trim() {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) exponent = 0;
  }
};

String Ascii(std::string_view aText) { return String(aText.begin(), aText.end()); }

// The integer part of aValue, grouped by thousands when asked, then aDecimals decimals.
String FixedDigits(const TDecimal& aValue, int aDecimals, bool aThousands, const TSeparators& aSeparators) {
  String out;
  const int top = aValue.exponent > 0 ? aValue.exponent : 0;
  for (int p = top; p >= 0; --p) {
    out.push_back(static_cast<char16_t>(aValue.DigitAt(p)));
    // A separator follows the powers 3, 6, 9 and so on, never the last integer digit: 1234567
    // becomes 1,234,567 with a comma.
    if (aThousands && p > 0 && p % 3 == 0) out.push_back(aSeparators.thousand);
  }
  if (aDecimals > 0) out.push_back(aSeparators.decimal);
  for (int p = -1; p >= -aDecimals; --p) out.push_back(static_cast<char16_t>(aValue.DigitAt(p)));
  return out;
}

String ExponentText(int aExponent, bool aPlusSign, int aMinDigits) {
  String out = aExponent < 0 ? u"E-" : aPlusSign ? u"E+" : u"E";
  String number = Ascii(std::to_string(aExponent < 0 ? -static_cast<int64_t>(aExponent) : aExponent));
  if (static_cast<int>(number.size()) < aMinDigits) out.append(aMinDigits - number.size(), u'0');
  return out + number;
}

// "-d.ddd...E+ddd" with aPrecision digits in all.
String ScientificText(double aValue, int aPrecision, const TSeparators& aSeparators) {
  TDecimal d(aValue);
  d.RoundToDigits(aPrecision);
  String out = d.negative && !d.IsZero() ? u"-" : u"";
  out.push_back(static_cast<char16_t>(d.DigitAt(d.exponent)));
  if (aPrecision > 1) out.push_back(aSeparators.decimal);
  for (int i = 1; i < aPrecision; ++i) out.push_back(static_cast<char16_t>(d.DigitAt(d.exponent - i)));
  return out + ExponentText(d.exponent, true, 3);
}

String FixedText(double aValue, int aDecimals, bool aThousands, const TSeparators& aSeparators) {
  TDecimal d(aValue);
  d.RoundToDecimals(aDecimals);
  // The sign is decided after rounding, so that -0.004 with 2 decimals gives 0.00 without a minus.
  return (d.negative && !d.IsZero() ? u"-" : u"") + FixedDigits(d, aDecimals, aThousands, aSeparators);
}

// The shorter of fixed and scientific, aPrecision significant digits, no trailing zeros.
String GeneralText(double aValue, int aPrecision, const TSeparators& aSeparators) {
  TDecimal d(aValue);
  d.RoundToDigits(aPrecision);
  if (d.IsZero()) return u"0";
  String out = d.negative ? u"-" : u"";
  const int count = static_cast<int>(d.digits.size());
  // The rounded exponent picks the form: 0.00001 stays fixed, 0.000001 becomes 1E-6, and a value
  // with as many integer digits as aPrecision is still fixed.
  if (d.exponent < aPrecision && d.exponent >= -5) {
    // Just enough decimals to show every digit: 12.5 has 3 digits and exponent 1, so 1 decimal;
    // 1200 has 2 and exponent 3, which gives -2 and counts as none.
    const int decimals = count - 1 - d.exponent;
    return out + FixedDigits(d, decimals > 0 ? decimals : 0, false, aSeparators);
  }
  out.push_back(static_cast<char16_t>(d.digits[0]));
  if (count > 1) {
    out.push_back(aSeparators.decimal);
    out += Ascii(std::string_view(d.digits).substr(1));
  }
  return out + ExponentText(d.exponent, false, 1);
}

String MoneyText(double aValue, int aDecimals, const TSeparators& aSeparators) {
  TDecimal d(aValue);
  d.RoundToDecimals(aDecimals);
  // Built without a sign, because a negative amount shows by its parentheses: -1234.5 with 2
  // decimals gives ($1,234.50) with the default separators.
  const String amount = String(kCurrencyString) + FixedDigits(d, aDecimals, true, aSeparators);
  return d.negative && !d.IsZero() ? u"(" + amount + u")" : amount;
}

String SpecialFloatText(double aValue) {
  if (std::isnan(aValue)) return u"NAN";
  return aValue < 0 ? u"-INF" : u"INF";
}

// aMagnitude in base 10 or 16 with at least aMinDigits digits.
String UnsignedText(uint64_t aMagnitude, unsigned aBase, int64_t aMinDigits) {
  String out;
  // Digits come out lowest first and are reversed at the end, so zeros appended as padding end up
  // in front. The loop runs at least once, which makes 0 print as 0.
  do {
    out.push_back(u"0123456789ABCDEF"[aMagnitude % aBase]);
    aMagnitude /= aBase;
  } while (aMagnitude != 0);
  if (static_cast<int64_t>(out.size()) < aMinDigits) out.append(aMinDigits - out.size(), u'0');
  return String(out.rbegin(), out.rend());
}

// Refers to the caller's format and arguments, so both must outlive it. Made for a single Run,
// which moves fOut away.
class TFormatter {
 public:
  TFormatter(const String& aFormat, std::span<const TVarRec> aArgs) : fFormat(aFormat), fArgs(aArgs) {}

  String Run() {
    while (fPos < fFormat.size()) {
      const size_t percent = fFormat.find(u'%', fPos);
      Append(std::u16string_view(fFormat).substr(fPos, percent == String::npos ? String::npos : percent - fPos));
      if (percent == String::npos) break;
      fPos = percent + 1;
      Directive();
    }
    return std::move(fOut);
  }

 private:
  // The format as a message quotes it: its beginning when it is long.
  String Quoted() const {
    if (fFormat.size() <= kMaxQuotedFormat) return fFormat;
    size_t length = kMaxQuotedFormat;
    if (fFormat[length - 1] >= 0xD800 && fFormat[length - 1] < 0xDC00) --length;  // not half a character
    return fFormat.substr(0, length) + u"...";
  }

  [[noreturn]] void Invalid() const {
    throw EConvertError(u"Format '" + Quoted() + u"' invalid or incompatible with argument");
  }

  [[noreturn]] void TooLong() const {
    throw EConvertError(u"Format '" + Quoted() + u"' gives more than " + Ascii(std::to_string(kMaxResultSize)) +
                        u" characters");
  }

  size_t Room() const { return kMaxResultSize - fOut.size(); }

  void Append(std::u16string_view aText) {
    if (aText.size() > Room()) TooLong();
    fOut += aText;
  }

  void AppendPadding(size_t aCount) {
    if (aCount > Room()) TooLong();
    fOut.append(aCount, u' ');
  }

  // Gives a null character at the end, which matches no character tested for, so the parser can
  // look ahead without a bounds check of its own.
  char16_t Peek() const { return fPos < fFormat.size() ? fFormat[fPos] : u'\0'; }
  static bool IsDigit(char16_t aChar) { return aChar >= u'0' && aChar <= u'9'; }

  const TVarRec::Value& NextArgument() {
    if (fNextArg >= fArgs.size())
      throw EConvertError(u"No argument for format '" + Quoted() + u"'");
    return fArgs[fNextArg++].Get();
  }

  // A number written in the format, or "*" for the next argument.
  int64_t Number() {
    if (Peek() == u'*') {
      ++fPos;
      const auto& arg = NextArgument();
      int64_t value = -1;
      if (const auto* i = std::get_if<int32_t>(&arg)) value = *i;
      else if (const auto* l = std::get_if<int64_t>(&arg)) value = *l;
      if (value < 0 || value > kMaxFieldSize) Invalid();
      return value;
    }
    // No digit gives 0: a directive without a width is not padded, and a point with nothing after
    // it means precision 0.
    int64_t value = 0;
    while (IsDigit(Peek())) {
      value = value * 10 + (fFormat[fPos++] - u'0');
      // Checked at each digit, so that a long run of digits is refused before value can overflow.
      if (value > kMaxFieldSize) Invalid();
    }
    return value;
  }

  void Directive() {
    if (Peek() == u'%') {
      Append(u"%");
      ++fPos;
      return;
    }
    bool left = false;
    int64_t width = 0;
    // -1 stands for no precision given: an s directive then takes the whole text, where precision
    // 0 takes none of it.
    int64_t precision = -1;
    bool haveWidth = false;
    if (IsDigit(Peek()) || Peek() == u'*') {
      // A leading number is an index or a width, and only a colon after it tells which: %5d has
      // width 5, while %1:5d takes argument 1, counted from 0, with width 5.
      const int64_t value = Number();
      if (Peek() == u':') {
        ++fPos;
        // Later directives go on from here: after %1:s the next one takes argument 2. An index
        // past the end fails in NextArgument.
        fNextArg = static_cast<size_t>(value);
      } else {
        width = value;
        haveWidth = true;
      }
    }
    if (!haveWidth) {
      if (Peek() == u'-') {
        left = true;
        ++fPos;
      }
      width = Number();
    }
    if (Peek() == u'.') {
      ++fPos;
      precision = Number();
    }
    if (fPos >= fFormat.size()) Invalid();
    const char16_t type = fFormat[fPos++];
    const String text = Convert(type, precision);
    const size_t padding = static_cast<int64_t>(text.size()) < width ? width - text.size() : 0;
    if (!left) AppendPadding(padding);
    Append(text);
    if (left) AppendPadding(padding);
  }

  String Convert(char16_t aType, int64_t aPrecision) {
    const char16_t type = aType >= u'A' && aType <= u'Z' ? aType - u'A' + u'a' : aType;
    switch (type) {
      case u'd': case u'u': case u'x': return IntegerText(type, aPrecision);
      case u'e': case u'f': case u'g': case u'n': case u'm': return FloatText(type, aPrecision);
      case u's': {
        const auto* text = std::get_if<String>(&NextArgument());
        if (!text) Invalid();
        return aPrecision >= 0 ? text->substr(0, aPrecision) : *text;
      }
      case u'p': {
        const auto* pointer = std::get_if<const void*>(&NextArgument());
        if (!pointer) Invalid();
        return UnsignedText(reinterpret_cast<uintptr_t>(*pointer), 16, 2 * sizeof(void*));
      }
      default: Invalid();
    }
  }

  String IntegerText(char16_t aType, int64_t aPrecision) {
    const auto& arg = NextArgument();
    // A 32-bit value is unsigned as 32 bits, a 64-bit one as 64 bits.
    uint64_t bits;
    int64_t value;
    if (const auto* i = std::get_if<int32_t>(&arg)) {
      value = *i;
      // Converting through 32 bits keeps -1 as FFFFFFFF under x; widening it first would give 16
      // digits.
      bits = static_cast<uint32_t>(*i);
    } else if (const auto* l = std::get_if<int64_t>(&arg)) {
      value = *l;
      bits = static_cast<uint64_t>(*l);
    } else {
      Invalid();
    }
    // Tested before the digits are built, since a precision may be as large as 2^20 while the
    // result may not.
    if (aPrecision > static_cast<int64_t>(Room())) TooLong();  // the digits it asks for
    if (aType == u'x') return UnsignedText(bits, 16, aPrecision);
    if (aType == u'u' || value >= 0) return UnsignedText(bits, 10, aPrecision);
    // Negated as unsigned, because the smallest 64-bit value has no positive counterpart in
    // int64_t.
    return u"-" + UnsignedText(0 - static_cast<uint64_t>(value), 10, aPrecision);
  }

  String FloatText(char16_t aType, int64_t aPrecision) {
    const auto* value = std::get_if<double>(&NextArgument());
    if (!value) Invalid();
    if (!std::isfinite(*value)) return SpecialFloatText(*value);
    const auto digits = [&](int aDefault) {
      const int64_t p = aPrecision < 0 ? aDefault : aPrecision;
      return static_cast<int>(p > kMaxFloatDigits ? kMaxFloatDigits : p);
    };
    // Read once, so that all floating values of one call share the same separators.
    if (!fSeparators) fSeparators = UserSeparators();
    switch (aType) {
      case u'e': return ScientificText(*value, digits(15) > 0 ? digits(15) : 1, *fSeparators);
      case u'f': return FixedText(*value, digits(2), false, *fSeparators);
      case u'n': return FixedText(*value, digits(2), true, *fSeparators);
      case u'm': return MoneyText(*value, digits(kCurrencyDecimals), *fSeparators);
      default: return GeneralText(*value, digits(15) > 0 ? digits(15) : 15, *fSeparators);
    }
  }

  const String& fFormat;
  std::span<const TVarRec> fArgs;
  size_t fPos = 0;
  size_t fNextArg = 0;
  String fOut;
  std::optional<TSeparators> fSeparators;  // the user locale's, read at the first floating value
};

}  // namespace

String Format(const String& aFormat, std::span<const TVarRec> aArgs) {
  return TFormatter(aFormat, aArgs).Run();
}

String Format(const String& aFormat, std::initializer_list<TVarRec> aArgs) {
  return Format(aFormat, std::span<const TVarRec>(aArgs.begin(), aArgs.size()));
}
