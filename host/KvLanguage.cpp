/*
 * Looks the identifier up in the language file's table, falls back to the table's default, and
 * words the outcome as one line. An unreadable file or an empty table also gives a line, not an
 * error.
 */
#include "host/KvLanguage.h"

#include "Components/uZkWLangData.h"
#include "host/KvExcerpt.h"
#include "host/KvNames.h"
#include "platform/rtl/RtlString.h"

namespace {

// A language as the file names it, and its identifier.
std::string LanguageText(const TZkWLanguage& aLanguage) {
  // The name comes from the file, so Excerpt limits its length and escapes control characters.
  return Excerpt(StringToUtf8(aLanguage.Name())) + " (" + HexText(aLanguage.Id(), 4) + ")";
}

}  // namespace

std::string LanguageLine(const std::filesystem::path& aModule, int32_t aLanguageId) {
  // Only the last extension is replaced: "/opt/a.b.so" becomes "/opt/a.b.zld".
  const std::filesystem::path file = std::filesystem::absolute(aModule).replace_extension(".zld");
  const std::string asked = HexText(static_cast<uint32_t>(aLanguageId), 4);
  TZkWTranslations store;
  if (!store.ReadLangData(Utf8ToString(file.string())))
    return "Language: none, its language file cannot be read";
  const TZkWLanguages& languages = *store.Languages();
  if (const TZkWLanguage* language = languages.LanguageById(static_cast<uint32_t>(aLanguageId)))
    return "Language: " + LanguageText(*language);
  // Reached only when the identifier is not in the table.
  if (const TZkWLanguage* fallback = languages.GetDefault())
    return "Language: " + LanguageText(*fallback) + ", the language file's default: it has no " + asked;
  return "Language: none, the language file holds none";  // a file with a language has a default
}
