#pragma once
// The translation store: languages, captions with one word per language, the built-in table
// of Windows languages, the language data file and the unit of caption constants.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>

#include "platform/rtl/Exception.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/RtlString.h"
#include "platform/rtl/Streams.h"

class TZkWTranslations;
class TZkWLanguages;
class TZkWCaptions;
class TZkWLangReader;

// A Boolean as the file stores it: 0 is false, any other value true; the value is kept as it is.
using TZkWBoolean = uint8_t;

// A row of the built-in language table.
struct TZkWLanguageInfo {
  std::u16string_view Name;  // the language's own name
  std::string_view Symb;     // three-letter Windows abbreviation
  uint32_t Id;               // LANGID
  std::string_view Tag;
};

// The first row of the table with the identifier aId; nullptr when there is none.
const TZkWLanguageInfo* FindLanguageInfo(uint32_t aId);

class TZkWLanguage : public TObject {
 public:
  // Does not add itself to aLanguages.
  TZkWLanguage(TZkWLanguages* aLanguages, String aName, AnsiString aSymbol, AnsiString aTag,
               uint32_t aId, TZkWBoolean aDefault);
  // Takes its words out of every caption of Captions().
  ~TZkWLanguage() override;

  TZkWLanguages* Languages() const { return theLanguages; }
  TZkWCaptions* Captions() const { return theCaptions; }
  const String& Name() const { return theName; }
  void SetName(String aValue) { theName = std::move(aValue); }
  uint32_t Id() const { return theId; }
  void SetId(uint32_t aValue) { theId = aValue; }
  const AnsiString& Symbol() const { return theSymbol; }
  void SetSymbol(AnsiString aValue) { theSymbol = std::move(aValue); }
  const AnsiString& Tag() const { return theTag; }
  void SetTag(AnsiString aValue) { theTag = std::move(aValue); }
  bool Default() const { return theDefault != 0; }
  TZkWBoolean DefaultFlag() const { return theDefault; }
  // Stores the flag; a set flag clears the flag of every other language of Languages().
  void SetDefault(TZkWBoolean aValue);

 private:
  TZkWLanguages* theLanguages;
  TZkWCaptions* theCaptions;
  String theName;
  uint32_t theId;
  AnsiString theSymbol;
  AnsiString theTag;
  TZkWBoolean theDefault = 0;
};

// The languages of a store, in list order.
class TZkWLanguages : public TList {
 public:
  TZkWLanguages(TZkWTranslations* aTranslations, bool aFreeOnDestroy);
  ~TZkWLanguages() override;

  TZkWTranslations* Translations() const { return theTranslations; }
  TZkWCaptions* Captions() const { return theCaptions; }

  // Frees every language first when aFree.
  void Clear(bool aFree);
  void Clear() override { Clear(theFreeOnDestroy); }
  // Appends; the first language of an empty list becomes the default (a flag that is set
  // already stays as it is).
  void AddLanguage(TZkWLanguage* aLanguage);
  void DeleteLanguage(int i);
  TZkWLanguage* GetItem(int aIndex) const { return static_cast<TZkWLanguage*>(Items(aIndex)); }
  // Replaces the entry; frees nothing.
  void PutItem(int aIndex, TZkWLanguage* aValue) { SetItems(aIndex, aValue); }
  TZkWLanguage* operator[](int aIndex) const { return GetItem(aIndex); }
  int IndexOf(const TZkWLanguage* aLang) const { return TList::IndexOf(aLang); }
  TZkWLanguage* LanguageById(uint32_t aLangId) const;
  TZkWLanguage* LanguageByTag(std::string_view aTag) const;
  // The first language whose Default is set; nullptr when none has it.
  TZkWLanguage* GetDefault() const;
  void SetDefault(TZkWLanguage* aValue);

 private:
  TZkWTranslations* theTranslations;
  TZkWCaptions* theCaptions;
  bool theFreeOnDestroy;
};

class TZkWWord : public TObject {
 public:
  TZkWWord(TZkWLanguage* aLang, String aWord) : theLang(aLang), theWord(std::move(aWord)) {}

  TZkWLanguage* Lang() const { return theLang; }
  const String& Word() const { return theWord; }
  void SetWord(String aValue) { theWord = std::move(aValue); }

 private:
  TZkWLanguage* theLang;
  String theWord;
};

// A caption: its identifier, optional name and at most one word per language.
class TZkWCaption : public TList {
 public:
  // Does not add itself to aCaptions.
  TZkWCaption(TZkWCaptions* aCaptions, bool aFreeOnDestroy, uint32_t aId, AnsiString aName);
  ~TZkWCaption() override;

