// The language data file ("ZkMLF", versions 256, 512 and 768) and the caption-constants unit.
#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstring>
#include <string>
#include <utility>

#include "Components/uZkWLangData.h"
#include "Foundation/uDvCommon.h"
#include "platform/rtl/AnsiText.h"
#include "platform/rtl/FileKinds.h"
#include "platform/rtl/FilePaths.h"
#include "platform/rtl/StringLists.h"
#include "platform/winapi/core/Errors.h"

// Loads and saves the language data and writes the captions out as a unit of constants.
// TZkWLangReader puts a read-ahead buffer before TFileStream and keeps the logical place in
// fPosition, so that lengths taken from the file can be checked against fSize before memory is
// reserved. ReadFrom builds the languages first, because the words of a caption follow in list
// order and carry no language of their own. ReadLangData swaps in fresh lists and puts the old
// ones back on failure; WriteLangData writes the fields in the order in which ReadFrom takes them.
static_assert(std::endian::native == std::endian::little, "the file is little-endian");
// ReadFloat and WriteFloat copy the first ten bytes of a long double as they lie in memory, which
// is the whole value only in this format.
static_assert(LDBL_MANT_DIG == 64, "long double is the 80-bit extended type");

namespace {

constexpr std::string_view kMagic = "ZkMLF";
constexpr int32_t kCurrentVersion = 768;
// 64 bits of mantissa and 16 of sign and exponent; sizeof(long double) would count padding as
// well.
constexpr int32_t kFloatSize = 10;
constexpr int32_t kReadAheadSize = 64 * 1024;

[[noreturn]] void ReadError() { throw EZkWLangData("Error reading file!"); }

// The text after the last folder delimiter, up to its last dot.
String UnitName(const String& aFileName) {
  String name = ExtractFileName(aFileName);
  // Only the last dot counts: "Consts.v2.pas" gives "Consts.v2". A name without a dot stays whole.
  const size_t dot = name.find_last_of(u'.');
  if (dot != String::npos) name.resize(dot);
  return name;
}

}  // namespace

// --- TZkWLangReader ---

namespace {

// A pipe or a device in the file's place is a file that cannot be read: opening a pipe would
// wait for a writer, and a device may never end.
const String& RegularFile(const String& aFileName) {
  if (IsPipeOrDevice(aFileName)) {
    // TZkWMain::SetLanguageFile reads the last error after a failed load; without a code here it
    // would blame the file's contents.
    SetLastError(ERROR_ACCESS_DENIED);
    ReadError();
  }
  return aFileName;
}

}  // namespace

TZkWLangReader::TZkWLangReader(const String& aFileName, uint16_t aMode) : TFileStream(RegularFile(aFileName), aMode) {
  fSize = Size();
}

// Drains the buffer first and takes the rest straight from the file: with 10 bytes buffered and 30
// wanted, 20 come from the base stream. The result may be short.
int32_t TZkWLangReader::Read(void* aBuffer, int32_t aCount) {
  if (aCount <= 0) return 0;
  const size_t buffered = std::min(static_cast<size_t>(aCount), fBufferEnd - fBufferPos);
  std::memcpy(aBuffer, fBuffer.data() + fBufferPos, buffered);
  fBufferPos += buffered;
  int32_t done = static_cast<int32_t>(buffered);
  if (done < aCount) done += std::max(0, TFileStream::Read(static_cast<char*>(aBuffer) + done, aCount - done));
  fPosition += done;
  return done;
}

int64_t TZkWLangReader::Seek(int64_t aOffset, TSeekOrigin aOrigin) {
  if (aOrigin == soCurrent && aOffset == 0) return fPosition;
  const auto unread = static_cast<int64_t>(fBufferEnd - fBufferPos);
  // The file stands ahead of the logical position by the unread bytes, so a relative move is
  // shortened by them: with 100 unread, 30 forward is 70 back for the file.
  const int64_t position = TFileStream::Seek(aOrigin == soCurrent ? aOffset - unread : aOffset, aOrigin);
  // After a move the buffered bytes belong to the old place and must go; a failed move keeps
  // buffer and position.
  if (position >= 0) {
    fBufferEnd = fBufferPos = 0;
    fPosition = position;
  }
  return position;
}

void TZkWLangReader::NeedBytes(int64_t aCount) {
  // The string readers call this before they allocate, so a damaged length fails here instead of
  // reserving memory for it.
  if (aCount > fSize - fPosition) ReadError();
}

void TZkWLangReader::ReadThroughBuffer(void* aBuffer, int64_t aCount) {
  NeedBytes(aCount);
  auto* out = static_cast<char*>(aBuffer);
  for (size_t left = static_cast<size_t>(aCount); left > 0;) {
    if (fBufferPos == fBufferEnd) {
      fBuffer.resize(kReadAheadSize);
      const int32_t got = TFileStream::Read(fBuffer.data(), kReadAheadSize);
      fBufferEnd = got > 0 ? static_cast<size_t>(got) : 0;
      fBufferPos = 0;
      // A file that shrank after opening passes NeedBytes but delivers nothing here; without the
      // throw the loop would never end.
      if (fBufferEnd == 0) ReadError();
    }
    const size_t n = std::min(left, fBufferEnd - fBufferPos);
    std::memcpy(out, fBuffer.data() + fBufferPos, n);
    fBufferPos += n;
    out += n;
    left -= n;
  }
  fPosition += aCount;
}

