/*
 * Fixes the byte format of the stream helper by writing values into memory streams and reading
 * prepared bytes back. Numbers are stored with the lowest byte first, and strings follow a 4-byte
 * length whose sign tells how the bytes are encoded. Further tests cut streams short, claim
 * lengths that are not there, or name code pages that do not exist, and check the exception as
 * well as the stream position. Recoding depends on the system's code page or on that of a running
 * application, so tests set these up before the call and end the application afterwards.
 */
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "Foundation/uDvApplication.h"
#include "Foundation/uDvCodePage.h"
#include "Foundation/uDvStreamHelper.h"
#include "tests/support/CodePageScope.h"
#include "tests/support/ShortStream.h"

namespace {

// A memory stream holding aBytes, positioned at its start.
class TBytes : public TMemoryStream {
 public:
  // Writing moves the position to the end, so it is set back for the first read. Empty input skips
  // the write.
  explicit TBytes(const std::string& aBytes = {}) {
    if (!aBytes.empty()) WriteBuffer(aBytes.data(), static_cast<int32_t>(aBytes.size()));
    SetPosition(0);
  }
  // The whole content whatever the position, with zero bytes kept because the length is passed
  // along.
  std::string All() const { return std::string(reinterpret_cast<const char*>(Memory()), const_cast<TBytes*>(this)->Size()); }
};

// Runs one writer on an empty stream and returns all the bytes it produced.
std::string Written(const std::function<void(TDvStreamHelper&)>& aWrite) {
  TBytes stream;
  TDvStreamHelper helper(&stream);
  aWrite(helper);
  return stream.All();
}

// Other exception types are not caught here and fail the test by themselves.
void ExpectReadError(const std::function<void()>& aRead) {
  try {
    aRead();
    ADD_FAILURE() << "no exception";
  } catch (const EDvStreamHelper& e) {
    EXPECT_EQ(e.Message(), u"Error reading file!");
  }
}

TEST(DvStreamHelper, BytesOfEachWriter) {
  TDvExtended extended;
  // Ten different bytes, A0 to A9, so that a dropped or swapped one would show.
  for (uint8_t i = 0; i < 10; ++i) extended.Bytes[i] = static_cast<uint8_t>(0xA0 + i);
  // WriteString stores UTF-8 and a length of -100 minus the byte count: the empty string gives
  // -100 (9C FF FF FF), "abc" gives -103 (99) and the two bytes of U+00E9 give -102 (9A), whatever
  // code page is passed. WriteAnsiString stores a plain positive count. It keeps the bytes for
  // code page 0 and otherwise recodes them, so E9 becomes C3 A9 and the count is 2.
  const struct {
    const char* name;
    std::function<void(TDvStreamHelper&)> write;
    // Built with an explicit count where a zero byte occurs, since a bare literal would end there.
    // Literals are also split before letters such as "abc", which a preceding hex escape would
    // otherwise take as further digits.
    std::string bytes;
  } cases[] = {
      {"Boolean true", [](auto& h) { h.WriteBoolean(true); }, "\x01"},
      {"Boolean false", [](auto& h) { h.WriteBoolean(false); }, std::string(1, '\0')},
      {"AnsiChar", [](auto& h) { h.WriteAnsiChar('\xE9'); }, "\xE9"},
      {"Char", [](auto& h) { h.WriteChar(u'\u0105'); }, "\x05\x01"},
      {"Float", [](auto& h) { h.WriteFloat(1.5f); }, std::string("\0\0\xC0\x3F", 4)},
      {"Double", [](auto& h) { h.WriteDouble(-2.0); }, std::string("\0\0\0\0\0\0\0\xC0", 8)},
      {"Extended", [&](auto& h) { h.WriteExtended(extended); }, "\xA0\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9"},
      {"DateTime", [](auto& h) { h.WriteDateTime(1.0); }, std::string("\0\0\0\0\0\0\xF0\x3F", 8)},
      {"Byte", [](auto& h) { h.WriteByte(0xFE); }, "\xFE"},
      {"Word", [](auto& h) { h.WriteWord(0x1234); }, "\x34\x12"},
      {"Integer", [](auto& h) { h.WriteInteger(-2); }, "\xFE\xFF\xFF\xFF"},
      {"Int64", [](auto& h) { h.WriteInt64(0x0102030405060708); }, "\x08\x07\x06\x05\x04\x03\x02\x01"},
      {"Cardinal", [](auto& h) { h.WriteCardinal(0x80000001u); }, std::string("\x01\0\0\x80", 4)},
      {"ShortInt", [](auto& h) { h.WriteShortInt(-1); }, "\xFF"},
      {"LongInt", [](auto& h) { h.WriteLongInt(42); }, std::string("\x2A\0\0\0", 4)},
      {"String empty", [](auto& h) { h.WriteString(u"", 1252); }, "\x9C\xFF\xFF\xFF"},
      {"String abc", [](auto& h) { h.WriteString(u"abc", 1252); }, "\x99\xFF\xFF\xFF" "abc"},
      {"String UTF-8", [](auto& h) { h.WriteString(u"\u00E9", 1250); }, "\x9A\xFF\xFF\xFF\xC3\xA9"},
      {"String up to NUL", [](auto& h) { h.WriteString(String(u"a\0b", 3), 0); }, "\x9B\xFF\xFF\xFF" "a"},
      {"AnsiString empty", [](auto& h) { h.WriteAnsiString("", 1252); }, std::string(4, '\0')},
      {"AnsiString as is", [](auto& h) { h.WriteAnsiString("\xE9z", 0); }, std::string("\x02\0\0\0\xE9z", 6)},
      {"AnsiString recoded", [](auto& h) { h.WriteAnsiString("\xE9", 65001); }, std::string("\x02\0\0\0\xC3\xA9", 6)},
  };
  // The recoded case starts from E9, which is U+00E9 in code page 1252.
  const TCodePageScope ansi(1252);
  for (const auto& c : cases) EXPECT_EQ(Written(c.write), c.bytes) << c.name;
}

TEST(DvStreamHelper, ValuesOfEachReader) {
  // The bytes lie in the order of the reads below, so adding, removing or moving a read means
  // changing both.
  TBytes stream(std::string("\x02\xE9\x05\x01\0\0\xC0\x3F", 8) + std::string("\0\0\0\0\0\0\0\xC0", 8) +
                "\xA0\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9" + std::string("\0\0\0\0\0\0\xF0\x3F", 8) +
                "\xFE\x34\x12\xFE\xFF\xFF\xFF\x08\x07\x06\x05\x04\x03\x02\x01" + std::string("\x01\0\0\x80", 4) +
                "\x80" + "\xFF\xFF\xFF\x7F");
  TDvStreamHelper helper(&stream);
  EXPECT_TRUE(helper.ReadBoolean()) << "any byte but 0 is true";
  EXPECT_EQ(helper.ReadAnsiChar(), '\xE9');
  EXPECT_EQ(helper.ReadChar(), u'\u0105');
  EXPECT_EQ(helper.ReadFloat(), 1.5f);
  EXPECT_EQ(helper.ReadDouble(), -2.0);
  EXPECT_EQ(helper.ReadExtended().Bytes[9], 0xA9);
  EXPECT_EQ(helper.ReadDateTime(), 1.0);
  EXPECT_EQ(helper.ReadByte(), 0xFE);
  EXPECT_EQ(helper.ReadWord(), 0x1234);
  EXPECT_EQ(helper.ReadInteger(), -2);
  EXPECT_EQ(helper.ReadInt64(), 0x0102030405060708);
  EXPECT_EQ(helper.ReadCardinal(), 0x80000001u);
  EXPECT_EQ(helper.ReadShortInt(), -128);
  EXPECT_EQ(helper.ReadLongInt(), 0x7FFFFFFF);
  // 58 bytes in all; a reader that took too many or too few would have upset the values after it
  // or this last check.
  EXPECT_EQ(stream.Position(), stream.Size());
}

TEST(DvStreamHelper, OneByteShortRaises) {
  const struct {
    const char* name;
    std::function<void(TDvStreamHelper&)> read;
    // Bytes that a complete read takes; the test supplies one fewer.
    int width;
  } cases[] = {
      {"Boolean", [](auto& h) { h.ReadBoolean(); }, 1}, {"Char", [](auto& h) { h.ReadChar(); }, 2},
      {"Float", [](auto& h) { h.ReadFloat(); }, 4},     {"Double", [](auto& h) { h.ReadDouble(); }, 8},
      {"Extended", [](auto& h) { h.ReadExtended(); }, 10}, {"Word", [](auto& h) { h.ReadWord(); }, 2},
      {"Integer", [](auto& h) { h.ReadInteger(); }, 4}, {"Int64", [](auto& h) { h.ReadInt64(); }, 8},
      {"Cardinal", [](auto& h) { h.ReadCardinal(); }, 4},
      {"String bytes", [](auto& h) { h.ReadString(1252); }, 4 + 3},
      {"AnsiString bytes", [](auto& h) { h.ReadAnsiString(0); }, 4 + 3},
      {"Integer nullable", [](auto& h) { int32_t v; h.ReadIntegerNullable(v); }, 5},
  };
  for (const auto& c : cases) {
    // Width 7 marks the string forms, with a length of 3 and three letters. The other cases are
    // filled with 01, which the nullable integer takes as its "present" flag, so it goes on to the
    // number and runs short there.
    std::string bytes = c.width == 7 ? std::string("\x03\0\0\0xyz", 7) : std::string(static_cast<size_t>(c.width), '\x01');
    bytes.pop_back();
    TBytes stream(bytes);
    TDvStreamHelper helper(&stream);
    SCOPED_TRACE(c.name);
    ExpectReadError([&] { c.read(helper); });
    EXPECT_EQ(stream.Position(), stream.Size()) << "the stream stands after what it delivered";
  }
}

TEST(DvStreamHelper, LengthsOfTheStringForm) {
  const TCodePageScope ansi(1252);
  // Lengths from -1 to -100 (FF, FE, CE and 9C in the lowest byte) all read as empty. Below that
  // the text is UTF-8, so -102 announces 2 bytes. A positive length counts bytes in the given code
  // page: C3 A9 then becomes two characters of 1252. With "a", zero, "b", ReadString stops its
  // text at the zero but consumes all 7 bytes, while ReadAnsiString keeps all three.
  const struct {
    std::string bytes;
    String text;       // ReadString(1252)
    AnsiString ansi;   // ReadAnsiString(0)
    int64_t consumed;  // by ReadString; ReadAnsiString consumes 4 unless the length is positive
  } cases[] = {
      {"\xFF\xFF\xFF\xFF", u"", "", 4},
      {"\x9C\xFF\xFF\xFF", u"", "", 4},
      {"\xCE\xFF\xFF\xFF", u"", "", 4},
      {"\xFE\xFF\xFF\xFF", u"", "", 4},
      {std::string(4, '\0'), u"", "", 4},
      {"\x9A\xFF\xFF\xFF\xC3\xA9", u"\u00E9", "", 6},
      {std::string("\x02\0\0\0\xC3\xA9", 6), u"\u00C3\u00A9", "\xC3\xA9", 6},
      {std::string("\x03\0\0\0a\0b", 7), u"a", AnsiString("a\0b", 3), 7},
  };
  for (const auto& c : cases) {
    TBytes wide(c.bytes), narrow(c.bytes);
    EXPECT_EQ(TDvStreamHelper(&wide).ReadString(1252), c.text);
    EXPECT_EQ(wide.Position(), c.consumed);
    EXPECT_EQ(TDvStreamHelper(&narrow).ReadAnsiString(0), c.ansi);
    // Byte 3 holds the sign of the length. For a negative one ReadAnsiString takes the 4 length
    // bytes and leaves the text unread, so at -102 it stops at 4 where ReadString stops at 6.
    EXPECT_EQ(narrow.Position(), c.bytes[3] & 0x80 ? 4 : c.consumed);
  }
}

TEST(DvStreamHelper, ACorruptLengthReadsWhatIsThereInPieces) {
  for (const std::string length : {"\x00\x00\x00\x80", "\xFF\xFF\xFF\x7F"}) {
    TBytes stream(length + std::string(100000, 'x'));
    TDvStreamHelper helper(&stream);
    ExpectReadError([&] { helper.ReadString(1252); });
    // What the stream could deliver has been consumed before the exception.
    EXPECT_EQ(stream.Position(), stream.Size());
  }
  // Claims 2147483647 bytes and delivers 3, so the position ends at 4 + 3 = 7.
  TBytes ansi(std::string("\xFF\xFF\xFF\x7F", 4) + "xyz");
  ExpectReadError([&] { TDvStreamHelper(&ansi).ReadAnsiString(0); });
  EXPECT_EQ(ansi.Position(), 7);
}

// A stream that notes at each read how much more heap the process holds than when it began.
class TMeasuredBytes : public TBytes {
 public:
  using TBytes::TBytes;
  int32_t Read(void* aBuffer, int32_t aCount) override {
    // Measured before the bytes are fetched, so a buffer already allocated for this read is
    // included.
    fMost = std::max(fMost, InUse() - fStart);
    return TBytes::Read(aBuffer, aCount);
  }
  int64_t Most() const { return fMost; }

