#pragma once
// The language of the plug-in's texts. The plug-in's interface does not say which it took, so
// kvhost reads the language file beside the module (its base name with ".zld") and takes the
// language as the plug-in does: the one asked for, or else the file's default.
#include <cstdint>
#include <filesystem>
#include <string>

// "Language: Polski (0x0415)", or which language came instead of aLanguageId and why.
std::string LanguageLine(const std::filesystem::path& aModule, int32_t aLanguageId);