TZkWBoolean TZkWLangReader::ReadBoolean() {
  TZkWBoolean value;
  ReadExact(&value, 1);
  return value;
}

char TZkWLangReader::ReadAnsiChar() {
  char value;
  ReadExact(&value, 1);
  return value;
}

long double TZkWLangReader::ReadFloat() {
  // Only ten bytes get filled, so the padding behind them needs a value first.
  long double value = 0;
  ReadExact(&value, kFloatSize);
  return value;
}

int32_t TZkWLangReader::ReadInteger() {
  int32_t value;
  ReadExact(&value, sizeof value);
  return value;
}

AnsiString TZkWLangReader::ReadAnsiString() {
  const int64_t count = ReadInteger();
  if (count <= 0) return AnsiString();
  NeedBytes(count);
  AnsiString value(static_cast<size_t>(count), '\0');
  ReadExact(value.data(), count);
  return value;
}

String TZkWLangReader::ReadWideString() {
  // Held in 64 bits because the byte count is twice this: 1,500,000,000 characters make
  // 3,000,000,000 bytes, too many for an int32_t.
  const int64_t count = ReadInteger();
  if (count <= 0) return String();
  NeedBytes(2 * count);
  String value(static_cast<size_t>(count), u'\0');
  ReadExact(value.data(), 2 * count);
  return value;
}

// --- TZkWLangWriter ---

void TZkWLangWriter::WriteBoolean(TZkWBoolean aValue) { WriteBuffer(&aValue, 1); }

void TZkWLangWriter::WriteAnsiChar(char aValue) { WriteBuffer(&aValue, 1); }

void TZkWLangWriter::WriteFloat(long double aValue) { WriteBuffer(&aValue, kFloatSize); }

void TZkWLangWriter::WriteInteger(int32_t aValue) { WriteBuffer(&aValue, sizeof aValue); }

void TZkWLangWriter::WriteAnsiString(std::string_view aValue) {
  const auto count = static_cast<int32_t>(aValue.size());
  WriteInteger(count);
  if (count != 0) WriteBuffer(aValue.data(), count);
}

// The prefix counts UTF-16 units, not bytes: "Dansk" is written as 5 followed by 10 bytes, an
// empty text as a bare 0.
void TZkWLangWriter::WriteWideString(std::u16string_view aValue) {
  const auto count = static_cast<int32_t>(aValue.size());
  WriteInteger(count);
  if (count != 0) WriteBuffer(aValue.data(), 2 * count);
}

// --- TZkWTranslations ---

int32_t TZkWTranslations::ReadFrom(TZkWLangReader& aReader) {
  if (aReader.ReadAnsiString() != kMagic) throw EZkWLangData("");
  const int32_t version = aReader.ReadInteger();
  // The version decides the layout: 256 holds names and words as ANSI text, 512 and 768 as UTF-16,
  // and only 768 has a tag for each language.
  if (version != 256 && version != 512 && version != 768) throw EZkWLangData("");
  auto readText = [&] { return version == 256 ? AnsiToString(aReader.ReadAnsiString()) : aReader.ReadWideString(); };

  // Each record's flag is set when the language joins the list, so that the last record with
  // its flag set keeps its flag as read and the others lose theirs: only the last one clears.
  const int32_t languageCount = aReader.ReadInteger();
  TZkWLanguage* flagged = nullptr;
  TZkWBoolean flag = 0;
  for (int32_t i = 0; i < languageCount; ++i) {
    String name = readText();
    AnsiString symbol = aReader.ReadAnsiString();
    AnsiString tag = version == 768 ? aReader.ReadAnsiString() : AnsiString();
    const auto id = static_cast<uint32_t>(aReader.ReadInteger());
    const TZkWBoolean isDefault = aReader.ReadBoolean();
    // Older files have no tag, so the built-in table supplies it: 0x0407 gives "de_DE", an
    // unlisted id leaves it empty.
    if (version != 768)
      if (const TZkWLanguageInfo* info = FindLanguageInfo(id)) tag = info->Tag;
    auto language =
        std::make_unique<TZkWLanguage>(theLanguages.get(), std::move(name), std::move(symbol), std::move(tag), id, 0);
    theLanguages->AddLanguage(language.get());
    if (isDefault) {
      flagged = language.get();
      flag = isDefault;
    }
    language.release();
  }
  // With the flags 1, 0, 1 in the file only the third language is set as default.
  if (flagged) flagged->SetDefault(flag);

  // A caption record holds its identifier, name and a count for each word at least.
  const int32_t captionCount = aReader.ReadInteger();
  const int64_t recordSize = 8 + 4 * static_cast<int64_t>(theLanguages->Count());
  // The count comes from the file, so the remaining bytes cap the reservation: with 3 languages a
  // record takes at least 20 bytes, and 1000 bytes left reserve no more than 50 captions.
  theCaptions->SetCapacity(static_cast<int>(std::clamp<int64_t>(captionCount, 0, aReader.Left() / recordSize)));
  for (int32_t i = 0; i < captionCount; ++i) {
    // Read into a local first, since the order in which call arguments are evaluated is not fixed
    // and the name follows the identifier in the file.
    const auto id = static_cast<uint32_t>(aReader.ReadInteger());
    auto caption = std::make_unique<TZkWCaption>(theCaptions.get(), true, id, aReader.ReadAnsiString());
    // The languages are distinct, so each word is a new one.
    for (int l = 0; l < theLanguages->Count(); ++l) {
      String word = readText();
      // An empty word is skipped only after it was read, as its place in the file is what ties the
      // next word to its language.
      if (word.empty()) continue;
      auto item = std::make_unique<TZkWWord>(theLanguages->GetItem(l), std::move(word));
      caption->Add(item.get());
      item.release();
    }
    theCaptions->Add(caption.get());
    caption.release();
  }
  // The keys go in once all captions are in; a taken identifier or name fails the read.
  theCaptions->RebuildMaps();
  return version;
}

