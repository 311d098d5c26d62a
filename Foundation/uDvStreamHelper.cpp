#include "Foundation/uDvStreamHelper.h"

#include <algorithm>
#include <type_traits>

#include "Foundation/uDvApplication.h"
#include "Foundation/uDvCodePage.h"
#include "platform/rtl/Format.h"
#include "platform/winapi/core/CodePages.h"

namespace {

constexpr int64_t kUtf8Base = -100;
constexpr int32_t kReadPiece = 16384;

// The application's code page; the system's ANSI code page while there is no application object.
uint32_t ApplicationCodePage() { return DvApplication ? DvApplication->CodePage()->CodePage() : 0; }

// Raises for a code page that no conversion can use; 0 is the system's ANSI code page.
void RequireValid(uint32_t aCodePage) {
  if (aCodePage != CP_ACP && !IsValidCodePage(aCodePage))
    throw EDvStreamHelper(Format(u"Invalid code page %d!", {aCodePage}));
}

}  // namespace

void TDvStreamHelper::ReadExactly(void* aBuffer, int32_t aCount) {
  if (theStream->Read(aBuffer, aCount) != aCount) throw EDvStreamHelper(String(u"Error reading file!"));
}

void TDvStreamHelper::WriteExactly(const void* aBuffer, int32_t aCount) {
  if (theStream->Write(aBuffer, aCount) != aCount) throw EDvStreamHelper(String(u"Error writing file!"));
}

template <class T>
T TDvStreamHelper::ReadValue() {
  static_assert(std::is_trivially_copyable_v<T>);
  T value{};
  ReadExactly(&value, sizeof value);
  return value;
}

template <class T>
void TDvStreamHelper::WriteValue(const T& aValue) {
  static_assert(std::is_trivially_copyable_v<T>);
  WriteExactly(&aValue, sizeof aValue);
}

bool TDvStreamHelper::ReadBoolean() { return ReadValue<uint8_t>() != 0; }
char TDvStreamHelper::ReadAnsiChar() { return ReadValue<char>(); }
char16_t TDvStreamHelper::ReadChar() { return ReadValue<char16_t>(); }
float TDvStreamHelper::ReadFloat() { return ReadValue<float>(); }
double TDvStreamHelper::ReadDouble() { return ReadValue<double>(); }
TDvExtended TDvStreamHelper::ReadExtended() { return ReadValue<TDvExtended>(); }
TDateTime TDvStreamHelper::ReadDateTime() { return ReadValue<TDateTime>(); }
uint8_t TDvStreamHelper::ReadByte() { return ReadValue<uint8_t>(); }
uint16_t TDvStreamHelper::ReadWord() { return ReadValue<uint16_t>(); }
int32_t TDvStreamHelper::ReadInteger() { return ReadValue<int32_t>(); }
int64_t TDvStreamHelper::ReadInt64() { return ReadValue<int64_t>(); }
uint32_t TDvStreamHelper::ReadCardinal() { return ReadValue<uint32_t>(); }
int8_t TDvStreamHelper::ReadShortInt() { return ReadValue<int8_t>(); }
int32_t TDvStreamHelper::ReadLongInt() { return ReadValue<int32_t>(); }

AnsiString TDvStreamHelper::ReadBytes(int64_t aCount) {
  AnsiString bytes;
  char piece[kReadPiece];
  while (static_cast<int64_t>(bytes.size()) < aCount) {
    const auto count = static_cast<int32_t>(std::min<int64_t>(kReadPiece, aCount - static_cast<int64_t>(bytes.size())));
    ReadExactly(piece, count);
    bytes.append(piece, static_cast<size_t>(count));
  }
  return bytes;
}

bool TDvStreamHelper::ReadStringBytes(bool aUtf8Form, AnsiString& aBytes, bool& aIsUtf8) {
  const int64_t length = ReadInteger();
  if (length == -1) return false;
  aIsUtf8 = aUtf8Form && length <= kUtf8Base;
  const int64_t count = aIsUtf8 ? kUtf8Base - length : length;
  aBytes = count > 0 ? ReadBytes(count) : AnsiString();
  return true;
}

String TDvStreamHelper::ReadString(uint32_t aSourceCP) {
  String value;
  ReadStringNullable(value, aSourceCP);
  return value;
}

