/*
 * Looks up a font's charset, ANSI code page and code-page bit in one constant table, by linear
 * search. A locale is first turned into its ANSI code page and then takes the code-page path.
 */
#include "platform/winapi/gdi/FontCharsets.h"

#include <cstdint>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Locale.h"

namespace {

struct TCharsetCodePage {
  TFontCharset Charset;
  UINT CodePage;
  DWORD CodePageBit;  // of the font signature's code-page bits
};

constexpr TCharsetCodePage kCharsets[] = {
    {ANSI_CHARSET, 1252, 1u << 0},         {EASTEUROPE_CHARSET, 1250, 1u << 1},
    {RUSSIAN_CHARSET, 1251, 1u << 2},      {GREEK_CHARSET, 1253, 1u << 3},
    {TURKISH_CHARSET, 1254, 1u << 4},      {HEBREW_CHARSET, 1255, 1u << 5},
    {ARABIC_CHARSET, 1256, 1u << 6},       {BALTIC_CHARSET, 1257, 1u << 7},
    {VIETNAMESE_CHARSET, 1258, 1u << 8},   {THAI_CHARSET, 874, 1u << 16},
    {SHIFTJIS_CHARSET, 932, 1u << 17},     {GB2312_CHARSET, 936, 1u << 18},
    {HANGEUL_CHARSET, 949, 1u << 19},      {CHINESEBIG5_CHARSET, 950, 1u << 20},
    {JOHAB_CHARSET, 1361, 1u << 21},
};

const TCharsetCodePage* FindCharset(DWORD aFlags, DWORD aValue) {
  UINT codePage = 0;
  switch (aFlags) {
    case TCI_SRCCHARSET:
      for (const auto& entry : kCharsets)
        if (entry.Charset == aValue) return &entry;
      return nullptr;
    case TCI_SRCLOCALE:
      // The code page replaces the locale in aValue, so the fall-through below searches for it
      // like one given by the caller.
      if (!LocaleAnsiCodePage(aValue, codePage)) return nullptr;
      aValue = codePage;
      [[fallthrough]];
    case TCI_SRCCODEPAGE:
      for (const auto& entry : kCharsets)
        if (entry.CodePage == aValue) return &entry;
      return nullptr;
    default: return nullptr;
  }
}

}  // namespace

BOOL TranslateCharsetInfo(DWORD* aSrc, CHARSETINFO* aCs, DWORD aFlags) {
  if (!aCs) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  // The pointer is never dereferenced, only narrowed to 32 bits: the value 204 with TCI_SRCCHARSET
  // finds RUSSIAN_CHARSET, so code page 1251 and bit 2 (mask 4).
  const auto value = static_cast<DWORD>(reinterpret_cast<uintptr_t>(aSrc));
  const TCharsetCodePage* entry = FindCharset(aFlags, value);
  // *aCs keeps its old contents when no row matches.
  if (!entry) return FALSE;
  *aCs = CHARSETINFO{entry->Charset, entry->CodePage, FONTSIGNATURE{{0, 0, 0, 0}, {entry->CodePageBit, 0}}};
  return TRUE;
}
