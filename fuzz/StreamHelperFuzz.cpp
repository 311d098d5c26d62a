// Fuzzes the typed stream helper's readers under any code page, the application's included (see
// StreamHelperScript.h for the input). Each read must consume what the stream form says and
// answer what the bytes say, or fail with its own error and nothing else; a string length that
// lies reserves no more memory than the stream delivers. Each value read writes back as the
// bytes it came from (a Boolean as 0 or 1) and reads back as the same value.
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Foundation/uDvApplication.h"
#include "Foundation/uDvCodePage.h"
#include "Foundation/uDvStreamHelper.h"
#include "fuzz/StreamHelperScript.h"
#include "platform/rtl/Format.h"
#include "platform/winapi/core/CodePages.h"

namespace {

// A broken rule ends the run, naming its line.
void Check(bool aCondition, int aLine = __builtin_LINE()) {
  if (aCondition) return;
  std::fprintf(stderr, "%s:%d: check failed\n", __FILE__, aLine);
  __builtin_trap();
}

// Besides what a string's bytes take (twice what was delivered, as a string grows), the heap
// that a step may take while it reads.
constexpr int64_t kStepSlack = 4096;

// A memory stream that notes, at each read, how far the heap has grown since the step began
// and how many bytes it has delivered since then.
class TMeasuredStream : public TMemoryStream {
 public:
  void BeginStep() {
    fStart = Allocated();
    fMost = 0;
    fDelivered = 0;
  }
  int32_t Read(void* aBuffer, int32_t aCount) override {
    fMost = std::max(fMost, Allocated() - fStart);
    const int32_t count = TMemoryStream::Read(aBuffer, aCount);
    fDelivered += count;
    return count;
  }
  bool ReservedOnlyWhatWasDelivered() const { return fMost <= 2 * fDelivered + kStepSlack; }

 private:
  static int64_t Allocated() { return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes()); }
  int64_t fStart = 0;
  int64_t fMost = 0;
  int64_t fDelivered = 0;
};

class TScript {
 public:
  TScript(const uint8_t* aData, size_t aSize) : fData(aData), fSize(aSize) {}
  bool AtEnd() const { return fAt >= fSize; }
  uint8_t Byte() { return AtEnd() ? 0 : fData[fAt++]; }
  uint32_t CodePage() {
    const uint8_t choice = Byte();
    if (choice < kScriptCodePages.size()) return kScriptCodePages[choice];
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= uint32_t{Byte()} << (8 * i);
    return value;
  }
  std::string Rest() const {
    return AtEnd() ? std::string() : std::string(reinterpret_cast<const char*>(fData + fAt), fSize - fAt);
  }

 private:
  const uint8_t* fData;
  size_t fSize;
  size_t fAt = 0;
};

struct TStep {
  TScriptRead Read;
  uint32_t CodePage;
};

// The steps run on the stream, with the form decoded apart from the helper to say what each
// step must do.
class TRun {
 public:
  // Whether the application's code page is valid is asked here, so that the system's converters
  // for it are made before the steps measure the heap.
  TRun(std::string aBytes, uint32_t aApplicationCodePage)
      : fBytes(std::move(aBytes)),
        fAppCodePage(aApplicationCodePage),
        fAppCodePageValid(aApplicationCodePage == CP_ACP || IsValidCodePage(aApplicationCodePage)) {
    if (!fBytes.empty()) fStream.WriteBuffer(fBytes.data(), static_cast<int32_t>(fBytes.size()));
    fStream.SetPosition(0);
  }

  // False once a read has failed for want of bytes.
  bool Step(const TStep& aStep) {
    fStream.BeginStep();
    const bool goOn = Run(aStep);
    Check(fStream.ReservedOnlyWhatWasDelivered());
    return goOn;
  }

