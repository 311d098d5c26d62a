#include <gtest/gtest.h>

#include <cmath>
#include <ios>
#include <limits>
#include <ostream>
#include <vector>

#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "tests/support/UserLocaleScope.h"

namespace {

struct TFormatCase {
  const char16_t* format;
  std::vector<TVarRec> args;
  const char16_t* expected;
  LCID userLocale = 0x0409;
};

void PrintTo(const TFormatCase& aCase, std::ostream* aOut) {
  *aOut << StringToUtf8(aCase.format) << " in " << std::hex << aCase.userLocale;
}

class FormatCases : public testing::TestWithParam<TFormatCase> {};

TEST_P(FormatCases, Formats) {
  const auto& c = GetParam();
  const TUserLocaleScope locale(c.userLocale);
  EXPECT_EQ(StringToUtf8(Format(c.format, c.args)), StringToUtf8(c.expected));
}

const int32_t kMinus5 = -5;

INSTANTIATE_TEST_SUITE_P(
    Directives, FormatCases,
    testing::Values(
        TFormatCase{u"plain 100%%", {}, u"plain 100%"},
        TFormatCase{u"%d|%5d|%-5d|%.3d|%.3d", {42, 42, 42, 7, -7}, u"42|   42|42   |007|-007"},
        TFormatCase{u"%d %D", {int64_t{-9000000000}, std::numeric_limits<int32_t>::min()},
                    u"-9000000000 -2147483648"},
        TFormatCase{u"%u %u", {-1, int64_t{-1}}, u"4294967295 18446744073709551615"},
        TFormatCase{u"%x %X %.4x %x", {255, kMinus5, 10, int64_t{-1}}, u"FF FFFFFFFB 000A FFFFFFFFFFFFFFFF"},
        TFormatCase{u"%s|%6s|%-6s|%.2s", {String(u"abc"), u"abc", u"abc", u"abc"}, u"abc|   abc|abc   |ab"},
        TFormatCase{u"%f|%.1f|%.0f|%.0f|%.2f|%.2f", {1.0, 321.0, 2.5, -2.5, 0.125, -0.001},
                    u"1.00|321.0|3|-3|0.13|0.00"},
        TFormatCase{u"%8.2f|%-8.1f|", {3.14159, -1.25}, u"    3.14|-1.3    |"},
        TFormatCase{u"%n|%.0n|%n", {1234567.891, 999.5, -1000.0}, u"1,234,567.89|1,000|-1,000.00"},
        TFormatCase{u"%m|%m|%.0m", {1234.5, -3.0, 0.4}, u"$1,234.50|($3.00)|$0"},
        TFormatCase{u"%e|%.3e|%e", {1234.5, -0.00012345, 0.0},
                    u"1.23450000000000E+003|-1.23E-004|0.00000000000000E+000"},
        TFormatCase{u"%g|%g|%g|%g|%g|%g", {1.0, 0.1, 1e20, 1.5e-7, 123456.0, 0.00001},
                    u"1|0.1|1E20|1.5E-7|123456|0.00001"},
        TFormatCase{u"%.3g|%.2g|%g|%g", {1234.0, 0.0123, 0.0, 0.000001}, u"1.23E3|0.012|0|1E-6"},
        TFormatCase{u"%f %g %e", {std::nan(""), std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()},
                    u"NAN INF -INF"},
        TFormatCase{u"%1:s %0:s %s", {u"a", u"b"}, u"b a b"},
        TFormatCase{u"%*d|%-*d|%.*f|%*:s", {4, 1, 3, 2, 1, 2.0, 7, u"z"}, u"   1|2  |2.0|z"},
        TFormatCase{u"%.30f|%.25e", {0.5, 0.1}, u"0.500000000000000000|1.00000000000000010E-001"},
        TFormatCase{u"Arkusz %d: %.1f x %.1f", {3, 321.0, 225.0}, u"Arkusz 3: 321.0 x 225.0"}));

// The separators are the user locale's at the time of the call; "." and "," for one the system
// does not know.
const char16_t* const kSeparatedFormat = u"%.1f|%n|%g|%g|%.3e|%m";
const std::vector<TVarRec> kSeparatedValues = {280.0, 1234567.891, 0.5, 1.5e-7, -1234.5, -1234.5};
INSTANTIATE_TEST_SUITE_P(
    Locales, FormatCases,
    testing::Values(
        TFormatCase{kSeparatedFormat, kSeparatedValues,
                    u"280,0|1\u00A0234\u00A0567,89|0,5|1,5E-7|-1,23E+003|($1\u00A0234,50)", 0x0415},
        TFormatCase{kSeparatedFormat, kSeparatedValues,
                    u"280,0|1.234.567,89|0,5|1,5E-7|-1,23E+003|($1.234,50)", 0x0407},
        TFormatCase{kSeparatedFormat, kSeparatedValues,
                    u"280.0|1,234,567.89|0.5|1.5E-7|-1.23E+003|($1,234.50)", 0x7FFF}));

TEST(Format, PointerHasAllDigitsOfTheAddress) {
  int x = 0;
  const String text = Format(u"%p", {static_cast<const void*>(&x)});
  EXPECT_EQ(text.size(), 2 * sizeof(void*));
  EXPECT_EQ(Format(u"%p", {nullptr}), String(2 * sizeof(void*), u'0'));
}

struct TBadCase {
  const char16_t* format;
  std::vector<TVarRec> args;
  const char* message;
};

void PrintTo(const TBadCase& aCase, std::ostream* aOut) { *aOut << StringToUtf8(aCase.format); }

class FormatErrors : public testing::TestWithParam<TBadCase> {};

TEST_P(FormatErrors, RaisesConvertError) {
  const auto& c = GetParam();
  try {
    Format(c.format, c.args);
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mismatches, FormatErrors,
    testing::Values(
        TBadCase{u"%s", {1}, "Format '%s' invalid or incompatible with argument"},
        TBadCase{u"%d", {u"1"}, "Format '%d' invalid or incompatible with argument"},
        TBadCase{u"%d", {1.5}, "Format '%d' invalid or incompatible with argument"},
        TBadCase{u"%f", {1}, "Format '%f' invalid or incompatible with argument"},
        TBadCase{u"%p", {1}, "Format '%p' invalid or incompatible with argument"},
        TBadCase{u"%d %d", {1}, "No argument for format '%d %d'"},
        TBadCase{u"%5:d", {1}, "No argument for format '%5:d'"},
        TBadCase{u"%y", {1}, "Format '%y' invalid or incompatible with argument"},
        TBadCase{u"50%", {}, "Format '50%' invalid or incompatible with argument"},
        TBadCase{u"%.", {1}, "Format '%.' invalid or incompatible with argument"},
        TBadCase{u"%*d", {-1, 1}, "Format '%*d' invalid or incompatible with argument"},
        TBadCase{u"%*d", {u"x", 1}, "Format '%*d' invalid or incompatible with argument"},
        TBadCase{u"%1048577d", {1}, "Format '%1048577d' invalid or incompatible with argument"},
        TBadCase{u"%99999999999999999999d", {1},
                 "Format '%99999999999999999999d' invalid or incompatible with argument"},
        TBadCase{u"%65537d", {1}, "Format '%65537d' gives more than 65536 characters"},
        TBadCase{u"%.65537d", {1}, "Format '%.65537d' gives more than 65536 characters"},
        TBadCase{u"%*x", {65537, 1}, "Format '%*x' gives more than 65536 characters"},
        TBadCase{u"%0:60000d%0:60000d", {1}, "Format '%0:60000d%0:60000d' gives more than 65536 characters"}));

// The whole result is bounded, whatever makes it long; the message quotes only the format's
// beginning.
TEST(Format, ALongerResultFailsAsABrokenFormatDoes) {
  EXPECT_EQ(Format(u"%65536d", {1}).size(), 65536u);
  EXPECT_EQ(Format(u"%s%.65535d", {u"-", 1}).size(), 65536u);
  const String repeated = [] {
    String format;
    for (int i = 0; i < 100; ++i) format += u"%0:1048576d";
    return format;
  }();
  const struct {
    String format;
    std::vector<TVarRec> args;
    String message;
  } cases[] = {
      {u"%s", {String(65537, u'a')}, u"Format '%s' gives more than 65536 characters"},
      {String(65537, u'a'), {}, u"Format '" + String(64, u'a') + u"...' gives more than 65536 characters"},
      {repeated, {1}, u"Format '" + repeated.substr(0, 64) + u"...' gives more than 65536 characters"},
      {String(63, u'a') + u"\U0001F600%s", {1},
       u"Format '" + String(63, u'a') + u"...' invalid or incompatible with argument"},
      {String(70, u'b') + u"%d %d", {1}, u"No argument for format '" + String(64, u'b') + u"...'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.message));
    try {
      Format(c.format, c.args);
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

}  // namespace
