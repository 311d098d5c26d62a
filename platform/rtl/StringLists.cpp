#include "platform/rtl/StringLists.h"

#include <algorithm>
#include <string>

#include "platform/rtl/AnsiText.h"
#include "platform/rtl/LocaleStrings.h"
#include "platform/rtl/Streams.h"
#include "platform/winapi/core/CodePages.h"

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr int32_t kChunk = 0x40000000;

void WriteAll(TStream& aStream, const AnsiString& aBytes) {
  for (size_t done = 0; done < aBytes.size();) {
    const int32_t count = static_cast<int32_t>(std::min<size_t>(aBytes.size() - done, kChunk));
    aStream.WriteBuffer(aBytes.data() + done, count);
    done += static_cast<size_t>(count);
  }
}

AnsiString ReadRest(TStream& aStream) {
  const int64_t left = aStream.Size() - aStream.Position();
  AnsiString bytes(static_cast<size_t>(std::max<int64_t>(left, 0)), '\0');
  for (size_t done = 0; done < bytes.size();) {
    const int32_t count = static_cast<int32_t>(std::min<size_t>(bytes.size() - done, kChunk));
    aStream.ReadBuffer(bytes.data() + done, count);
    done += static_cast<size_t>(count);
  }
  return bytes;
}

String Utf16Text(std::string_view aBytes, bool aBigEndian) {
  String text(aBytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    const auto first = static_cast<unsigned char>(aBytes[2 * i]);
    const auto second = static_cast<unsigned char>(aBytes[2 * i + 1]);
    text[i] = static_cast<char16_t>(aBigEndian ? (first << 8 | second) : (second << 8 | first));
  }
  return text;
}

String DecodeText(std::string_view aBytes) {
  if (aBytes.starts_with(kUtf8Bom)) return AnsiToString(aBytes.substr(3), CP_UTF8);
  if (aBytes.starts_with("\xFF\xFE")) return Utf16Text(aBytes.substr(2), false);
  if (aBytes.starts_with("\xFE\xFF")) return Utf16Text(aBytes.substr(2), true);
  return AnsiToString(aBytes);
}

}  // namespace

// TStrings

int TStrings::Add(const String& aValue) {
  const int index = Count();
  Insert(index, aValue);
  return index;
}

int TStrings::IndexOf(const String& aValue) const {
  for (int i = 0; i < Count(); ++i)
    if (CompareStrings(Strings(i), aValue) == 0) return i;
  return -1;
}

int TStrings::CompareStrings(const String& aS1, const String& aS2) const { return AnsiCompareText(aS1, aS2); }

String TStrings::Text() const {
  String text;
  for (int i = 0; i < Count(); ++i) text += Strings(i) + u"\r\n";
  return text;
}

void TStrings::SetText(const String& aText) {
  Clear();
  for (size_t start = 0; start < aText.size();) {
    const size_t end = std::min(aText.find_first_of(u"\r\n", start), aText.size());
    Add(aText.substr(start, end - start));
    start = end;
    if (start < aText.size() && aText[start] == u'\r') ++start;
    if (start < aText.size() && aText[start] == u'\n') ++start;
  }
}

void TStrings::SaveToStream(TStream& aStream) const {
  if (fWriteBOM && GetACP() == CP_UTF8) WriteAll(aStream, kUtf8Bom);
  WriteAll(aStream, StringToAnsi(Text()));
}

void TStrings::SaveToFile(const String& aFileName) const {
  TSafeFileStream stream(aFileName);
  SaveToStream(stream);
  stream.Commit();
}

void TStrings::LoadFromStream(TStream& aStream) { SetText(DecodeText(ReadRest(aStream))); }

void TStrings::LoadFromFile(const String& aFileName) {
  TFileStream stream(aFileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream);
}

// TStringList

void TStringList::CheckIndex(int aIndex, int aLimit) const {
  if (aIndex < 0 || aIndex > aLimit) throw EStringListError("List index out of bounds (" + std::to_string(aIndex) + ")");
}

String TStringList::Strings(int aIndex) const {
  CheckIndex(aIndex, Count() - 1);
  return fItems[static_cast<size_t>(aIndex)];
}

void TStringList::SetStrings(int aIndex, const String& aValue) {
  if (fSorted) throw EStringListError("Operation not allowed on sorted list");
  CheckIndex(aIndex, Count() - 1);
  fItems[static_cast<size_t>(aIndex)] = aValue;
}

void TStringList::Insert(int aIndex, const String& aValue) {
  if (fSorted) throw EStringListError("Operation not allowed on sorted list");
  CheckIndex(aIndex, Count());
  fItems.insert(fItems.begin() + aIndex, aValue);
}

void TStringList::Delete(int aIndex) {
  CheckIndex(aIndex, Count() - 1);
  fItems.erase(fItems.begin() + aIndex);
}

int TStringList::Add(const String& aValue) {
  if (!fSorted) return TStrings::Add(aValue);
  int index = 0;
  if (Find(aValue, index)) {
    if (fDuplicates == dupIgnore) return index;
    if (fDuplicates == dupError) throw EStringListError("Duplicates not allowed");
  }
  fItems.insert(fItems.begin() + index, aValue);
  return index;
}

int TStringList::IndexOf(const String& aValue) const {
  if (!fSorted) return TStrings::IndexOf(aValue);
  int index = 0;
  return Find(aValue, index) ? index : -1;
}

bool TStringList::Find(const String& aValue, int& aIndex) const {
  const auto at = std::lower_bound(fItems.begin(), fItems.end(), aValue,
                                   [this](const String& aItem, const String& aKey) { return CompareStrings(aItem, aKey) < 0; });
  aIndex = static_cast<int>(at - fItems.begin());
  return at != fItems.end() && CompareStrings(*at, aValue) == 0;
}

void TStringList::Sort() {
  std::stable_sort(fItems.begin(), fItems.end(),
                   [this](const String& aS1, const String& aS2) { return CompareStrings(aS1, aS2) < 0; });
}

void TStringList::SetSorted(bool aValue) {
  if (aValue && !fSorted) Sort();
  fSorted = aValue;
}

void TStringList::SetCaseSensitive(bool aValue) {
  if (aValue == fCaseSensitive) return;
  fCaseSensitive = aValue;
  if (fSorted) Sort();
}

int TStringList::CompareStrings(const String& aS1, const String& aS2) const {
  return fCaseSensitive ? AnsiCompareStr(aS1, aS2) : TStrings::CompareStrings(aS1, aS2);
}
