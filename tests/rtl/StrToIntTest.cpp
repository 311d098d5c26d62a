/*
 * Checks which texts parse as a 32-bit integer, and that a refused text leaves the output variable
 * alone.
 */
#include <gtest/gtest.h>

#include "platform/rtl/StrToInt.h"

TEST(StrToInt, AcceptsIntegersOfThirtyTwoBits) {
  // Hexadecimal digits fill the 32 bits as a pattern, so $FFFFFFFF is -1, while decimal 2147483648
  // is refused. Leading blanks pass, trailing ones do not.
  const struct {
    std::u16string_view text;
    int32_t value;
  } cases[] = {
      {u"0", 0},           {u"-1", -1},          {u"+17", 17},    {u"  42", 42},
      {u"2147483647", 2147483647}, {u"-2147483648", INT32_MIN}, {u"$1F", 31},    {u"0x1f", 31},
      {u"$FFFFFFFF", -1},  {u"-$10", -16},       {u"007", 7},
  };
  for (const auto& c : cases) {
    int32_t value = 12345;
    EXPECT_TRUE(TryStrToInt(c.text, value)) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(value, c.value);
  }
}

TEST(StrToInt, RefusesAnythingElseAndKeepsTheValue) {
  for (std::u16string_view text : {u"", u" ", u"-", u"$", u"0x", u"1 ", u"1;", u"12a", u"2147483648",
                                   u"-2147483649", u"$100000000", u"1.5", u"\u0661"}) {
    int32_t value = 12345;
    EXPECT_FALSE(TryStrToInt(text, value)) << std::string(text.begin(), text.end());
    EXPECT_EQ(value, 12345);
  }
}
