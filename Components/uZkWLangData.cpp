// The translation store in memory.
#include "Components/uZkWLangData.h"

#include <string>

#include "Components/uZkWTypes.h"
#include "Foundation/uDvCommon.h"
#include "platform/rtl/AnsiText.h"
#include "platform/rtl/LocaleStrings.h"
#include "platform/winapi/core/StringCompare.h"

namespace {

const char* const kDuplicatesNotAllowed = "Duplicates not allowed";

// The key of a caption name in the name map, in a buffer of this thread that the next call reuses.
std::u16string_view NameKey(const AnsiString& aName) {
  thread_local String key;
  AssignAnsi(key, aName);
  return key;
}

// Empties a list of T, freeing the items first when aFree.
template <class T>
void ClearList(TList& aList, bool aFree) {
  if (aFree)
    for (int i = 0; i < aList.Count(); ++i) delete static_cast<T*>(aList.Items(i));
  // The qualified call is needed: the lists override the virtual Clear() to come back here through
  // Clear(bool), so a plain aList.Clear() would recurse without end.
  aList.TList::Clear();
}

}  // namespace

// --- TZkWLanguage ---

TZkWLanguage::TZkWLanguage(TZkWLanguages* aLanguages, String aName, AnsiString aSymbol,
                           AnsiString aTag, uint32_t aId, TZkWBoolean aDefault)
    : theLanguages(aLanguages),
      theCaptions(aLanguages->Translations()->Captions()),
      theName(std::move(aName)),
      theId(aId),
      theSymbol(std::move(aSymbol)),
      theTag(std::move(aTag)) {
  SetDefault(aDefault);
}

// Reads the caption list, so that list must still exist whenever a language is freed.
TZkWLanguage::~TZkWLanguage() {
  for (int c = 0; c < theCaptions->Count(); ++c) {
    TZkWCaption* caption = theCaptions->GetItem(c);
    // Runs from the last word down, because DeleteWord moves the later words one place forward and
    // an upward loop would skip the one after each hit.
    for (int w = caption->Count() - 1; w >= 0; --w)
      if (caption->GetItem(w)->Lang() == this) caption->DeleteWord(w);
  }
}

// The constructor calls this too, so a language created with a set flag takes the default away
// from the listed ones before it is added itself. Storing 0 touches no other language and can
// leave the list without a default.
void TZkWLanguage::SetDefault(TZkWBoolean aValue) {
  theDefault = aValue;
  if (!aValue) return;
  for (int i = 0; i < theLanguages->Count(); ++i) {
    TZkWLanguage* other = theLanguages->GetItem(i);
    if (other != this) other->theDefault = 0;
  }
}

// --- TZkWLanguages ---

TZkWLanguages::TZkWLanguages(TZkWTranslations* aTranslations, bool aFreeOnDestroy)
    : theTranslations(aTranslations),
      theCaptions(aTranslations->Captions()),
      theFreeOnDestroy(aFreeOnDestroy) {}

TZkWLanguages::~TZkWLanguages() { Clear(theFreeOnDestroy); }

void TZkWLanguages::Clear(bool aFree) { ClearList<TZkWLanguage>(*this, aFree); }

void TZkWLanguages::AddLanguage(TZkWLanguage* aLanguage) {
  Add(aLanguage);
  // Count() already includes the new language here, so 1 means that the list was empty before the
  // call.
  if (Count() == 1 && !aLanguage->Default()) aLanguage->SetDefault(true);
}

// The destructor strips the language's words from the captions before the entry goes. No other
// language is made the default, even when the deleted one was.
void TZkWLanguages::DeleteLanguage(int i) {
  delete GetItem(i);
  Delete(i);
}

// Identifiers are not checked for duplicates when languages are added, so the first match in list
// order wins.
TZkWLanguage* TZkWLanguages::LanguageById(uint32_t aLangId) const {
  for (int i = 0; i < Count(); ++i)
    if (GetItem(i)->Id() == aLangId) return GetItem(i);
  return nullptr;
}

