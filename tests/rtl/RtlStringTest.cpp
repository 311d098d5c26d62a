/*
 * Covers three basics side by side: text conversion between UTF-16, UTF-8 and BSTR, the mapping
 * between exceptions and HRESULTs, and the reference count of COM objects. The tests share no
 * state. ITest and TTest serve the last one, where a flag outside the object records its
 * destruction.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Exception.h"
#include "platform/rtl/Interfaced.h"
#include "platform/rtl/RtlString.h"
#include "platform/winapi/core/Bstr.h"
#include "platform/winapi/core/Utf8.h"

TEST(RtlString, Utf8RoundTripAndIllFormedInput) {
  const String text = u"Zażółć \U0001F600";
  EXPECT_EQ(Utf8ToString(StringToUtf8(text)), text);
  // Each byte of an ill-formed sequence stands for itself, so no byte string is lost.
  const struct {
    // A stray byte maps to 0xDC00 plus its value, so C3 becomes U+DCC3 and converts back to the
    // same byte.
    std::string bytes;
    String text;
  } illFormed[] = {
      {"a\xC3", u"a\xDCC3"},                      // cut short
      {"\xC0\x80z", u"\xDCC0\xDC80z"},             // overlong
      {"\xE2\x82(", u"\xDCE2\xDC82("},             // cut short before another character
      {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},    // an encoded surrogate
      {"\xFF\x80", u"\xDCFF\xDC80"},               // no lead byte
  };
  for (const auto& c : illFormed) {
    EXPECT_EQ(Utf8ToString(c.bytes), c.text);
    EXPECT_EQ(StringToUtf8(c.text), c.bytes);
    EXPECT_FALSE(IsWellFormedUtf8(c.bytes));
  }
  EXPECT_TRUE(IsWellFormedUtf8(StringToUtf8(text)));
  // U+DC7F lies just below the range that stands for bytes 80 to FF, so it is replaced by U+FFFD
  // like U+D800.
  EXPECT_EQ(StringToUtf8(u"\xD800x\xDC7F"), "\xEF\xBF\xBDx\xEF\xBF\xBD");  // other lone surrogates
}

TEST(RtlString, BstrKeepsLengthAndEmbeddedNul) {
  const String text(u"a\0b", 3);
  BSTR b = StringToBstr(text);
  EXPECT_EQ(SysStringLen(b), 3u);
  // The terminator follows the three counted units.
  EXPECT_EQ(b[3], u'\0');
  EXPECT_EQ(BstrToString(b), text);
  SysFreeString(b);
  EXPECT_EQ(BstrToString(nullptr), String());
}

TEST(Exception, SafeCallTurnsAnyExceptionIntoUnexpected) {
  EXPECT_EQ(SafeCall([] {}), S_OK);
  EXPECT_EQ(SafeCall([] { throw Exception("x!"); }), E_UNEXPECTED);
  EXPECT_EQ(SafeCall([] { throw 42; }), E_UNEXPECTED);
  try {
    OleCheck(E_FAIL);
    FAIL();
  } catch (const EOleSysError& e) {
    EXPECT_EQ(e.ErrorCode(), E_FAIL);
  }
}

namespace {
struct ITest : IUnknown {
  static constexpr IID kIid = {0x12345678, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}};
};
class TTest : public TInterfacedObject<ITest> {
 public:
  explicit TTest(bool& aDestroyed) : fDestroyed(aDestroyed) {}
  ~TTest() override { fDestroyed = true; }

 private:
  bool& fDestroyed;
};
}  // namespace

TEST(Interfaced, CountsFromZeroAndAnswersOnlyItsInterfaces) {
  bool destroyed = false;
  auto* object = new TTest(destroyed);
  {
    TComPtr<ITest> held(object);
    // Starts non-null to show that a refused query clears it.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(held->QueryInterface(IID{9, 9, 9, {}}, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(held->QueryInterface(ITest::kIid, &out), S_OK);
    EXPECT_EQ(out, static_cast<ITest*>(object));
    // held has one reference and the successful query added a second; this gives it back, and held
    // drops the last one at the end of the block.
    EXPECT_EQ(held->Release(), 1u);
  }
  EXPECT_TRUE(destroyed);
}
