#include "Foundation/uDvCodePage.h"

#include <algorithm>
#include <memory>

#include "Foundation/uDvApplication.h"
#include "Foundation/uDvSystem.h"
#include "platform/rtl/LocaleStrings.h"
#include "platform/rtl/StrToInt.h"
#include "platform/winapi/core/CodePages.h"
#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Locale.h"
#include "platform/winapi/core/StringCompare.h"
#include "platform/winapi/gdi/FontCharsets.h"

namespace {

constexpr int kScratchSize = 1024;

// Each thread converts in its own buffers.
thread_local char tAnsiScratch[kScratchSize];
thread_local char16_t tWideScratch[kScratchSize];

DWORD* Source(DWORD aValue) { return reinterpret_cast<DWORD*>(static_cast<uintptr_t>(aValue)); }

bool CharsetInfo(DWORD aValue, DWORD aFlags, CHARSETINFO& aInfo) {
  return TranslateCharsetInfo(Source(aValue), &aInfo, aFlags);
}

// Step one of the locale rules: since Windows 2000 the system maps a locale to its charset.
bool LocaleCharsetInfo(LANGID aLangId, CHARSETINFO& aInfo) {
  return DvSystem && DvSystem->MajorVersion() >= 5 && CharsetInfo(aLangId, TCI_SRCLOCALE, aInfo);
}

// The locale's default ANSI code page; false when it has none that reads as a number.
bool LocaleCodePage(LANGID aLangId, uint32_t& aCodePage) {
  char16_t text[10] = {};
  if (GetLocaleInfoW(aLangId, LOCALE_IDEFAULTANSICODEPAGE, text, 10) <= 0 || !text[0]) return false;
  int32_t value = 0;
  if (!TryStrToInt(text, value)) return false;
  aCodePage = static_cast<uint32_t>(value);
  return true;
}

template <class Matches>
const TDvLanguage* FindLanguage(Matches&& aMatches) {
  const auto found = std::find_if(std::begin(kDvLanguages), std::end(kDvLanguages), aMatches);
  return found == std::end(kDvLanguages) ? nullptr : found;
}

const TDvLanguage* ByCode(const String& aLangCode) {
  return FindLanguage([&](const TDvLanguage& aRow) { return aLangCode == aRow.theSymbol; });
}

const TDvLanguage* ByLCID(uint32_t aLCID) {
  return FindLanguage([&](const TDvLanguage& aRow) { return aRow.theLCID == aLCID; });
}

// The text before its first NUL.
template <class Text>
Text UpToNul(const Text& aText) {
  return aText.substr(0, aText.find(typename Text::value_type(0)));
}

void LogConversionFailure(DWORD aError) {
  if (!DvApplication) return;
  try {
    DvApplication->Log()->Error(u"TDvCodePage.CodePageToUnicode - Failed to convert with error 0x%.8x", {aError});
  } catch (...) {
    // A conversion never raises; the line is lost.
  }
}

}  // namespace

void TDvCodePage::SetCharset(uint8_t aCharset) {
  theCharset = aCharset;
  CHARSETINFO info{};
  if (CharsetInfo(aCharset, TCI_SRCCHARSET, info)) theCodePage = info.ciACP;
}

void TDvCodePage::SetCodePage(uint32_t aCodePage) {
  theCodePage = aCodePage;
  CHARSETINFO info{};
  if (CharsetInfo(aCodePage, TCI_SRCCODEPAGE, info)) theCharset = static_cast<uint8_t>(info.ciCharset);
}

void TDvCodePage::SetLocale(LANGID aLangId) {
  CHARSETINFO info{};
  if (LocaleCharsetInfo(aLangId, info)) {
    theCharset = static_cast<uint8_t>(info.ciCharset);
    theCodePage = info.ciACP;
    return;
  }
  uint32_t codePage = 0;
  if (LocaleCodePage(aLangId, codePage)) SetCodePage(codePage);
}

AnsiString TDvCodePage::WideStringToString(const String& aWideString) const {
  return WideStringToCodePage(aWideString, theCodePage);
}