// Each language takes its words out of the captions that it remembers: emptying those first
// leaves it none to search.
void TZkWTranslations::FreeLists(std::unique_ptr<TZkWLanguages>& aLanguages, std::unique_ptr<TZkWCaptions>& aCaptions) {
  // The captions are null here when building their new list threw.
  if (aCaptions) aCaptions->Clear(true);
  FreeObjectAndNil(aLanguages);
  FreeObjectAndNil(aCaptions);
}

// Replaces both lists or neither. After a success the former languages are destroyed, so a caller
// that kept a TZkWLanguage pointer must look it up again, as SetLanguageFile does by identifier.
bool TZkWTranslations::ReadLangData(const String& aFileName) {
  std::unique_ptr<TZkWCaptions> oldCaptions = std::move(theCaptions);
  std::unique_ptr<TZkWLanguages> oldLanguages = std::move(theLanguages);
  try {
    theCaptions = std::make_unique<TZkWCaptions>(this, true);
    theLanguages = std::make_unique<TZkWLanguages>(this, true);
    TZkWLangReader reader(aFileName, fmOpenRead | fmShareDenyWrite);
    theVersion = ReadFrom(reader);
  } catch (...) {
    FreeLists(theLanguages, theCaptions);
    theCaptions = std::move(oldCaptions);
    theLanguages = std::move(oldLanguages);
    return false;
  }
  FreeLists(oldLanguages, oldCaptions);
  return true;
}

bool TZkWTranslations::WriteLangData(const String& aFileName) const {
  try {
    TZkWLangWriter writer(aFileName);
    writer.WriteAnsiString(kMagic);
    writer.WriteInteger(kCurrentVersion);
    writer.WriteInteger(theLanguages->Count());
    for (int i = 0; i < theLanguages->Count(); ++i) {
      const TZkWLanguage* language = theLanguages->GetItem(i);
      writer.WriteWideString(language->Name());
      writer.WriteAnsiString(language->Symbol());
      writer.WriteAnsiString(language->Tag());
      writer.WriteInteger(static_cast<int32_t>(language->Id()));
      writer.WriteBoolean(language->DefaultFlag());
    }
    writer.WriteInteger(theCaptions->Count());
    for (int i = 0; i < theCaptions->Count(); ++i) {
      const TZkWCaption* caption = theCaptions->GetItem(i);
      writer.WriteInteger(static_cast<int32_t>(caption->Id()));
      writer.WriteAnsiString(caption->Name());
      for (int l = 0; l < theLanguages->Count(); ++l)
        writer.WriteWideString(caption->GetItemByLang(theLanguages->GetItem(l)));
    }
    writer.Commit();
    return true;
  } catch (...) {
    return false;
  }
}

bool TZkWTranslations::WriteConsts(const String& aFileName) const {
  try {
    TStringList lines;
    lines.Add(u"unit " + UnitName(aFileName) + u";");
    lines.Add(u"// ZkW CONST FILE");
    lines.Add(u"// GENERATED AUTOMATICALLY! DO NOT MODIFY!");
    lines.Add(u"interface");
    lines.Add(u"const");
    for (int i = 0; i < theCaptions->Count(); ++i) {
      const TZkWCaption* caption = theCaptions->GetItem(i);
      if (caption->Name().empty()) continue;
      // Written as a signed number: 0xFFFFFFFF becomes -1.
      const std::string id = std::to_string(static_cast<int32_t>(caption->Id()));
      lines.Add(u"  " + AnsiToString(caption->Name()) + u" = " + Utf8ToString(id) + u";");
    }
    lines.Add(u"implementation");
    lines.Add(u"end.");
    lines.SetWriteBOM(false);
    lines.SaveToFile(aFileName);
    return true;
  } catch (...) {
    return false;
  }
}
