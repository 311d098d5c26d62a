// The built-in table of Windows languages: LANGID, tag, abbreviation and own name.
#include <array>

#include "Components/uZkWLangData.h"

namespace {

// Holds a fixed table of languages and finds a row by its LANGID. ReadFrom uses it to supply the
// tags that files of versions 256 and 512 do not carry. The low ten bits of an identifier are the
// primary language and the bits above them the sublanguage: 0x0407, 0x0807 and 0x0C07 are all
// German (0x07), with sublanguages 1, 2 and 3. The rows are not sorted by identifier, so the
// lookup goes through them from the front. A tag does not identify a row, since "es_ES" stands in
// two of them.
constexpr std::array<TZkWLanguageInfo, 79> kZkWLanguageInfos = {{
    {u"Български", "BGR", 0x0402, "bg_BG"},
    {u"Català", "CAT", 0x0403, "ca_ES"},
    {u"Čeština", "CSY", 0x0405, "cs_CZ"},
    {u"Dansk", "DAN", 0x0406, "da_DK"},
    {u"Ελληνικά", "ELL", 0x0408, "el_GR"},
    {u"Suomi", "FIN", 0x040B, "fi_FI"},
    {u"Polski", "PLK", 0x0415, "pl_PL"},
    {u"Română", "ROM", 0x0418, "ro_RO"},
    {u"Русский", "RUS", 0x0419, "ru_RU"},
    {u"Hrvatski", "HRV", 0x041A, "hr_HR"},
    {u"Српски", "SRB", 0x0C1A, "sr_CS"},
    {u"Srpski", "SRL", 0x081A, "sr_RS"},
    {u"Slovenčina", "SKY", 0x041B, "sk_SK"},
    {u"Shqip", "SQI", 0x041C, "sq_AL"},
    {u"Türkçe", "TRK", 0x041F, "tr_TR"},
    {u"Bahasa Indonesia", "IND", 0x0421, "id_ID"},
    {u"Українська", "UKR", 0x0422, "uk_UA"},
    {u"Беларуская", "BEL", 0x0423, "be_BY"},
    {u"Slovenščina", "SLV", 0x0424, "sl_SI"},
    {u"Eesti", "ETI", 0x0425, "et_EE"},
    {u"Latviešu", "LVI", 0x0426, "lv_LV"},
    {u"Lietuvių", "LTH", 0x0427, "lt_LT"},
    {u"Euskara", "EUQ", 0x042D, "eu_ES"},
    {u"Afrikaans", "AFK", 0x0436, "af_AF"},
    {u"Føroyskt", "FOS", 0x0438, "fo_FO"},
    {u"Magyar", "HUN", 0x040E, "hu_HU"},
    {u"Íslenska", "ISL", 0x040F, "is_IS"},
    {u"中文(简体)", "CHS", 0x0804, "zh_CN"},
    {u"Deutsch (Deutschland)", "DEU", 0x0407, "de_DE"},
    {u"Deutsch (Schweiz)", "DES", 0x0807, "de_CH"},
    {u"Deutsch (Österreich)", "DEA", 0x0C07, "de_AT"},
    {u"Deutsch (Luxemburg)", "DEL", 0x1007, "de_LU"},
    {u"Deutsch (Liechtenstein)", "DEC", 0x1407, "de_LI"},
    {u"English (United States)", "ENU", 0x0409, "en_US"},
    {u"English (United Kingdom)", "ENG", 0x0809, "en_GB"},
    {u"English (Australia)", "ENA", 0x0C09, "en_AU"},
    {u"English (Canada)", "ENC", 0x1009, "en_CA"},
    {u"English (New Zealand)", "ENZ", 0x1409, "en_NZ"},
    {u"English (Ireland)", "ENI", 0x1809, "en_IE"},
    {u"English (South Africa)", "ENS", 0x1C09, "en_ZA"},
    {u"English (Jamaica)", "ENJ", 0x2009, "en_JM"},
    {u"English (Caribbean)", "ENB", 0x2409, "en_CB"},
    {u"English (Belize)", "ENL", 0x2809, "en_BZ"},
    {u"English (Trinidad and Tobago)", "ENT", 0x2C09, "en_TT"},
    {u"Español (Tradicional)", "ESP", 0x040A, "es_ES"},
    {u"Español (México)", "ESM", 0x080A, "es_MX"},
    {u"Español (Moderno)", "ESN", 0x0C0A, "es_ES"},
    {u"Español (Guatemala)", "ESG", 0x100A, "es_GT"},
    {u"Español (Costa Rica)", "ESC", 0x140A, "es_CR"},
    {u"Español (Panamá)", "ESA", 0x180A, "es_PA"},
    {u"Español (República Dominicana)", "ESD", 0x1C0A, "es_DO"},
    {u"Español (Venezuela)", "ESV", 0x200A, "es_VE"},
    {u"Español (Colombia)", "ESO", 0x240A, "es_CO"},
    {u"Español (Perú)", "ESR", 0x280A, "es_PE"},
    {u"Español (Argentina)", "ESS", 0x2C0A, "es_AR"},
    {u"Español (Ecuador)", "ESF", 0x300A, "es_EC"},
    {u"Español (Chile)", "ESL", 0x340A, "es_CL"},
    {u"Español (Uruguay)", "ESY", 0x380A, "es_UY"},
    {u"Español (Paraguay)", "ESZ", 0x3C0A, "es_PY"},
    {u"Español (Bolivia)", "ESB", 0x400A, "es_BO"},
    {u"Español (El Salvador)", "ESE", 0x440A, "es_SV"},
    {u"Español (Honduras)", "ESH", 0x480A, "es_HN"},
    {u"Español (Nicaragua)", "ESI", 0x4C0A, "es_NI"},
    {u"Español (Puerto Rico)", "ESU", 0x500A, "es_PR"},
    {u"Français (France)", "FRA", 0x040C, "fr_FR"},
    {u"Français (Belgique)", "FRB", 0x080C, "fr_BE"},
    {u"Français (Canada)", "FRC", 0x0C0C, "fr_CA"},
    {u"Français (Suisse)", "FRS", 0x100C, "fr_CH"},
    {u"Français (Luxembourg)", "FRL", 0x140C, "fr_LU"},
    {u"Italiano (Italia)", "ITA", 0x0410, "it_IT"},
    {u"Italiano (Svizzera)", "ITS", 0x0810, "it_CH"},
    {u"Nederlands (Nederland)", "NLD", 0x0413, "nl_NL"},
    {u"Nederlands (België)", "NLB", 0x0813, "nl_BE"},
    {u"Norsk (Bokmål)", "NOR", 0x0414, "nb_NO"},
    {u"Norsk (Norge)", "NON", 0x0814, "no_NO"},
    {u"Português (Brasil)", "PTB", 0x0416, "pt_BR"},
    {u"Português (Portugal)", "PTG", 0x0816, "pt_PT"},
    {u"Svenska (Sverige)", "SVE", 0x041D, "sv_SE"},
    {u"Svenska (Finland)", "SVF", 0x081D, "sv_FI"},
}};

// An array given fewer rows than its declared size fills the rest with zeros, and no compiler
// error tells of it. Such a row shows by its zero Id: with 78 rows written and a size of 79, the
// last one would have it.
constexpr bool AllRowsFilled() {
  for (const TZkWLanguageInfo& info : kZkWLanguageInfos)
    if (info.Id == 0) return false;
  return true;
}
// Makes a row removed without lowering the array size stop the build; a row too many is already
// refused by the initializer. It also ensures that looking up 0 finds nothing.
static_assert(AllRowsFilled());

}  // namespace

// Compares the whole identifier, sublanguage included: 0x0409 finds "en_US", but the bare primary
// language 0x0009 finds nothing. The result points into the constant table, so it stays valid for
// the whole run and must not be freed. An unlisted identifier gives nullptr, which the caller has
// to check before it reads the tag.
const TZkWLanguageInfo* FindLanguageInfo(uint32_t aId) {
  for (const TZkWLanguageInfo& info : kZkWLanguageInfos)
    if (info.Id == aId) return &info;
  return nullptr;
}
