#pragma once
// A pair of a font charset and a code page, conversions between UTF-16 and 8-bit text, and a
// table of 124 languages with their codes, English names and locale identifiers.
#include <cstdint>

#include "platform/rtl/Object.h"
#include "platform/rtl/RtlString.h"
#include "platform/winapi/core/WinTypes.h"

class TDvCodePage : public TObject {
 public:
  TDvCodePage() = default;

  uint8_t Charset() const { return theCharset; }
  // Also takes the charset's code page when the system knows the charset.
  void SetCharset(uint8_t aCharset);
  uint32_t CodePage() const { return theCodePage; }
  // Also takes the code page's charset when the system knows the code page.
  void SetCodePage(uint32_t aCodePage);
  // Charset and code page of a locale; an unknown one changes nothing.
  void SetLocale(LANGID aLangId);

  AnsiString WideStringToString(const String& aWideString) const;
  String StringToWideString(const AnsiString& aString) const;

  // 0 for a charset the system does not know.
  static uint32_t CharsetToCodePage(uint8_t aCharset);
  // 1 (the default charset) when the locale's charset cannot be found.
  static uint8_t LocaleToCharset(LANGID aLangId);

  // Lookups in the language table: the first row that matches; empty or 0 when none does.
  static String LCIDToLangCode(uint32_t aLCID);
  static uint32_t LangCodeToLCID(const String& aLangCode);
  static String GetLangNameByLangCode(const String& aLangCode);
  static String GetLangNameByLCID(uint32_t aLCID);

  // Conversions of the text up to its first NUL; a failure answers the empty text. Only the
  // direction from 8-bit text logs its failure, as an error line of DvApplication's log.
  static AnsiString WideStringToCodePage(const String& aWideString, uint32_t aCodePage);
  static String CodePageToUnicode(uint32_t aCodePage, const AnsiString& aString);
  static AnsiString ToAnsiString(const AnsiString& aString, uint32_t aSourceCP, uint32_t aTargetCP);
  static AnsiString ToAnsiString(const String& aString, uint32_t aTargetCP);
  static String ToWideString(const AnsiString& aString, uint32_t aSourceCP);
  static String ToWideString(const String& aString);

  // Every byte upper-cased in the system's ANSI code page, zero bytes included.
  static AnsiString UpperCase(const AnsiString& aString);
  // Upper-cased by the user's locale rules.
  static String UpperCase(const String& aString);

 private:
  uint8_t theCharset = 1;
  uint32_t theCodePage = 0;
};

struct TDvLanguage {
  const char16_t* theSymbol;
  const char16_t* theName;
  uint32_t theLCID;
};

// The language table, in its order.
extern const TDvLanguage kDvLanguages[124];