TZkWLanguage* TZkWLanguages::LanguageByTag(std::string_view aTag) const {
  for (int i = 0; i < Count(); ++i)
    if (GetItem(i)->Tag() == aTag) return GetItem(i);
  return nullptr;
}

TZkWLanguage* TZkWLanguages::GetDefault() const {
  for (int i = 0; i < Count(); ++i)
    if (GetItem(i)->Default()) return GetItem(i);
  return nullptr;
}

void TZkWLanguages::SetDefault(TZkWLanguage* aValue) {
  if (aValue) aValue->SetDefault(true);
}

// --- TZkWCaption ---

TZkWCaption::TZkWCaption(TZkWCaptions* aCaptions, bool aFreeOnDestroy, uint32_t aId,
                         AnsiString aName)
    : theCaptions(aCaptions),
      theLanguages(aCaptions->Translations()->Languages()),
      theId(aId),
      theFreeOnDestroy(aFreeOnDestroy),
      theName(std::move(aName)) {}

TZkWCaption::~TZkWCaption() { Clear(theFreeOnDestroy); }

void TZkWCaption::Clear(bool aFree) { ClearList<TZkWWord>(*this, aFree); }

void TZkWCaption::SetId(uint32_t aValue) {
  // Without this early return, a listed caption that is given its own identifier would find itself
  // below and raise the error.
  if (aValue == theId) return;
  if (theCaptions->IndexById(aValue) >= 0) throw EZkWError("Caption identifier already exists!");
  // IndexOfListed searches by the current identifier, so it has to run before theId changes. A
  // caption that is not in the list gets -1 and leaves the map alone.
  const int index = theCaptions->IndexOfListed(this);
  if (index >= 0) {
    theCaptions->theIdMap.erase(theId);
    theCaptions->theIdMap.emplace(aValue, index);
  }
  theId = aValue;
}

void TZkWCaption::SetName(const AnsiString& aValue) {
  if (aValue == theName) return;
  if (theCaptions->IndexByName(aValue) >= 0) throw EZkWError("Caption name already exists!");
  const int index = theCaptions->IndexOfListed(this);
  // The name map hashes an index by the name its caption has at that moment. The entry must
  // therefore leave under the old name and return under the new one; renaming in between would
  // make it impossible to find. Empty names are never entered.
  if (index >= 0 && !theName.empty()) theCaptions->theNameMap.erase(index);
  theName = aValue;
  if (index >= 0 && !theName.empty()) theCaptions->theNameMap.insert(index);
}

void TZkWCaption::AddWord(TZkWLanguage* aLang, String aWord) {
  // Every word belongs to a language: the readers of words ask for its identifier.
  if (!aLang) throw EZkWError("Language does not exist!");
  if (TZkWWord* word = WordByLang(aLang)) {
    word->SetWord(std::move(aWord));
    return;
  }
  // The unique_ptr owns the word until Add has succeeded, so an exception from Add does not leak
  // it.
  auto word = std::make_unique<TZkWWord>(aLang, std::move(aWord));
  Add(word.get());
  word.release();
}

void TZkWCaption::DeleteWord(int aIndex) {
  delete GetItem(aIndex);
  Delete(aIndex);
}

TZkWWord* TZkWCaption::WordByLang(const TZkWLanguage* aLang) const {
  for (int i = 0; i < Count(); ++i)
    if (GetItem(i)->Lang() == aLang) return GetItem(i);
  return nullptr;
}

// Matches by identifier where WordByLang matches by object, so the two can differ when languages
// share an identifier.
TZkWWord* TZkWCaption::WordByLangId(uint32_t aLangId) const {
  for (int i = 0; i < Count(); ++i)
    if (GetItem(i)->Lang()->Id() == aLangId) return GetItem(i);
  return nullptr;
}

String TZkWCaption::GetItemByLang(const TZkWLanguage* aLang) const {
  const TZkWWord* word = WordByLang(aLang);
  return word ? word->Word() : String();
}

String TZkWCaption::GetItemByLangId(uint32_t aLangId) const {
  const TZkWWord* word = WordByLangId(aLangId);
  return word ? word->Word() : String();
}

