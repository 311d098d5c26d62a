#include <gtest/gtest.h>

#include "platform/rtl/Exception.h"
#include "platform/rtl/Interfaced.h"
#include "platform/rtl/RtlString.h"
#include "platform/winapi/Bstr.h"

TEST(RtlString, Utf8RoundTripAndIllFormedInput) {
  const String text = u"Zażółć \U0001F600";
  EXPECT_EQ(Utf8ToString(StringToUtf8(text)), text);
  EXPECT_EQ(Utf8ToString("a\xC3"), u"a\uFFFD");
  EXPECT_EQ(Utf8ToString("\xC0\x80"), u"\uFFFD");  // overlong
  EXPECT_EQ(StringToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");  // lone surrogate
}

TEST(RtlString, BstrKeepsLengthAndEmbeddedNul) {
  const String text(u"a\0b", 3);
  BSTR b = StringToBstr(text);
  EXPECT_EQ(SysStringLen(b), 3u);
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
  static constexpr IID Iid = {0x12345678, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}};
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
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(held->QueryInterface(IID{9, 9, 9, {}}, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(held->QueryInterface(ITest::Iid, &out), S_OK);
    EXPECT_EQ(out, static_cast<ITest*>(object));
    EXPECT_EQ(held->Release(), 1u);
  }
  EXPECT_TRUE(destroyed);
}
