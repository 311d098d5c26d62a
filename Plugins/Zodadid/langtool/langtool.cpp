// Writes a language data file from readable sources:
//   langtool OUTPUT.zld CAPTIONS LANGUAGE...
// CAPTIONS holds lines "identifier = name"; each LANGUAGE file holds the header lines
// "name = ", "symbol = ", "tag = ", "id = " (hexadecimal with 0x, or decimal) and
// "default = yes|no", then one line "identifier = text" for every caption. Files are UTF-8;
// blank lines and lines starting with '#' are skipped. A value runs from behind "= " to the
// end of the line.
#include <charconv>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Components/uZkWLangData.h"
#include "platform/winapi/core/Utf8.h"

namespace {

struct TEntry {
  std::string key;
  std::string value;
  int line;
};

// A fault in a source file; line 0 stands for the whole file.
class TSourceError : public std::runtime_error {
 public:
  TSourceError(const std::string& aFile, int aLine, const std::string& aMessage)
      : std::runtime_error(aFile + (aLine > 0 ? ":" + std::to_string(aLine) : "") + ": " + aMessage) {}
};

// The "key = value" lines of a file, in order; a key given twice is an error.
std::vector<TEntry> ReadEntries(const std::string& aFile) {
  std::ifstream in(aFile, std::ios::binary);
  if (!in) throw TSourceError(aFile, 0, "cannot open the file");
  std::vector<TEntry> entries;
  std::map<std::string, int> seen;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty() || text[0] == '#') continue;
    const size_t equals = text.find(" = ");
    if (equals == std::string::npos || equals == 0) throw TSourceError(aFile, line, "expected \"key = value\"");
    TEntry entry{text.substr(0, equals), text.substr(equals + 3), line};
    if (!seen.emplace(entry.key, line).second) throw TSourceError(aFile, line, "\"" + entry.key + "\" given twice");
    entries.push_back(std::move(entry));
  }
  return entries;
}

// A caption or language identifier: decimal, or hexadecimal after "0x".
bool ParseNumber(const std::string& aText, uint32_t& aValue) {
  const bool hex = aText.starts_with("0x");
  const char* first = aText.data() + (hex ? 2 : 0);
  const char* last = aText.data() + aText.size();
  const auto [end, error] = std::from_chars(first, last, aValue, hex ? 16 : 10);
  return first != last && error == std::errc() && end == last;
}

// Language symbols, tags and caption names are 8-bit text: plain ASCII here.
AnsiString Ascii(const std::string& aFile, const TEntry& aEntry) {
  for (unsigned char c : aEntry.value)
    if (c < 0x20 || c > 0x7E) throw TSourceError(aFile, aEntry.line, "\"" + aEntry.key + "\" must be ASCII");
  return aEntry.value;
}

// A language name or caption text: well-formed UTF-8.
String Text(const std::string& aFile, const TEntry& aEntry) {
  if (!IsWellFormedUtf8(aEntry.value)) throw TSourceError(aFile, aEntry.line, "\"" + aEntry.key + "\" is not valid UTF-8");
  return Utf8ToString(aEntry.value);
}

struct TCaptionSource {
  uint32_t id;
  AnsiString name;
};

std::vector<TCaptionSource> ReadCaptions(const std::string& aFile) {
  std::vector<TCaptionSource> captions;
  for (const TEntry& entry : ReadEntries(aFile)) {
    uint32_t id;
    if (!ParseNumber(entry.key, id)) throw TSourceError(aFile, entry.line, "\"" + entry.key + "\" is no identifier");
    captions.push_back({id, Ascii(aFile, entry)});
  }
  return captions;
}

// Adds the language of aFile to the store and gives every caption its text.
void AddLanguage(TZkWTranslations& aStore, const std::string& aFile) {
  std::map<std::string, TEntry> header;
  std::map<uint32_t, TEntry> texts;
  for (TEntry& entry : ReadEntries(aFile)) {
    uint32_t id;
    if (ParseNumber(entry.key, id)) {
      if (aStore.Captions()->IndexById(id) < 0)
        throw TSourceError(aFile, entry.line, "caption " + entry.key + " is not in the caption list");
      if (entry.value.empty()) throw TSourceError(aFile, entry.line, "caption " + entry.key + " has no text");
      texts.emplace(id, std::move(entry));
    } else if (entry.key == "name" || entry.key == "symbol" || entry.key == "tag" || entry.key == "id" ||
               entry.key == "default") {
      header.emplace(entry.key, std::move(entry));
    } else {
      throw TSourceError(aFile, entry.line, "unknown key \"" + entry.key + "\"");
    }
  }
  for (const char* key : {"name", "symbol", "tag", "id", "default"})
    if (!header.contains(key)) throw TSourceError(aFile, 0, std::string("no \"") + key + "\" line");

  uint32_t langId;
  const TEntry& idEntry = header.at("id");
  if (!ParseNumber(idEntry.value, langId) || langId > 0xFFFF)
    throw TSourceError(aFile, idEntry.line, "\"" + idEntry.value + "\" is no language identifier");
  const TEntry& defaultEntry = header.at("default");
  if (defaultEntry.value != "yes" && defaultEntry.value != "no")
    throw TSourceError(aFile, defaultEntry.line, "default is \"yes\" or \"no\"");

  auto owned = std::make_unique<TZkWLanguage>(aStore.Languages(), Text(aFile, header.at("name")),
                                              Ascii(aFile, header.at("symbol")), Ascii(aFile, header.at("tag")),
                                              langId, defaultEntry.value == "yes");
  aStore.Languages()->AddLanguage(owned.get());
  TZkWLanguage* language = owned.release();

  TZkWCaptions& captions = *aStore.Captions();
  for (int i = 0; i < captions.Count(); ++i) {
    const auto text = texts.find(captions[i]->Id());
    if (text == texts.end())
      throw TSourceError(aFile, 0, "no text for caption " + std::to_string(captions[i]->Id()));
    captions[i]->AddWord(language, Text(aFile, text->second));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: langtool OUTPUT.zld CAPTIONS LANGUAGE...\n";
    return 2;
  }
  try {
    TZkWTranslations store;
    for (const TCaptionSource& source : ReadCaptions(argv[2])) {
      auto caption = std::make_unique<TZkWCaption>(store.Captions(), true, source.id, source.name);
      store.Captions()->AddCaption(caption.get());
      caption.release();
    }
    for (int i = 3; i < argc; ++i) AddLanguage(store, argv[i]);
    if (!store.WriteLangData(Utf8ToString(argv[1]))) {
      std::cerr << "langtool: cannot write " << argv[1] << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "langtool: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