// An existing word is changed without looking at the language list; only a new word needs
// LanguageById, whose nullptr makes AddWord raise.
void TZkWCaption::PutItemByLangId(uint32_t aLangId, const String& aWord) {
  if (TZkWWord* word = WordByLangId(aLangId)) {
    word->SetWord(aWord);
    return;
  }
  AddWord(theLanguages->LanguageById(aLangId), aWord);
}

// --- TZkWCaptions ---

TZkWCaptions::TZkWCaptions(TZkWTranslations* aTranslations, bool aFreeOnDestroy)
    : theTranslations(aTranslations),
      theFreeOnDestroy(aFreeOnDestroy),
      theNameMap(0, TNameKeys{this}, TNameKeys{this}) {}

// Must give the same UTF-16 units as NameKey does for the same name, or a lookup would hash
// differently from the stored entry.
String TZkWCaptions::TNameKeys::Key(int aIndex) const { return AnsiToString(Captions->GetItem(aIndex)->Name()); }

TZkWCaptions::~TZkWCaptions() { Clear(theFreeOnDestroy); }

// The maps go first because their entries are indices into the list, and the name map reads the
// captions behind them.
void TZkWCaptions::Clear(bool aFree) {
  theNameMap.clear();
  theIdMap.clear();
  ClearList<TZkWCaption>(*this, aFree);
}

// Enters both keys or, on a duplicate, neither. The caption must already stand at aIndex, since
// later hashing and comparing read its name through the list.
void TZkWCaptions::AddKeys(const TZkWCaption* aCaption, int aIndex) {
  const auto [id, idAdded] = theIdMap.try_emplace(aCaption->Id(), aIndex);
  if (!idAdded) throw EListError(kDuplicatesNotAllowed);
  if (aCaption->Name().empty()) return;
  bool nameAdded = false;
  // Growing the map here rehashes its entries through TNameKeys::Key, which returns its own
  // string, so the thread's NameKey buffer stays intact during the call. The lambda runs only when
  // the name is new.
  theNameMap.lazy_emplace(NameKey(aCaption->Name()), [&](const auto& aConstruct) {
    aConstruct(aIndex);
    nameAdded = true;
  });
  if (!nameAdded) {
    // Takes back the identifier entered above, so that the rejected caption leaves no trace in the
    // maps.
    theIdMap.erase(id);
    throw EListError(kDuplicatesNotAllowed);
  }
}

void TZkWCaptions::ReserveKeys(int aCount) {
  theIdMap.reserve(static_cast<size_t>(aCount));
  theNameMap.reserve(static_cast<size_t>(aCount));
}

int TZkWCaptions::AddCaption(TZkWCaption* aCaption) {
  // The name map reads the names of the captions in the list.
  const int index = Add(aCaption);
  try {
    AddKeys(aCaption, index);
  } catch (...) {
    // Removes only the list entry; the caption is not freed and stays with the caller.
    Delete(index);
    throw;
  }
  return index;
}

void TZkWCaptions::DeleteCaption(int aIndex) {
  TZkWCaption* caption = GetItem(aIndex);
  delete caption;
  Delete(aIndex);
  // Captions behind the deleted one have moved down by one, so their stored indices are out of
  // date. Each deletion therefore costs a pass over the whole list.
  RebuildMaps();
}

void TZkWCaptions::RebuildMaps() {
  theNameMap.clear();
  theIdMap.clear();
  // Reserving first avoids growing the maps step by step, which would read and convert names again
  // for rehashing.
  ReserveKeys(Count());
  for (int i = 0; i < Count(); ++i) AddKeys(GetItem(i), i);
}

int TZkWCaptions::IndexById(uint32_t aId) const {
  const auto found = theIdMap.find(aId);
  return found == theIdMap.end() ? -1 : found->second;
}

int TZkWCaptions::IndexOfListed(const TZkWCaption* aCaption) const {
  const int index = IndexById(aCaption->Id());
  // The pointer check matters because a caption outside the list may have the same identifier as
  // one inside it.
  return index >= 0 && GetItem(index) == aCaption ? index : -1;
}

