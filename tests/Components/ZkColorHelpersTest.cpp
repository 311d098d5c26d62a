/*
 * Checks the fader's static colour functions: limiting and scaling channels, mixing, lightness,
 * and the way to and from HTML text. Apart from one test that sets the button face colour for its
 * own scope, they work on plain values and share no state. Most tests are tables whose rows pair
 * ordinary values with the edges: halves, overflow, infinities, NaN and malformed text.
 * SCOPED_TRACE names the failing row.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "Components/uZkColorFader.h"
#include "platform/winapi/user/SysColors.h"

namespace {

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
// A TColor holds red in its lowest byte and blue in its third, the reverse of HTML digits.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

// The button face as a colour of the test's choosing, for one scope.
class TButtonFaceScope {
 public:
  // The old colour is read in the initialiser, before Set overwrites it. The system colour table
  // is shared by the whole program, so the destructor must put it back, or later tests would see
  // this test's colour.
  explicit TButtonFaceScope(COLORREF aColor) : fPrevious(GetSysColor(COLOR_BTNFACE)) { Set(aColor); }
  // A copy would restore the colour a second time, at the end of its own scope.
  TButtonFaceScope(const TButtonFaceScope&) = delete;
  TButtonFaceScope& operator=(const TButtonFaceScope&) = delete;
  ~TButtonFaceScope() { Set(fPrevious); }

 private:
  // SetSysColors takes arrays, so the single index and colour are passed by address with a count
  // of 1.
  static void Set(COLORREF aColor) {
    const int index = COLOR_BTNFACE;
    SetSysColors(1, &index, &aColor);
  }
  COLORREF fPrevious;
};

// Halves go to the even neighbour: 0.5 gives 0 and 1.5 gives 2, while 253.5 and 254.5 both give
// 254. Infinities end at the limits, and NaN gives 0.
TEST(ColorHelpers, ClampLimitsBeforeRoundingHalvesToEven) {
  const struct {
    long double value;
    int expected;
  } cases[] = {{0.5L, 0},   {1.5L, 2},      {253.5L, 254},   {254.5L, 254},    {254.6L, 255}, {255.4L, 255},
               {-0.4L, 0},  {-7, 0},        {300, 255},      {1e300L, 255},    {-1e300L, 0},  {kInfinity, 255},
               {-kInfinity, 0}, {kNaN, 0}, {127.49L, 127}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    EXPECT_EQ(TZkColorFader::Clamp(c.value), c.expected);
  }
}

// Each product is limited on its own: 128 times 3 is 384 and becomes 255 without touching the next
// channel. Black times infinity is NaN, which ends as 0.
TEST(ColorHelpers, MulColorScalesEachChannel) {
  const struct {
    TColor color;
    long double r, g, b;
    TColor expected;
  } cases[] = {{0x808080, 0.5L, 0.5L, 0.5L, 0x404040},
               // 101 * 2.5 = 252.5 rounds to 252.
               {0x000065, 2.5L, 1, 1, 0x0000FC},
               {0x808080, 3, 1, 0, 0x0080FF},
               {0x808080, kNaN, kInfinity, -kInfinity, 0x00FF00},
               {0x000000, kInfinity, kInfinity, kInfinity, 0x000000},
               {0x102030, -1, 1, 1, 0x102000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.color);
    EXPECT_EQ(TZkColorFader::MulColor(c.color, c.r, c.g, c.b), c.expected);
  }
}

// The extreme amounts would overflow a 32-bit sum: 255 + INT32_MAX must still give 255, not wrap
// to a negative number and end as 0.
TEST(ColorHelpers, AddColorStaysWithinEachChannel) {
  const struct {
    TColor color;
    int32_t r, g, b;
    TColor expected;
  } cases[] = {{0xFFFFFF, 10, 10, 10, 0xFFFFFF},
               {0x000000, -10, -10, -10, 0x000000},
               {0x808080, 10, -10, 0, 0x80768A},
               {0xFFFFFF, INT32_MAX, INT32_MAX, INT32_MAX, 0xFFFFFF},
               {0x000000, INT32_MIN, INT32_MIN, INT32_MIN, 0x000000},
               {0x7F7F7F, INT32_MIN, INT32_MAX, 0, 0x7FFF00}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.color);
    EXPECT_EQ(TZkColorFader::AddColor(c.color, c.r, c.g, c.b), c.expected);
  }
}

// With the face at 0x336699 red is 0x99 and blue 0x33, so doubling blue gives 0x666699. The face
// mixed with its own resolved value must come back unchanged.
TEST(ColorHelpers, SystemColoursAreResolvedFirst) {
  const TButtonFaceScope face(0x336699);
  EXPECT_EQ(TZkColorFader::AddColor(clBtnFace, 0, 0, 0), 0x336699);
  EXPECT_EQ(TZkColorFader::MulColor(clBtnFace, 1, 1, 2), 0x666699);
  EXPECT_EQ(TZkColorFader::ColorToAlphaColor(clBtnFace), 0xFF996633u);
  EXPECT_EQ(TZkColorFader::Color2HTML(clBtnFace, true), u"#996633");
  EXPECT_EQ(TZkColorFader::VectorInterpolate(0.3L, clBtnFace, 0x336699), 0x336699);
  // Without resolving, the reference's own bytes.
  EXPECT_EQ(TZkColorFader::RGBToAlphaColor(clBtnFace, 0x40), 0x400F0000u);
}

// The mix is the share of the first colour. Halves of blue and red are 127.5 each, of length
// 180.3; stretched to the mixed length 255 both become 180, or 0xB4. When the mix is black its
// length is 0 and there is nothing to stretch, so black must come out, as it must for NaN.
TEST(ColorHelpers, VectorInterpolateMovesBrightnessLinearly) {
  const struct {
    long double mix;
    TColor first, second, expected;
  } cases[] = {{0.5L, kBlue, kRed, 0xB400B4},
               {0.25L, kBlue, kRed, 0x5100F2},
               {1, 0x123456, kRed, 0x123456},
               {0, kRed, 0x123456, 0x123456},
               {0.7L, 0x404040, 0x404040, 0x404040},
               // All of the weight on black: black.
               {1, 0x000000, 0xFFFFFF, 0x000000},
               {0, 0xFFFFFF, 0x000000, 0x000000},
               {kNaN, kRed, kBlue, 0x000000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.mix));
    EXPECT_EQ(TZkColorFader::VectorInterpolate(c.mix, c.first, c.second), c.expected);
  }
}

// Red and blue change places: 0x123456 becomes 0x563412. RGBToAlphaColor drops the colour's own
// top byte for the given alpha, even when that is 0, whereas RGBAToAlphaColor keeps it as the
// alpha.
TEST(ColorHelpers, AlphaColoursAreRedGreenBlueBehindTheAlpha) {
  EXPECT_EQ(TZkColorFader::ColorToAlphaColor(0x123456), 0xFF563412u);
  EXPECT_EQ(TZkColorFader::ColorToAlphaColor(0x123456, 0x80), 0x80563412u);
  EXPECT_EQ(TZkColorFader::RGBToAlphaColor(0x7F123456, 0x00), 0x00563412u);
  EXPECT_EQ(TZkColorFader::RGBAToAlphaColor(static_cast<TColor>(0x80123456)), 0x80563412u);
}

// The value is a share of the present lightness, not an amount added, so black stays black. Red
// has lightness 0.5; a fifth more makes 0.6, which raises green and blue to 0.2 of 255, or 51
// (0x33). Results beyond the range end at white or black.
TEST(ColorHelpers, LightenAndDarkenMoveTheLightness) {
  const struct {
    const char* name;
    TColor (*change)(TColor, float);
    TColor color;
    float value;
    TColor expected;
  } cases[] = {{"lighten grey", TZkColorFader::Lighten, 0x808080, 0.5f, 0xC0C0C0},
               {"darken grey", TZkColorFader::Darken, 0x808080, 0.5f, 0x404040},
               {"lighten red", TZkColorFader::Lighten, kRed, 0.2f, 0x3333FF},
               {"lighten to white", TZkColorFader::Lighten, kRed, 5, 0xFFFFFF},
               {"darken to black", TZkColorFader::Darken, kRed, 5, 0x000000},
               {"lighten by nan", TZkColorFader::Lighten, kRed, std::numeric_limits<float>::quiet_NaN(), 0xFFFFFF},
               {"darken by nan", TZkColorFader::Darken, kRed, std::numeric_limits<float>::quiet_NaN(), 0x000000},
               {"lighten black", TZkColorFader::Lighten, 0x000000, 0.5f, 0x000000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.change(c.color, c.value), c.expected);
  }
}

// A keyword never gets the hash, even when one is asked for; only digits do.
TEST(ColorHelpers, HtmlTextOfAColourIsItsKeywordOrItsDigits) {
  const struct {
    TColor color;
    const char16_t* plain;
    const char16_t* withHash;
  } cases[] = {{kRed, u"red", u"red"},
               {0x123456, u"563412", u"#563412"},
               {0x0080FF, u"FF8000", u"#FF8000"},
               {0xFFFF00, u"aqua", u"aqua"},
               {0xFF00FF, u"fuchsia", u"fuchsia"},
               {0x000000, u"black", u"black"},
               {0x008000, u"green", u"green"},
               {0x00FF00, u"lime", u"lime"},
               {0xD3D3D3, u"lightgrey", u"lightgrey"},
               {0x32CD9A, u"yellowgreen", u"yellowgreen"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.color);
    EXPECT_EQ(TZkColorFader::Color2HTML(c.color, false), c.plain);
    EXPECT_EQ(TZkColorFader::Color2HTML(c.color, true), c.withHash);
  }
}

// An unknown name gives 0, the same value as black, so a caller cannot tell the two apart. Case
// counts, and "lightgray" is unknown although "darkgray" is known.
TEST(ColorHelpers, ColourNamesAreSpeltExactly) {
  const struct {
    const char16_t* name;
    TColor color;
  } cases[] = {{u"red", kRed},          {u"white", 0xFFFFFF},       {u"aliceblue", 0xFFF8F0},
               {u"yellowgreen", 0x32CD9A}, {u"rebeccapurple", 0},    {u"Red", 0},
               {u"lightgray", 0},       {u"darkgray", 0xA9A9A9},    {u"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::u16string(c.name).size());
    EXPECT_EQ(TZkColorFader::TranslateColorName(c.name), c.color);
  }
}

// Digits are read in pairs, red first. In "#12345" the last pair is the single digit 5, giving
// blue 0x05; "#1234" has no blue at all and gives 0. Digits after the sixth are ignored. A keyword
// may have any case here, as "Red" shows, but not a hash.
TEST(ColorHelpers, HtmlTextIsReadAsDigitsOrAsAKeyword) {
  const struct {
    const char16_t* text;
    TColor color;
  } cases[] = {{u"#FF0000", kRed},       {u"FF0000", kRed},       {u"Red", kRed},         {u"#Red", 0},
               {u"#12345", 0x053412},    {u"#123456789", 0x563412}, {u"#ff8000", 0x0080FF}, {u"#1234", 0},
               {u"", 0},                 {u"#", 0},               {u"AQUA", 0xFFFF00},    {u"#-10000", 0},
               {u"zz0000", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::u16string(c.text).size());
    EXPECT_EQ(TZkColorFader::HTML2Color(c.text), c.color);
  }
}

// The first colour goes with true.
TEST(ColorHelpers, IfThenChooses) {
  EXPECT_EQ(TZkColorFader::IfThen(true, kRed, kBlue), kRed);
  EXPECT_EQ(TZkColorFader::IfThen(false, kRed, kBlue), kBlue);
}

}  // namespace
