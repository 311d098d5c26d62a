/*
 * Maps POSIX locale names to Windows locale identifiers and answers questions about an identifier
 * from fixed tables and from ICU. The user's default is worked out anew on each call, from the
 * override if one is set and else from the environment. Separators go from identifier to ICU name
 * to number format to symbol, while code pages come from a table and ICU only confirms that the
 * locale exists. The override is atomic, as it is the state that callers share.
 */
#include "platform/winapi/core/Locale.h"

#include <unicode/uloc.h>
#include <unicode/unum.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "platform/winapi/core/Errors.h"

namespace {

constexpr LCID kEnglishUS = 0x0409;

struct TLocaleName {
  std::string_view name;  // language, then "_" and country
  LCID id;
};

// The first entry of a language is its default country.
constexpr TLocaleName kLocales[] = {
    {"bg_BG", 0x0402}, {"ca_ES", 0x0403}, {"zh_TW", 0x0404}, {"zh_CN", 0x0804}, {"zh_HK", 0x0C04},
    {"cs_CZ", 0x0405}, {"da_DK", 0x0406}, {"de_DE", 0x0407}, {"de_CH", 0x0807}, {"de_AT", 0x0C07},
    {"de_LU", 0x1007}, {"de_LI", 0x1407}, {"el_GR", 0x0408}, {"en_US", 0x0409}, {"en_GB", 0x0809},
    {"en_AU", 0x0C09}, {"en_CA", 0x1009}, {"en_NZ", 0x1409}, {"en_IE", 0x1809}, {"es_ES", 0x0C0A},
    {"es_MX", 0x080A}, {"fi_FI", 0x040B}, {"fr_FR", 0x040C}, {"fr_BE", 0x080C}, {"fr_CA", 0x0C0C},
    {"fr_CH", 0x100C}, {"he_IL", 0x040D}, {"hu_HU", 0x040E}, {"is_IS", 0x040F}, {"it_IT", 0x0410},
    {"it_CH", 0x0810}, {"ja_JP", 0x0411}, {"ko_KR", 0x0412}, {"nl_NL", 0x0413}, {"nl_BE", 0x0813},
    {"nb_NO", 0x0414}, {"no_NO", 0x0414}, {"nn_NO", 0x0814}, {"pl_PL", 0x0415}, {"pt_BR", 0x0416},
    {"pt_PT", 0x0816}, {"ro_RO", 0x0418}, {"ru_RU", 0x0419}, {"hr_HR", 0x041A}, {"sk_SK", 0x041B},
    {"sq_AL", 0x041C}, {"sv_SE", 0x041D}, {"sv_FI", 0x081D}, {"th_TH", 0x041E}, {"tr_TR", 0x041F},
    {"id_ID", 0x0421}, {"uk_UA", 0x0422}, {"be_BY", 0x0423}, {"sl_SI", 0x0424}, {"et_EE", 0x0425},
    {"lv_LV", 0x0426}, {"lt_LT", 0x0427}, {"vi_VN", 0x042A}, {"sr_RS", 0x241A}, {"mk_MK", 0x042F},
};

// 0 means that no override is set, so 0 itself can't be forced as the default.
std::atomic<LCID> gOverride{0};

struct TLanguageCodePage {
  WORD PrimaryLanguage;
  UINT CodePage;
};

// Default ANSI code pages by primary language; languages not listed have only Unicode. Chinese
// and Serbian depend on the sublanguage as well (LanguageCodePage).
constexpr TLanguageCodePage kLanguageCodePages[] = {
    {0x01, 1256}, {0x02, 1251}, {0x03, 1252}, {0x05, 1250}, {0x06, 1252}, {0x07, 1252}, {0x08, 1253},
    {0x09, 1252}, {0x0A, 1252}, {0x0B, 1252}, {0x0C, 1252}, {0x0D, 1255}, {0x0E, 1250}, {0x0F, 1252},
    {0x10, 1252}, {0x11, 932},  {0x12, 949},  {0x13, 1252}, {0x14, 1252}, {0x15, 1250}, {0x16, 1252},
    {0x17, 1252}, {0x18, 1250}, {0x19, 1251}, {0x1A, 1250}, {0x1B, 1250}, {0x1C, 1250}, {0x1D, 1252},
    {0x1E, 874},  {0x1F, 1254}, {0x20, 1256}, {0x21, 1252}, {0x22, 1251}, {0x23, 1251}, {0x24, 1250},
    {0x25, 1257}, {0x26, 1257}, {0x27, 1257}, {0x29, 1256}, {0x2A, 1258}, {0x2D, 1252}, {0x2F, 1251},
    {0x36, 1252}, {0x38, 1252}, {0x3E, 1252}, {0x3F, 1251}, {0x41, 1252},
};

// The low 10 bits are the language and the next 6 the sublanguage: 0x0415 gives 0x15 and 1, so
// 1250; 0x0804 gives 0x04 and 2, so 936.
UINT LanguageCodePage(LCID aLocale) {
  const WORD language = aLocale & 0x3FF;
  const WORD sublanguage = (aLocale >> 10) & 0x3F;
  if (language == 0x04) return sublanguage == 2 || sublanguage == 4 ? 936 : 950;
  if (language == 0x1A && (sublanguage == 3 || sublanguage == 7)) return 1251;
  for (const auto& entry : kLanguageCodePages)
    if (entry.PrimaryLanguage == language) return entry.CodePage;
  return 0;
}

// aText with its NUL into aData of aCount units, as GetLocaleInfoW answers.
int DeliverText(std::u16string_view aText, LPWSTR aData, int aCount) {
  const int needed = static_cast<int>(aText.size()) + 1;
  // Comes before aData is touched, since a caller asking for the size may pass nil.
  if (aCount == 0) return needed;
  // A buffer that is too short is left as it was, with no partial text: "1250" needs 5 units, so 4
  // fail.
  if (aCount < needed) return FailWith(ERROR_INSUFFICIENT_BUFFER, 0);
  std::copy(aText.begin(), aText.end(), aData);
  aData[aText.size()] = u'\0';
  return needed;
}

// unique_ptr skips the deleter for nil, so a failed unum_open leaves nothing to close.
struct NumberFormatClose {
  void operator()(UNumberFormat* aFormat) const { unum_close(aFormat); }
};
using NumberFormatPtr = std::unique_ptr<UNumberFormat, NumberFormatClose>;

}  // namespace

