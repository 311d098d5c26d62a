#pragma once
// Typed little-endian reads and writes at a stream's position: fixed-size values, strings
// with a 32-bit length field that also marks null and UTF-8 strings, and nullable values.
#include <array>
#include <cstdint>

#include "platform/rtl/Exception.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/Streams.h"

// A read that gets fewer bytes than it asks for: "Error reading file!"; a write that the
// stream does not take whole: "Error writing file!".
class EDvStreamHelper : public Exception {
 public:
  using Exception::Exception;
};

// The ten bytes of an x87 80-bit extended float, kept bit for bit.
struct TDvExtended {
  std::array<uint8_t, 10> Bytes{};
  bool operator==(const TDvExtended&) const = default;
};

// Days since 30 December 1899; the time of day is the fraction.
using TDateTime = double;

class TDvStreamHelper : public TObject {
 public:
  // The stream stays the caller's.
  explicit TDvStreamHelper(TStream* aStream) : theStream(aStream) {}

  bool ReadBoolean();
  char ReadAnsiChar();
  char16_t ReadChar();
  float ReadFloat();
  double ReadDouble();
  TDvExtended ReadExtended();
  TDateTime ReadDateTime();
  uint8_t ReadByte();
  uint16_t ReadWord();
  int32_t ReadInteger();
  int64_t ReadInt64();
  uint32_t ReadCardinal();
  int8_t ReadShortInt();
  int32_t ReadLongInt();
  // 8-bit text in aSourceCP, or UTF-8 in the length field's UTF-8 form.
  String ReadString(uint32_t aSourceCP);
  // Recoded from aSourceCP into the application's code page; aSourceCP 0 keeps the bytes.
  // EDvStreamHelper "Invalid code page %d!", before anything is read, when a recoding meets an
  // application's code page that is not valid.
  AnsiString ReadAnsiString(uint32_t aSourceCP);
  // Each answers whether a value was present; aValue stays as it was when not.
  bool ReadBooleanNullable(bool& aValue);
  bool ReadIntegerNullable(int32_t& aValue);
  bool ReadStringNullable(String& aValue, uint32_t aSourceCP);
  bool ReadAnsiStringNullable(AnsiString& aValue, uint32_t aSourceCP);

  void WriteBoolean(bool aValue);
  void WriteAnsiChar(char aValue);
  void WriteChar(char16_t aValue);
  void WriteFloat(float aValue);
  void WriteDouble(double aValue);
  void WriteExtended(const TDvExtended& aValue);
  void WriteDateTime(TDateTime aValue);
  void WriteByte(uint8_t aValue);
  void WriteWord(uint16_t aValue);
  void WriteInteger(int32_t aValue);
  void WriteInt64(int64_t aValue);
  void WriteCardinal(uint32_t aValue);
  void WriteShortInt(int8_t aValue);
  void WriteLongInt(int32_t aValue);
  // Always UTF-8; aTargetCP is not used. EDvStreamHelper for a text too long for the field.
  void WriteString(const String& aValue, uint32_t aTargetCP);
  // Recoded from the application's code page into aTargetCP (0: as it is); EDvStreamHelper for
  // a string too long for the field, and before anything is written for a recoding whose
  // target or application's code page is not valid.
  void WriteAnsiString(const AnsiString& aValue, uint32_t aTargetCP);

  // The length field of a string of aCount bytes in the 8-bit or the UTF-8 form;
  // EDvStreamHelper "String too long to write!" when it does not fit in 32 bits.
  static int32_t LengthField(uint64_t aCount, bool aUtf8);

 private:
  template <class T>
  T ReadValue();
  template <class T>
  void WriteValue(const T& aValue);
  void ReadExactly(void* aBuffer, int32_t aCount);
  void WriteExactly(const void* aBuffer, int32_t aCount);
  // aCount bytes, read in bounded pieces so that a corrupt length reserves no memory beyond
  // what the stream delivers.
  AnsiString ReadBytes(int64_t aCount);
  void WriteBytes(const AnsiString& aBytes);
  // Reads the length field; false for the null string (-1), else the string's bytes and
  // whether they are UTF-8 (only where aUtf8Form allows that form).
  bool ReadStringBytes(bool aUtf8Form, AnsiString& aBytes, bool& aIsUtf8);

  TStream* theStream;
};