  TZkWCaptions* Captions() const { return theCaptions; }
  TZkWLanguages* Langugages() const { return theLanguages; }
  uint32_t Id() const { return theId; }
  // Raises EZkWError when another caption of the list has aValue.
  void SetId(uint32_t aValue);
  const AnsiString& Name() const { return theName; }
  // Raises EZkWError when another caption of the list has aValue.
  void SetName(const AnsiString& aValue);

  // Frees every word first when aFree.
  void Clear(bool aFree);
  void Clear() override { Clear(theFreeOnDestroy); }
  // Replaces the text of aLang's word, or appends a new word; EZkWError for no language.
  void AddWord(TZkWLanguage* aLang, String aWord);
  void DeleteWord(int aIndex);
  TZkWWord* WordByLang(const TZkWLanguage* aLang) const;
  TZkWWord* GetItem(int aIndex) const { return static_cast<TZkWWord*>(Items(aIndex)); }
  void PutItem(int aIndex, TZkWWord* aValue) { SetItems(aIndex, aValue); }
  TZkWWord* operator[](int aIndex) const { return GetItem(aIndex); }
  // Empty when the caption has no word of aLang.
  String GetItemByLang(const TZkWLanguage* aLang) const;
  void PutItemByLang(TZkWLanguage* aLang, const String& aWord) { AddWord(aLang, aWord); }
  String GetItemByLangId(uint32_t aLangId) const;
  // Raises EZkWError when no language of Langugages() has aLangId.
  void PutItemByLangId(uint32_t aLangId, const String& aWord);

 private:
  TZkWWord* WordByLangId(uint32_t aLangId) const;

  TZkWCaptions* theCaptions;
  TZkWLanguages* theLanguages;
  uint32_t theId;
  bool theFreeOnDestroy;  // beside the identifier, where it takes no room of its own
  AnsiString theName;
};

// The captions of a store, indexed by identifier and by name.
class TZkWCaptions : public TList {
 public:
  TZkWCaptions(TZkWTranslations* aTranslations, bool aFreeOnDestroy);
  ~TZkWCaptions() override;

  TZkWTranslations* Translations() const { return theTranslations; }

  // Frees every caption first when aFree.
  void Clear(bool aFree);
  void Clear() override { Clear(theFreeOnDestroy); }
  // Appends and answers the index. A taken identifier or name raises EListError
  // "Duplicates not allowed" and leaves the list as it was.
  int AddCaption(TZkWCaption* aCaption);
  void DeleteCaption(int aIndex);
  void RebuildMaps();
  int IndexById(uint32_t aId) const;
  // -1 for an empty name.
  int IndexByName(const AnsiString& aName) const;
  TZkWCaption* GetItem(int aIndex) const { return static_cast<TZkWCaption*>(Items(aIndex)); }
  TZkWCaption* operator[](int aIndex) const { return GetItem(aIndex); }
  // The caption's word of aLang; empty when there is none, for no language and for a
  // negative identifier.
  String GetCaption(const TZkWLanguage* aLang, int32_t aId) const;
  String GetCaption(const TZkWLanguage* aLang, const AnsiString& aName) const;
  // One above the largest identifier; past 0xFFFFFFFF the lowest free one.
  uint32_t GenNextId() const;
  TZkWCaption* FindByLangId(uint32_t aLangId, const String& aWord, bool aCaseSensitive) const;
  void SortById(bool aAscending);
  void SortByName(bool aAscending);
  void SortByLang(const TZkWLanguage* aLanguage, bool aAscending);

 private:
  friend class TZkWCaption;

  // Answers <0, 0 or >0 for two captions.
  using TCompare = int (*)(const TZkWCaption*, const TZkWCaption*, const TZkWLanguage*);
  void Sort(TCompare aCompare, const TZkWLanguage* aLanguage, bool aAscending);
  void QuickSort(int aLo, int aHi, TCompare aCompare, const TZkWLanguage* aLanguage,
                 bool aAscending);
  void AddKeys(const TZkWCaption* aCaption, int aIndex);
  void ReserveKeys(int aCount);
  // The index of aCaption when the maps hold it; -1 for a caption outside the list, which
  // may share its keys with one inside.
  int IndexOfListed(const TZkWCaption* aCaption) const;
  String CaptionText(const TZkWLanguage* aLang, int aIndex) const;

  // The name map holds the indices of the named captions and finds them by their names as
  // UTF-16 text, so that no key is stored beside the name.
  struct TNameKeys {
    using is_transparent = void;
    const TZkWCaptions* Captions;
    String Key(int aIndex) const;
    size_t operator()(int aIndex) const { return (*this)(Key(aIndex)); }
    // Unit by unit: a key that was just written unit by unit is read back as it was stored.
    size_t operator()(std::u16string_view aKey) const {
      uint64_t hash = aKey.size();
      for (const char16_t unit : aKey) hash = (hash ^ unit) * 0x100000001B3u;
      return absl::Hash<uint64_t>()(hash);
    }
    bool operator()(int a, int b) const { return a == b || Key(a) == Key(b); }
    bool operator()(int a, std::u16string_view b) const { return Key(a) == b; }
    bool operator()(std::u16string_view a, int b) const { return (*this)(b, a); }
  };