LCID LocaleNameToLCID(std::string_view aName) {
  // Without a '.' or '@' find_first_of answers npos, and substr then keeps the whole name.
  aName = aName.substr(0, aName.find_first_of(".@"));
  const std::string_view language = aName.substr(0, aName.find('_'));
  const TLocaleName* first = nullptr;
  for (const auto& locale : kLocales) {
    if (locale.name == aName) return locale.id;
    // Remembers the language's first entry but goes on, as an exact match may follow: "de_AT"
    // passes de_DE and still answers 0x0C07, while "de_XX" ends with 0x0407.
    if (!first && locale.name.substr(0, locale.name.find('_')) == language) first = &locale;
  }
  return first ? first->id : kEnglishUS;
}

LCID GetUserDefaultLCID() {
  if (const LCID set = gOverride.load()) return set;
  for (const char* variable : {"LC_ALL", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable set to an empty text counts as unset, so an empty LC_ALL lets LANG decide.
    if (value && *value) return LocaleNameToLCID(value);
  }
  return kEnglishUS;
}

LANGID GetUserDefaultLangID() { return static_cast<LANGID>(GetUserDefaultLCID() & 0xFFFF); }

LCID SetUserDefaultLCID(LCID aLocale) { return gOverride.exchange(aLocale); }

bool IcuLocaleName(LCID aLocale, std::string& aName) {
  // Resolved before the invariant test, so that a default overridden with LOCALE_INVARIANT answers
  // "root" too.
  if (aLocale == LOCALE_USER_DEFAULT || aLocale == LOCALE_SYSTEM_DEFAULT || aLocale == 0)
    aLocale = GetUserDefaultLCID();
  if (aLocale == LOCALE_INVARIANT) {
    aName = "root";
    return true;
  }
  char name[ULOC_FULLNAME_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = uloc_getLocaleForLCID(aLocale, name, sizeof name, &status);
  if (U_FAILURE(status) || length <= 0) return false;
  aName.assign(name, static_cast<size_t>(length));
  return true;
}

bool LocaleAnsiCodePage(LCID aLocale, UINT& aCodePage) {
  std::string name;
  if (!IcuLocaleName(aLocale, name)) return false;
  if (aLocale == LOCALE_USER_DEFAULT || aLocale == LOCALE_SYSTEM_DEFAULT || aLocale == 0) aLocale = GetUserDefaultLCID();
  // The invariant locale's language, 0x7F, is not in the table and would otherwise answer 0.
  aCodePage = aLocale == LOCALE_INVARIANT ? 1252 : LanguageCodePage(aLocale);
  return true;
}

int GetLocaleInfoW(LCID aLocale, LCTYPE aType, LPWSTR aData, int aCount) {
  if (aCount < 0 || (aCount > 0 && !aData)) return FailWith(ERROR_INVALID_PARAMETER, 0);
  if (aType == LOCALE_IDEFAULTANSICODEPAGE) {
    UINT codePage = 0;
    if (!LocaleAnsiCodePage(aLocale, codePage)) return FailWith(ERROR_INVALID_PARAMETER, 0);
    // A locale with only Unicode succeeds with the text "0", which a caller must tell from the
    // result 0 of a failure.
    const std::string digits = std::to_string(codePage);
    return DeliverText(std::u16string(digits.begin(), digits.end()), aData, aCount);
  }
  UNumberFormatSymbol symbol;
  switch (aType) {
    case LOCALE_SDECIMAL: symbol = UNUM_DECIMAL_SEPARATOR_SYMBOL; break;
    case LOCALE_STHOUSAND: symbol = UNUM_GROUPING_SEPARATOR_SYMBOL; break;
    default: return FailWith(ERROR_INVALID_FLAGS, 0);
  }
  std::string locale;
  if (!IcuLocaleName(aLocale, locale)) return FailWith(ERROR_INVALID_PARAMETER, 0);
  UErrorCode status = U_ZERO_ERROR;
  const NumberFormatPtr format(unum_open(UNUM_DECIMAL, nullptr, 0, locale.c_str(), nullptr, &status));
  UChar text[16];
  // After a failed unum_open the format is nil, so the symbol is not asked for and the status goes
  // on to the check below. A symbol longer than the 16 units sets a failing status as well.
  const int32_t length = U_SUCCESS(status) ? unum_getSymbol(format.get(), symbol, text, std::size(text), &status) : 0;
  if (U_FAILURE(status)) return FailWith(ERROR_INVALID_PARAMETER, 0);
  return DeliverText(std::u16string_view(reinterpret_cast<const char16_t*>(text), static_cast<size_t>(length)), aData, aCount);
}