int TZkWCaptions::IndexByName(const AnsiString& aName) const {
  // Unnamed captions have no entry in the name map, and several of them may be listed.
  if (aName.empty()) return -1;
  const auto found = theNameMap.find(NameKey(aName));
  return found == theNameMap.end() ? -1 : *found;
}

String TZkWCaptions::CaptionText(const TZkWLanguage* aLang, int aIndex) const {
  if (aIndex < 0 || !aLang) return String();
  return GetItem(aIndex)->GetItemByLang(aLang);
}

String TZkWCaptions::GetCaption(const TZkWLanguage* aLang, int32_t aId) const {
  if (aId < 0) return String();
  return CaptionText(aLang, IndexById(static_cast<uint32_t>(aId)));
}

String TZkWCaptions::GetCaption(const TZkWLanguage* aLang, const AnsiString& aName) const {
  return CaptionText(aLang, IndexByName(aName));
}

// An empty list gives 1, and identifiers 1 and 5 give 6. With 1, 2 and 0xFFFFFFFF the search from
// 1 gives 3. The answer is never 0.
uint32_t TZkWCaptions::GenNextId() const {
  uint32_t largest = 0;
  for (int i = 0; i < Count(); ++i) largest = std::max(largest, GetItem(i)->Id());
  if (largest != UINT32_MAX) return largest + 1;
  // The list holds fewer than 2^32 - 1 captions, so one identifier is free.
  uint32_t id = 1;
  while (IndexById(id) >= 0) ++id;
  return id;
}

// Searches in list order and compares whole texts. A caption without a word in the language counts
// as empty text, so an empty aWord finds the first such caption.
TZkWCaption* TZkWCaptions::FindByLangId(uint32_t aLangId, const String& aWord,
                                        bool aCaseSensitive) const {
  const String wanted = aCaseSensitive ? aWord : AnsiUpperCase(aWord);
  for (int i = 0; i < Count(); ++i) {
    TZkWCaption* caption = GetItem(i);
    const String text = caption->GetItemByLangId(aLangId);
    if ((aCaseSensitive ? text : AnsiUpperCase(text)) == wanted) return caption;
  }
  return nullptr;
}

namespace {

// A comparison that the system cannot make falls back on the order of the code units, so
// that the sort always has a consistent order.
int CompareByCodeUnits(std::u16string_view a, std::u16string_view b) { return a.compare(b); }
int CompareByBytes(std::string_view a, std::string_view b) { return a.compare(b); }

int CompareIds(const TZkWCaption* a, const TZkWCaption* b, const TZkWLanguage*) {
  // Compares instead of subtracting, since an unsigned difference can have the wrong sign: 1 -
  // 0xFFFFFFFF wraps to 2.
  return a->Id() < b->Id() ? -1 : a->Id() > b->Id() ? 1 : 0;
}

int CompareNames(const TZkWCaption* a, const TZkWCaption* b, const TZkWLanguage*) {
  const AnsiString& x = a->Name();
  const AnsiString& y = b->Name();
  const int result = CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, x.data(),
                                    static_cast<int>(x.size()), y.data(), static_cast<int>(y.size()));
  // CompareStringA answers 1, 2 or 3 for less, equal or greater and 0 for failure. Subtracting
  // CSTR_EQUAL, which is 2, turns the first three into -1, 0 and 1.
  return result == 0 ? CompareByBytes(x, y) : result - CSTR_EQUAL;
}

// A caption without a word in aLanguage is compared as empty text.
int CompareWords(const TZkWCaption* a, const TZkWCaption* b, const TZkWLanguage* aLanguage) {
  const String x = a->GetItemByLang(aLanguage);
  const String y = b->GetItemByLang(aLanguage);
  const int result = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, x.data(),
                                    static_cast<int>(x.size()), y.data(), static_cast<int>(y.size()));
  return result == 0 ? CompareByCodeUnits(x, y) : result - CSTR_EQUAL;
}

}  // namespace

void TZkWCaptions::SortById(bool aAscending) { Sort(CompareIds, nullptr, aAscending); }