  TZkWTranslations* theTranslations;
  bool theFreeOnDestroy;
  absl::flat_hash_set<int, TNameKeys, TNameKeys> theNameMap;
  absl::flat_hash_map<uint32_t, int> theIdMap;
};

// The store.
class TZkWTranslations {
 public:
  TZkWTranslations();
  ~TZkWTranslations();
  TZkWTranslations(const TZkWTranslations&) = delete;
  TZkWTranslations& operator=(const TZkWTranslations&) = delete;

  int32_t Version() const { return theVersion; }
  TZkWLanguages* Languages() const { return theLanguages.get(); }
  TZkWCaptions* Captions() const { return theCaptions.get(); }

  void ClearData();
  // The identifier of the caption whose name best fits the count aNumber, or -1.
  int32_t FindNumeral(const AnsiString& aCaptionName, int32_t aNumber) const;

  // Replaces the contents with the file's; false (contents kept) on any failure.
  bool ReadLangData(const String& aFileName);
  // Writes the contents as version 768; false (the old file kept whole) on any failure.
  bool WriteLangData(const String& aFileName) const;
  // Writes the unit of caption constants; false on any failure.
  bool WriteConsts(const String& aFileName) const;

 private:
  // Reads the records into the lists; answers the file's version.
  int32_t ReadFrom(TZkWLangReader& aReader);
  // Frees a pair of lists of this store, the captions first.
  static void FreeLists(std::unique_ptr<TZkWLanguages>& aLanguages, std::unique_ptr<TZkWCaptions>& aCaptions);

  int32_t theVersion = 256;
  std::unique_ptr<TZkWLanguages> theLanguages;
  std::unique_ptr<TZkWCaptions> theCaptions;
};

// A failure inside the language data file's reader.
class EZkWLangData : public Exception {
 public:
  using Exception::Exception;
};

// Typed little-endian reads of a language data file. Each raises EZkWLangData
// "Error reading file!" when fewer bytes remain than it needs, before allocating anything.
// The reads come from a read-ahead buffer; Read and Seek go on from where the typed reads are.
class TZkWLangReader : public TFileStream {
 public:
  TZkWLangReader(const String& aFileName, uint16_t aMode);

  int32_t Read(void* aBuffer, int32_t aCount) override;
  int64_t Seek(int64_t aOffset, TSeekOrigin aOrigin) override;

  TZkWBoolean ReadBoolean();
  char ReadAnsiChar();
  // An 80-bit extended value.
  long double ReadFloat();
  int32_t ReadInteger();
  // A count, then that many bytes or UTF-16 code units; a count of 0 or less is empty.
  AnsiString ReadAnsiString();
  String ReadWideString();
  // The bytes that remain.
  int64_t Left() const { return fSize - fPosition; }

 private:
  // Raises unless aCount bytes remain.
  void NeedBytes(int64_t aCount);
  void ReadExact(void* aBuffer, int64_t aCount) {
    // Most reads lie inside the read-ahead buffer.
    if (aCount <= static_cast<int64_t>(fBufferEnd - fBufferPos) && aCount <= fSize - fPosition) {
      std::memcpy(aBuffer, fBuffer.data() + fBufferPos, static_cast<size_t>(aCount));
      fBufferPos += static_cast<size_t>(aCount);
      fPosition += aCount;
      return;
    }
    ReadThroughBuffer(aBuffer, aCount);
  }
  // Refills the read-ahead buffer as often as it takes.
  void ReadThroughBuffer(void* aBuffer, int64_t aCount);

  int64_t fPosition = 0;  // the file's own position is ahead by the unread part of the buffer
  std::vector<char> fBuffer;  // sized once; bytes fBufferPos..fBufferEnd are unread
  size_t fBufferPos = 0, fBufferEnd = 0;
  int64_t fSize = 0;  // the file's size when it was opened
};

// Typed little-endian writes of a language data file; the target is replaced on Commit only.
class TZkWLangWriter : public TSafeFileStream {
 public:
  using TSafeFileStream::TSafeFileStream;

  void WriteBoolean(TZkWBoolean aValue);
  void WriteAnsiChar(char aValue);
  void WriteFloat(long double aValue);
  void WriteInteger(int32_t aValue);
  void WriteAnsiString(std::string_view aValue);
  void WriteWideString(std::u16string_view aValue);
};
