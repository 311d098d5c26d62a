#pragma once
// String lists: ordered lines of text, loaded and saved as text files.
#include <cstdint>
#include <vector>

#include "platform/rtl/Exception.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/RtlString.h"

class TStream;

// "List index out of bounds (N)", "Duplicates not allowed", "Operation not allowed on sorted list".
class EStringListError : public Exception {
 public:
  using Exception::Exception;
};

class TStrings : public TObject {
 public:
  virtual int Count() const = 0;
  // EStringListError for an index outside 0..Count-1.
  virtual String Strings(int aIndex) const = 0;
  virtual void SetStrings(int aIndex, const String& aValue) = 0;
  // aIndex may be Count (append).
  virtual void Insert(int aIndex, const String& aValue) = 0;
  virtual void Delete(int aIndex) = 0;
  virtual void Clear() = 0;
  // Appends and answers the new line's index.
  virtual int Add(const String& aValue);
  // The first line equal to aValue (letter case ignored), or -1.
  virtual int IndexOf(const String& aValue) const;

  // Every line followed by CR LF.
  String Text() const;
  // Replaces the lines; CR LF, CR and LF each end a line, and a last line needs no ending.
  void SetText(const String& aText);

  // The text in the system's ANSI code page, without byte-order mark (with the UTF-8 one when
  // that code page is UTF-8 and WriteBOM is set); EWriteError when the stream takes fewer bytes.
  void SaveToStream(TStream& aStream) const;
  // Replaces the file whole or not at all: EFCreateError or EWriteError leave it as it was.
  void SaveToFile(const String& aFileName) const;
  // The rest of the stream as text: UTF-8 or UTF-16 after their byte-order mark, else ANSI.
  void LoadFromStream(TStream& aStream);
  // Opens the file for reading, denying other writers; EFOpenError when it cannot.
  void LoadFromFile(const String& aFileName);

  bool WriteBOM() const { return fWriteBOM; }
  void SetWriteBOM(bool aValue) { fWriteBOM = aValue; }

 protected:
  // Negative, zero or positive; letter case ignored.
  virtual int CompareStrings(const String& aS1, const String& aS2) const;

 private:
  bool fWriteBOM = true;
};

enum TDuplicates : uint8_t { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
 public:
  int Count() const override { return static_cast<int>(fItems.size()); }
  String Strings(int aIndex) const override;
  // On a sorted list SetStrings and Insert raise EStringListError.
  void SetStrings(int aIndex, const String& aValue) override;
  void Insert(int aIndex, const String& aValue) override;
  void Delete(int aIndex) override;
  void Clear() override { fItems.clear(); }
  // A sorted list puts the line in its place; a line that is there already is not added
  // again (dupIgnore: answers the present line's index) or raises (dupError).
  int Add(const String& aValue) override;
  int IndexOf(const String& aValue) const override;

  // Sorted lists only: whether aValue is present; aIndex receives its first index or the
  // index where it would go.
  bool Find(const String& aValue, int& aIndex) const;
  void Sort();

  bool Sorted() const { return fSorted; }
  void SetSorted(bool aValue);
  TDuplicates Duplicates() const { return fDuplicates; }
  void SetDuplicates(TDuplicates aValue) { fDuplicates = aValue; }
  // False (the default): lines that differ only in letter case are equal.
  bool CaseSensitive() const { return fCaseSensitive; }
  void SetCaseSensitive(bool aValue);

 protected:
  int CompareStrings(const String& aS1, const String& aS2) const override;

 private:
  void CheckIndex(int aIndex, int aLimit) const;

  std::vector<String> fItems;
  bool fSorted = false;
  bool fCaseSensitive = false;
  TDuplicates fDuplicates = dupIgnore;
};