void TZkWCaptions::SortByName(bool aAscending) { Sort(CompareNames, nullptr, aAscending); }

void TZkWCaptions::SortByLang(const TZkWLanguage* aLanguage, bool aAscending) {
  Sort(CompareWords, aLanguage, aAscending);
}

void TZkWCaptions::Sort(TCompare aCompare, const TZkWLanguage* aLanguage, bool aAscending) {
  if (Count() >= 2) QuickSort(0, Count() - 1, aCompare, aLanguage, aAscending);
  // The exchanges leave both maps with old indices, so no lookup by identifier or name may run
  // between the sort and this rebuild.
  RebuildMaps();
}

// Sorts aLo..aHi in place, recursing into the left part and looping on the right. Captions that
// compare equal may change their relative order.
void TZkWCaptions::QuickSort(int aLo, int aHi, TCompare aCompare, const TZkWLanguage* aLanguage,
                             bool aAscending) {
  // Both tests are strict, so the scans stop at a caption equal to the pivot and do not run past
  // the range.
  auto before = [&](int aIndex, const TZkWCaption* aPivot) {
    const int result = aCompare(GetItem(aIndex), aPivot, aLanguage);
    return aAscending ? result < 0 : result > 0;
  };
  auto after = [&](int aIndex, const TZkWCaption* aPivot) {
    const int result = aCompare(GetItem(aIndex), aPivot, aLanguage);
    return aAscending ? result > 0 : result < 0;
  };
  int lo = aLo;
  int i;
  do {
    i = lo;
    int j = aHi;
    // Keeps the caption itself, not its index, because an exchange may move it. The unsigned sum
    // cannot overflow as an int sum could; lo 0 and aHi 5 pick index 2.
    const TZkWCaption* pivot = GetItem(static_cast<int>((static_cast<unsigned>(lo) + aHi) / 2));
    do {
      while (before(i, pivot)) ++i;
      while (after(j, pivot)) --j;
      // Equal indices go through as well: the exchange then changes nothing, but both indices must
      // move on for the loop to end.
      if (i <= j) {
        Exchange(i, j);
        ++i;
        --j;
      }
    } while (i <= j);
    if (lo < j) QuickSort(lo, j, aCompare, aLanguage, aAscending);
    lo = i;
  } while (i < aHi);
}

// --- TZkWTranslations ---

TZkWTranslations::TZkWTranslations() {
  // The captions come first because the constructor of TZkWLanguages asks this store for them. A
  // TZkWCaption in turn asks for the languages, so it can only be created once both lists exist.
  theCaptions = std::make_unique<TZkWCaptions>(this, true);
  theLanguages = std::make_unique<TZkWLanguages>(this, true);
}

TZkWTranslations::~TZkWTranslations() {
  ClearData();
  // The languages go before the captions, since freeing a language reads the caption list.
  FreeObjectAndNil(theLanguages);
  FreeObjectAndNil(theCaptions);
}

void TZkWTranslations::ClearData() {
  // With the captions gone first, the language destructors have no words left to search for, and
  // no word is left pointing to a freed language.
  theCaptions->Clear(true);
  theLanguages->Clear(true);
}

int32_t TZkWTranslations::FindNumeral(const AnsiString& aCaptionName, int32_t aNumber) const {
  // Writes aId only on a hit, so id stays -1 through every miss.
  auto found = [&](const AnsiString& aName, int32_t& aId) {
    const int index = theCaptions->IndexByName(aName);
    if (index >= 0) aId = static_cast<int32_t>(theCaptions->GetItem(index)->Id());
    return index >= 0;
  };
  int32_t id = -1;
  AnsiString digits = std::to_string(aNumber);
  if (found(aCaptionName + digits, id)) return id;
  // Drops leading digits until one is left. For "files" and 21 the names tried are "files21",
  // "filesX21", "filesX1" and last plain "files", so an "X" name matches numbers by their ending.
  for (; !digits.empty(); digits.erase(0, 1))
    if (found(aCaptionName + "X" + digits, id)) return id;
  found(aCaptionName, id);
  return id;
}
