// Writes small valid language data files of each version into the folder given:
//   langdataseeds FOLDER
#include <string>

#include "fuzz/SeedFiles.h"
#include "tests/Components/LangFileEncoder.h"

namespace {

// Two languages and three captions; version 256 has 8-bit names and words.
std::string Seed(int32_t aVersion) {
  TLangFileEncoder file;
  file.Header(aVersion).Int(2);
  auto text = [&](std::u16string_view aWide, std::string_view aAnsi) -> TLangFileEncoder& {
    return aVersion == 256 ? file.Ansi(aAnsi) : file.Wide(aWide);
  };
  text(u"Polski", "Polski").Ansi("PLK");
  if (aVersion == 768) file.Ansi("pl_PL");
  file.Int(0x0415).Byte(1);
  text(u"English", "English").Ansi("ENU");
  if (aVersion == 768) file.Ansi("en_US");
  file.Int(0x0409).Byte(0);
  file.Int(3);
  file.Int(1).Ansi("sFile");
  text(u"Plik", "Plik");
  text(u"File", "File");
  file.Int(2).Ansi("");
  text(u"Zażółć", "Za\xBF\xF3\xB3\xE6");
  text(u"", "");
  file.Int(-1).Ansi("sLast");
  text(u"", "");
  text(u"Last", "Last");
  return file.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
  TSeedFiles seeds;
  for (int32_t version : {256, 512, 768}) seeds.emplace_back("seed-" + std::to_string(version) + ".zld", Seed(version));
  return WriteSeedFiles(argc, argv, "langdataseeds", seeds);
}