bool TDvStreamHelper::ReadStringNullable(String& aValue, uint32_t aSourceCP) {
  AnsiString bytes;
  bool isUtf8 = false;
  if (!ReadStringBytes(true, bytes, isUtf8)) return false;
  aValue = TDvCodePage::ToWideString(bytes, isUtf8 ? CP_UTF8 : aSourceCP);
  return true;
}

AnsiString TDvStreamHelper::ReadAnsiString(uint32_t aSourceCP) {
  AnsiString value;
  ReadAnsiStringNullable(value, aSourceCP);
  return value;
}

bool TDvStreamHelper::ReadAnsiStringNullable(AnsiString& aValue, uint32_t aSourceCP) {
  if (aSourceCP != 0) RequireValid(ApplicationCodePage());
  AnsiString bytes;
  bool isUtf8 = false;
  if (!ReadStringBytes(false, bytes, isUtf8)) return false;
  aValue = aSourceCP != 0 ? TDvCodePage::ToAnsiString(bytes, aSourceCP, ApplicationCodePage()) : bytes;
  return true;
}

bool TDvStreamHelper::ReadBooleanNullable(bool& aValue) {
  const int8_t value = ReadShortInt();
  if (value < 0) return false;
  aValue = value > 0;
  return true;
}

bool TDvStreamHelper::ReadIntegerNullable(int32_t& aValue) {
  if (!ReadBoolean()) return false;
  aValue = ReadInteger();
  return true;
}

void TDvStreamHelper::WriteBoolean(bool aValue) { WriteValue<uint8_t>(aValue ? 1 : 0); }
void TDvStreamHelper::WriteAnsiChar(char aValue) { WriteValue(aValue); }
void TDvStreamHelper::WriteChar(char16_t aValue) { WriteValue(aValue); }
void TDvStreamHelper::WriteFloat(float aValue) { WriteValue(aValue); }
void TDvStreamHelper::WriteDouble(double aValue) { WriteValue(aValue); }
void TDvStreamHelper::WriteExtended(const TDvExtended& aValue) { WriteValue(aValue); }
void TDvStreamHelper::WriteDateTime(TDateTime aValue) { WriteValue(aValue); }
void TDvStreamHelper::WriteByte(uint8_t aValue) { WriteValue(aValue); }
void TDvStreamHelper::WriteWord(uint16_t aValue) { WriteValue(aValue); }
void TDvStreamHelper::WriteInteger(int32_t aValue) { WriteValue(aValue); }
void TDvStreamHelper::WriteInt64(int64_t aValue) { WriteValue(aValue); }
void TDvStreamHelper::WriteCardinal(uint32_t aValue) { WriteValue(aValue); }
void TDvStreamHelper::WriteShortInt(int8_t aValue) { WriteValue(aValue); }
void TDvStreamHelper::WriteLongInt(int32_t aValue) { WriteValue(aValue); }

void TDvStreamHelper::WriteBytes(const AnsiString& aBytes) {
  if (!aBytes.empty()) WriteExactly(aBytes.data(), static_cast<int32_t>(aBytes.size()));
}

int32_t TDvStreamHelper::LengthField(uint64_t aCount, bool aUtf8) {
  const uint64_t limit = aUtf8 ? (uint64_t{1} << 31) + kUtf8Base : INT32_MAX;
  if (aCount > limit) throw EDvStreamHelper(String(u"String too long to write!"));
  return static_cast<int32_t>(aUtf8 ? kUtf8Base - static_cast<int64_t>(aCount) : static_cast<int64_t>(aCount));
}

void TDvStreamHelper::WriteString(const String& aValue, uint32_t) {
  const AnsiString bytes = TDvCodePage::ToAnsiString(aValue, CP_UTF8);
  WriteInteger(LengthField(bytes.size(), true));
  WriteBytes(bytes);
}

void TDvStreamHelper::WriteAnsiString(const AnsiString& aValue, uint32_t aTargetCP) {
  if (aTargetCP != 0) {
    RequireValid(aTargetCP);
    RequireValid(ApplicationCodePage());
  }
  const AnsiString bytes = aTargetCP != 0 ? TDvCodePage::ToAnsiString(aValue, ApplicationCodePage(), aTargetCP) : aValue;
  WriteInteger(LengthField(bytes.size(), false));
  WriteBytes(bytes);
}