 private:
  bool Run(const TStep& aStep) {
    using H = TDvStreamHelper;
    switch (aStep.Read) {
      case TScriptRead::Boolean: return FixedBoolean();
      case TScriptRead::AnsiChar: return Fixed<char>(&H::ReadAnsiChar, &H::WriteAnsiChar);
      case TScriptRead::Char: return Fixed<char16_t>(&H::ReadChar, &H::WriteChar);
      case TScriptRead::Float: return Fixed<float>(&H::ReadFloat, &H::WriteFloat);
      case TScriptRead::Double: return Fixed<double>(&H::ReadDouble, &H::WriteDouble);
      case TScriptRead::Extended: return Fixed<TDvExtended>(&H::ReadExtended, &H::WriteExtended);
      case TScriptRead::DateTime: return Fixed<TDateTime>(&H::ReadDateTime, &H::WriteDateTime);
      case TScriptRead::Byte: return Fixed<uint8_t>(&H::ReadByte, &H::WriteByte);
      case TScriptRead::Word: return Fixed<uint16_t>(&H::ReadWord, &H::WriteWord);
      case TScriptRead::Integer: return Fixed<int32_t>(&H::ReadInteger, &H::WriteInteger);
      case TScriptRead::Int64: return Fixed<int64_t>(&H::ReadInt64, &H::WriteInt64);
      case TScriptRead::Cardinal: return Fixed<uint32_t>(&H::ReadCardinal, &H::WriteCardinal);
      case TScriptRead::ShortInt: return Fixed<int8_t>(&H::ReadShortInt, &H::WriteShortInt);
      case TScriptRead::LongInt: return Fixed<int32_t>(&H::ReadLongInt, &H::WriteLongInt);
      case TScriptRead::BooleanNullable: return NullableBoolean();
      case TScriptRead::IntegerNullable: return NullableInteger();
      case TScriptRead::String: return Text(false, aStep.CodePage);
      case TScriptRead::StringNullable: return Text(true, aStep.CodePage);
      case TScriptRead::AnsiString: return Ansi(false, aStep.CodePage);
      case TScriptRead::AnsiStringNullable: return Ansi(true, aStep.CodePage);
    }
    return false;
  }

  size_t Left() const { return fBytes.size() - fAt; }
  size_t Position() { return static_cast<size_t>(fStream.Position()); }

  // Runs aRead, which must fail for want of bytes exactly when aNeeded bytes are not left; then
  // the stream stands at its end.
  bool Reads(size_t aNeeded, const std::function<void()>& aRead) {
    bool failed = false;
    try {
      aRead();
    } catch (const EDvStreamHelper& e) {
      Check(e.Message() == u"Error reading file!");
      failed = true;
    }
    Check(failed == (aNeeded > Left()));
    if (failed) Check(Position() == fBytes.size());
    return !failed;
  }

  std::string Next(size_t aCount) const { return fBytes.substr(fAt, aCount); }
  int64_t NextInteger() const {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(fBytes[fAt + static_cast<size_t>(i)]);
    return static_cast<int32_t>(value);
  }
  void Consume(size_t aCount) {
    fAt += aCount;
    Check(Position() == fAt);
  }

  template <class T>
  static std::string BytesOf(const T& aValue) {
    std::string bytes(sizeof aValue, '\0');
    std::memcpy(bytes.data(), &aValue, sizeof aValue);
    return bytes;
  }

  // aValue written by aWrite into a stream of its own gives aBytes, and aRead reads it back.
  template <class T, class Write, class Read>
  static void WritesBack(const T& aValue, const std::string& aBytes, Write aWrite, Read aRead) {
    TMemoryStream scratch;
    TDvStreamHelper helper(&scratch);
    (helper.*aWrite)(aValue);
    Check(Contents(scratch) == aBytes);
    scratch.SetPosition(0);
    Check(BytesOf((helper.*aRead)()) == BytesOf(aValue));
  }

  template <class T, class Write>
  bool Fixed(T (TDvStreamHelper::*aRead)(), Write aWrite) {
    T value{};
    if (!Reads(sizeof value, [&] { value = (fHelper.*aRead)(); })) return false;
    const std::string bytes = Next(sizeof value);
    Check(BytesOf(value) == bytes);
    WritesBack(value, bytes, aWrite, aRead);
    Consume(sizeof value);
    return true;
  }

  bool FixedBoolean() {
    bool value = false;
    if (!Reads(1, [&] { value = fHelper.ReadBoolean(); })) return false;
    Check(value == (fBytes[fAt] != 0));
    WritesBack(value, std::string(1, value ? '\1' : '\0'), &TDvStreamHelper::WriteBoolean, &TDvStreamHelper::ReadBoolean);
    Consume(1);
    return true;
  }

  bool NullableBoolean() {
    bool value = true, present = false;
    if (!Reads(1, [&] { present = fHelper.ReadBooleanNullable(value); })) return false;
    const auto stored = static_cast<int8_t>(fBytes[fAt]);
    Check(present == (stored >= 0) && value == (stored < 0 || stored > 0));
    Consume(1);
    return true;
  }

  bool NullableInteger() {
    int32_t value = 7;
    bool present = false;
    const bool flagged = Left() > 0 && fBytes[fAt] != 0;
    if (!Reads(flagged ? 5 : 1, [&] { present = fHelper.ReadIntegerNullable(value); })) return false;
    Check(present == flagged);
    ++fAt;
    Check(value == (flagged ? NextInteger() : 7));
    Consume(flagged ? 4 : 0);
    return true;
  }

