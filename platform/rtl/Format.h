#pragma once
// The platform's checked Format: "%" [index ":"] ["-"] [width] ["." precision] type, where index,
// width and precision may each be "*" (taken from the next argument) and type is one of
// d u e f g n m p s x (either case); "%%" is a percent sign. A directive that does not fit its
// argument, or has none, raises EConvertError: formats come from translators.
// Floating values round half away from zero on their 17 significant digits; a precision above
// 18 counts as 18. The decimal and thousand separators are those of the user's default locale
// at the time of the call ("." and "," when it has none of one code unit); money is "$" with
// 2 decimals, negative amounts in parentheses. A width or precision above 2^20 is refused, and
// so is a result of more than 65,536 characters (UTF-16 code units); the message quotes the
// format's first 64.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <variant>

#include "platform/rtl/RtlString.h"

// One argument of Format: an integer, a 64-bit integer, a floating value, a text or a pointer.
class TVarRec {
 public:
  TVarRec(int32_t aValue) : fValue(aValue) {}
  TVarRec(uint32_t aValue) : fValue(static_cast<int64_t>(aValue)) {}
  TVarRec(int64_t aValue) : fValue(aValue) {}
  TVarRec(double aValue) : fValue(aValue) {}
  TVarRec(String aValue) : fValue(std::move(aValue)) {}
  TVarRec(const char16_t* aValue) : fValue(WideToString(aValue)) {}
  TVarRec(const void* aValue) : fValue(aValue) {}
  TVarRec(std::nullptr_t) : fValue(static_cast<const void*>(nullptr)) {}

  using Value = std::variant<int32_t, int64_t, double, String, const void*>;
  const Value& Get() const { return fValue; }

 private:
  Value fValue;
};

String Format(const String& aFormat, std::span<const TVarRec> aArgs);
String Format(const String& aFormat, std::initializer_list<TVarRec> aArgs);