 private:
  static int64_t InUse() {
    const struct mallinfo2 info = mallinfo2();
    // Large blocks are mapped separately by the allocator and appear only in hblkhd, so the heap
    // count alone would miss a huge buffer.
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
  }
  // Set after the base class has stored its bytes, so the stream's own content belongs to the
  // starting level and is not counted as growth.
  const int64_t fStart = InUse();
  int64_t fMost = 0;
};

TEST(DvStreamHelper, ALyingLengthReservesNoMemoryBeyondWhatIsDelivered) {
  const struct {
    std::string length;
    size_t delivered;
    // The limit follows the delivered bytes and not the claimed length: 1024 for 10 bytes, and
    // 601024 for 300000, which leaves room for a buffer twice the size of the data. Reserving the
    // claimed two gigabytes up front would break either limit.
    int64_t most;
  } cases[] = {{"\xFF\xFF\xFF\x7F", 10, 1024},
               {std::string("\x00\x00\x00\x80", 4), 10, 1024},
               {"\xFF\xFF\xFF\x7F", 300000, 1024 + 2 * 300000}};
  for (const auto& c : cases) {
    const std::string bytes = c.length + std::string(c.delivered, 'x');
    TMeasuredBytes stream(bytes);
    ExpectReadError([&] { TDvStreamHelper(&stream).ReadString(1252); });
    EXPECT_LE(stream.Most(), c.most) << c.delivered;
  }
}

TEST(DvStreamHelper, NullableForms) {
  // One byte holds both answers: with the top bit set (80, FF) the value is absent, 0 is false,
  // and 01 to 7F is true.
  const struct {
    std::string bytes;
    bool present, value;
  } booleans[] = {{"\x80", false, true}, {"\xFF", false, true}, {std::string(1, '\0'), true, false},
                  {"\x01", true, true},  {"\x7F", true, true}};
  for (const auto& c : booleans) {
    TBytes stream(c.bytes);
    // Starts as true, so an absent value shows as unchanged and a stored false as a real change.
    bool value = true;
    EXPECT_EQ(TDvStreamHelper(&stream).ReadBooleanNullable(value), c.present) << int(c.bytes[0]);
    EXPECT_EQ(value, c.value) << int(c.bytes[0]);
  }
  // The nullable integer has a flag byte in front. At 0 the read ends after that one byte, leaving
  // the 2A behind and the variable at 7; at 1 the number 42 follows.
  TBytes absent(std::string("\0\x2A\0\0\0", 5)), present(std::string("\x01\x2A\0\0\0", 5));
  int32_t number = 7;
  EXPECT_FALSE(TDvStreamHelper(&absent).ReadIntegerNullable(number));
  EXPECT_EQ(number, 7);
  EXPECT_EQ(absent.Position(), 1);
  EXPECT_TRUE(TDvStreamHelper(&present).ReadIntegerNullable(number));
  EXPECT_EQ(number, 42);

  // Four values in a row: absent, "ab" as UTF-8, absent, "z" with a plain count. A length of -1
  // means absent here, whereas ReadString returns an empty string for it.
  TBytes strings("\xFF\xFF\xFF\xFF\x9A\xFF\xFF\xFF" "ab\xFF\xFF\xFF\xFF" + std::string("\x01\0\0\0z", 5));
  TDvStreamHelper helper(&strings);
  String text = u"kept";
  AnsiString ansi = "kept";
  EXPECT_FALSE(helper.ReadStringNullable(text, 0));
  EXPECT_EQ(text, u"kept");
  EXPECT_TRUE(helper.ReadStringNullable(text, 0));
  EXPECT_EQ(text, u"ab");
  EXPECT_FALSE(helper.ReadAnsiStringNullable(ansi, 0));
  EXPECT_EQ(ansi, "kept");
  EXPECT_TRUE(helper.ReadAnsiStringNullable(ansi, 0));
  EXPECT_EQ(ansi, "z");
}

TEST(DvStreamHelper, AnsiStringsAreRecodedIntoTheApplicationsCodePage) {
  const TCodePageScope ansi(1252);
  TBytes stream(std::string("\x01\0\0\0\xB9", 5));
  // B9 is U+0105 in code page 1250, a letter that 1252 lacks, hence the question mark. This has to
  // run before the application exists.
  EXPECT_EQ(TDvStreamHelper(&stream).ReadAnsiString(1250), "?") << "without an application: the system's code page";
  uDvApplication::Initialization();
  DvApplication->CodePage()->SetCodePage(1250);
  stream.SetPosition(0);
  // Source and target are both 1250 now, so the byte comes through unchanged.
  EXPECT_EQ(TDvStreamHelper(&stream).ReadAnsiString(1250), "\xB9");
  // Writing starts from the application's 1250 as well: B9 turns into C4 85, the UTF-8 form of
  // U+0105.
  EXPECT_EQ(Written([](auto& h) { h.WriteAnsiString("\xB9", 65001); }), std::string("\x02\0\0\0\xC4\x85", 6));
  uDvApplication::Finalization();
}

TEST(DvStreamHelper, AnApplicationsCodePageThatIsNotValidRaisesWhereItWouldRecode) {
  uDvApplication::Initialization();
  DvApplication->CodePage()->SetCodePage(12345);
  // Also requires the position to stay at 0: the code page must be rejected before the length is
  // touched, or a failed call would leave the stream in the middle of a value.
  const auto expectInvalid = [](TBytes& aStream, const std::function<void(TDvStreamHelper&)>& aUse) {
    TDvStreamHelper helper(&aStream);
    try {
      aUse(helper);
      ADD_FAILURE() << "no exception";
    } catch (const EDvStreamHelper& e) {
      EXPECT_EQ(e.Message(), u"Invalid code page 12345!");
    }
    EXPECT_EQ(aStream.Position(), 0) << "nothing read or written";
  };
  TBytes written;
  expectInvalid(written, [](auto& h) { h.WriteAnsiString("ab", 1250); });
  EXPECT_EQ(written.Size(), 0);
  TBytes stored(std::string("\x02\0\0\0ab", 6));
  expectInvalid(stored, [](auto& h) { h.ReadAnsiString(1250); });
  AnsiString value = "kept";
  // The same stream serves again without a rewind, because the failed read before it consumed
  // nothing.
  expectInvalid(stored, [&](auto& h) { h.ReadAnsiStringNullable(value, 1250); });
  EXPECT_EQ(value, "kept");

  // Code page 0 asks for no recoding, so the application's invalid page does not matter.
  EXPECT_EQ(TDvStreamHelper(&stored).ReadAnsiString(0), "ab") << "nothing to recode";
  EXPECT_EQ(Written([](auto& h) { h.WriteAnsiString("ab", 0); }), std::string("\x02\0\0\0ab", 6));
  // The conversion does not raise but returns an empty string; taken as data, that would silently
  // lose the text.
  EXPECT_EQ(TDvCodePage::ToAnsiString(AnsiString("ab"), 1250, 12345), "") << "the conversion itself answers empty";
  uDvApplication::Finalization();
}

TEST(DvStreamHelper, ShortWritesAndBadCodePagesRaise) {
  // The room is one byte short of a full Integer, Byte, "abc" (4 + 3) or "ab" (4 + 2), while
  // "String length" already breaks off inside the length. The last case has space to spare, so the
  // code page alone can make it fail.
  const struct {
    const char* name;
    int32_t room;
    std::function<void(TDvStreamHelper&)> write;
    String message;
  } cases[] = {
      {"Integer", 3, [](auto& h) { h.WriteInteger(1); }, u"Error writing file!"},
      {"Byte", 0, [](auto& h) { h.WriteByte(1); }, u"Error writing file!"},
      {"String length", 2, [](auto& h) { h.WriteString(u"abc", 0); }, u"Error writing file!"},
      {"String bytes", 6, [](auto& h) { h.WriteString(u"abc", 0); }, u"Error writing file!"},
      {"AnsiString bytes", 5, [](auto& h) { h.WriteAnsiString("ab", 0); }, u"Error writing file!"},
      {"AnsiString code page", 100, [](auto& h) { h.WriteAnsiString("ab", 12345); }, u"Invalid code page 12345!"},
  };
  for (const auto& c : cases) {
    TShortStream stream(c.room);
    TDvStreamHelper helper(&stream);
    try {
      c.write(helper);
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const EDvStreamHelper& e) {
      EXPECT_EQ(e.Message(), c.message) << c.name;
    }
  }
}

TEST(DvStreamHelper, LengthFieldsThatDoNotFitRaise) {
  EXPECT_EQ(TDvStreamHelper::LengthField(0, true), -100);
  // -100 - 2147483548 is exactly INT32_MIN; one byte more no longer fits in the field.
  EXPECT_EQ(TDvStreamHelper::LengthField(2147483548u, true), INT32_MIN);
  EXPECT_THROW(TDvStreamHelper::LengthField(2147483549u, true), EDvStreamHelper);
  // Unchecked 64-bit arithmetic would wrap round to -99 here, which looks like a valid length.
  EXPECT_THROW(TDvStreamHelper::LengthField(UINT64_MAX, true), EDvStreamHelper);
  // Without the UTF-8 form the field is the count itself, so the limit is INT32_MAX.
  EXPECT_EQ(TDvStreamHelper::LengthField(2147483647u, false), INT32_MAX);
  EXPECT_THROW(TDvStreamHelper::LengthField(2147483648u, false), EDvStreamHelper);
}

TEST(DvStreamHelper, RoundTrip) {
  TBytes stream;
  TDvStreamHelper helper(&stream);
  // Takes 15 bytes of UTF-8, four of them for the last character, which is a surrogate pair in the
  // String.
  helper.WriteString(u"za\u017C\u00F3\u0142\u0107 \U0001F600", 0);
  helper.WriteDouble(std::nan(""));
  helper.WriteInt64(INT64_MIN);
  helper.WriteAnsiString("plain", 0);
  stream.SetPosition(0);
  // The 1252 passed here has no effect, as the negative length marks the bytes as UTF-8.
  EXPECT_EQ(helper.ReadString(1252), u"za\u017C\u00F3\u0142\u0107 \U0001F600");
  // NaN is not equal to itself, so a plain comparison would fail even after a perfect round trip.
  EXPECT_TRUE(std::isnan(helper.ReadDouble()));
  EXPECT_EQ(helper.ReadInt64(), INT64_MIN);
  EXPECT_EQ(helper.ReadAnsiString(0), "plain");
}

}  // namespace