String TDvCodePage::StringToWideString(const AnsiString& aString) const {
  return CodePageToUnicode(theCodePage, aString);
}

uint32_t TDvCodePage::CharsetToCodePage(uint8_t aCharset) {
  CHARSETINFO info{};
  return CharsetInfo(aCharset, TCI_SRCCHARSET, info) ? info.ciACP : 0;
}

uint8_t TDvCodePage::LocaleToCharset(LANGID aLangId) {
  CHARSETINFO info{};
  if (LocaleCharsetInfo(aLangId, info)) return static_cast<uint8_t>(info.ciCharset);
  uint32_t codePage = 0;
  if (LocaleCodePage(aLangId, codePage) && CharsetInfo(codePage, TCI_SRCCODEPAGE, info))
    return static_cast<uint8_t>(info.ciCharset);
  return 1;
}

String TDvCodePage::LCIDToLangCode(uint32_t aLCID) {
  const TDvLanguage* row = ByLCID(aLCID);
  return row ? row->theSymbol : String();
}

uint32_t TDvCodePage::LangCodeToLCID(const String& aLangCode) {
  const TDvLanguage* row = ByCode(aLangCode);
  return row ? row->theLCID : 0;
}

String TDvCodePage::GetLangNameByLangCode(const String& aLangCode) {
  const TDvLanguage* row = ByCode(aLangCode);
  return row ? row->theName : String();
}

String TDvCodePage::GetLangNameByLCID(uint32_t aLCID) {
  const TDvLanguage* row = ByLCID(aLCID);
  return row ? row->theName : String();
}

AnsiString TDvCodePage::WideStringToCodePage(const String& aWideString, uint32_t aCodePage) {
  const String text = UpToNul(aWideString);
  if (WideCharToMultiByte(aCodePage, 0, text.c_str(), -1, tAnsiScratch, kScratchSize, nullptr, nullptr) > 0)
    return AnsiString(tAnsiScratch);
  const int needed = WideCharToMultiByte(aCodePage, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return AnsiString();
  const auto block = std::make_unique<char[]>(static_cast<size_t>(needed));
  if (WideCharToMultiByte(aCodePage, 0, text.c_str(), -1, block.get(), needed, nullptr, nullptr) <= 0) return AnsiString();
  return AnsiString(block.get());
}

String TDvCodePage::CodePageToUnicode(uint32_t aCodePage, const AnsiString& aString) {
  const AnsiString bytes = UpToNul(aString);
  if (MultiByteToWideChar(aCodePage, 0, bytes.c_str(), -1, tWideScratch, kScratchSize) > 0) return String(tWideScratch);
  const int needed = MultiByteToWideChar(aCodePage, 0, bytes.c_str(), -1, nullptr, 0);
  if (needed <= 0) {
    LogConversionFailure(GetLastError());
    return String();
  }
  const auto block = std::make_unique<char16_t[]>(static_cast<size_t>(needed));
  if (MultiByteToWideChar(aCodePage, 0, bytes.c_str(), -1, block.get(), needed) <= 0) return String();
  return String(block.get());
}

AnsiString TDvCodePage::ToAnsiString(const AnsiString& aString, uint32_t aSourceCP, uint32_t aTargetCP) {
  return WideStringToCodePage(CodePageToUnicode(aSourceCP, aString), aTargetCP);
}

AnsiString TDvCodePage::ToAnsiString(const String& aString, uint32_t aTargetCP) {
  return WideStringToCodePage(aString, aTargetCP);
}

String TDvCodePage::ToWideString(const AnsiString& aString, uint32_t aSourceCP) {
  return CodePageToUnicode(aSourceCP, aString);
}

String TDvCodePage::ToWideString(const String& aString) { return aString; }

AnsiString TDvCodePage::UpperCase(const AnsiString& aString) {
  AnsiString result = aString;
  if (!result.empty()) CharUpperBuffA(result.data(), static_cast<DWORD>(result.size()));
  return result;
}

String TDvCodePage::UpperCase(const String& aString) { return AnsiUpperCase(aString); }