  // A string field at the stream's position, which holds its four length bytes. aUtf8Form: the
  // reader knows the UTF-8 form.
  struct TField {
    bool Null;
    bool Utf8;
    size_t Size;  // the length field and the bytes
  };
  TField FieldAt(bool aUtf8Form) const {
    const int64_t length = NextInteger();
    const bool utf8 = aUtf8Form && length <= -100;
    const int64_t count = length == -1 ? 0 : utf8 ? -100 - length : length;
    return {length == -1, utf8, 4 + static_cast<size_t>(std::max<int64_t>(count, 0))};
  }
  size_t Needed(bool aUtf8Form) const { return Left() < 4 ? 4 : FieldAt(aUtf8Form).Size; }
  std::string FieldBytes(const TField& aField) const { return Next(aField.Size).substr(4); }

  static std::string Contents(TMemoryStream& aStream) {
    return std::string(reinterpret_cast<const char*>(aStream.Memory()), static_cast<size_t>(aStream.Size()));
  }

  bool Text(bool aNullable, uint32_t aSourceCP) {
    String value = u"kept";
    bool present = true;
    const auto read = [&] {
      if (aNullable)
        present = fHelper.ReadStringNullable(value, aSourceCP);
      else
        value = fHelper.ReadString(aSourceCP);
    };
    if (!Reads(Needed(true), read)) return false;
    const TField field = FieldAt(true);
    Check(present == !(aNullable && field.Null));
    Check(value == (present ? TDvCodePage::ToWideString(FieldBytes(field), field.Utf8 ? CP_UTF8 : aSourceCP) : u"kept"));
    Consume(field.Size);
    if (!present) return true;
    // Written back as UTF-8, and read back the same under any code page.
    const AnsiString utf8 = TDvCodePage::ToAnsiString(value, CP_UTF8);
    TMemoryStream scratch;
    TDvStreamHelper helper(&scratch);
    helper.WriteString(value, aSourceCP);
    Check(Contents(scratch) == BytesOf(static_cast<int32_t>(-100 - static_cast<int64_t>(utf8.size()))) + utf8);
    scratch.SetPosition(0);
    Check(helper.ReadString(aSourceCP) == value);
    return true;
  }

  bool Ansi(bool aNullable, uint32_t aSourceCP) {
    AnsiString value = "kept";
    bool present = true;
    const auto read = [&] {
      if (aNullable)
        present = fHelper.ReadAnsiStringNullable(value, aSourceCP);
      else
        value = fHelper.ReadAnsiString(aSourceCP);
    };
    if (aSourceCP != 0 && !fAppCodePageValid) {
      // Refused before anything is read.
      bool refused = false;
      try {
        read();
      } catch (const EDvStreamHelper& e) {
        refused = e.Message() == Format(u"Invalid code page %d!", {fAppCodePage});
      }
      Check(refused && Position() == fAt && value == "kept");
      return true;
    }
    if (!Reads(Needed(false), read)) return false;
    const TField field = FieldAt(false);
    Check(present == !(aNullable && field.Null));
    const AnsiString bytes = FieldBytes(field);
    const AnsiString expected = aSourceCP == 0 ? bytes : TDvCodePage::ToAnsiString(bytes, aSourceCP, fAppCodePage);
    Check(value == (present ? expected : AnsiString("kept")));
    Consume(field.Size);
    if (!present) return true;
    // Written back as it is, and read back the same.
    TMemoryStream scratch;
    TDvStreamHelper helper(&scratch);
    helper.WriteAnsiString(value, 0);
    Check(Contents(scratch) == BytesOf(static_cast<int32_t>(value.size())) + value);
    scratch.SetPosition(0);
    Check(helper.ReadAnsiString(0) == value);
    return true;
  }

  std::string fBytes;
  uint32_t fAppCodePage;
  bool fAppCodePageValid;
  size_t fAt = 0;
  TMeasuredStream fStream;
  TDvStreamHelper fHelper{&fStream};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  static const bool started = (uDvApplication::Initialization(), true);
  (void)started;
  TScript script(aData, aSize);
  const uint32_t appCodePage = script.CodePage();
  DvApplication->CodePage()->SetCodePage(appCodePage);
  Check(DvApplication->CodePage()->CodePage() == appCodePage);
  std::vector<TStep> steps(script.Byte() % (kMaxSteps + 1));
  for (TStep& step : steps) {
    step.Read = static_cast<TScriptRead>(script.Byte() % kScriptReads);
    step.CodePage = script.CodePage();
  }
  TRun run(script.Rest(), appCodePage);
  for (const TStep& step : steps)
    if (!run.Step(step)) break;
  return 0;
}
