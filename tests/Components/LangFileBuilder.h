#pragma once
// Language data files of version 768 for fixtures: the bytes of a file built from languages and
// captions.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/rtl/RtlString.h"
#include "tests/Components/LangFileEncoder.h"
#include "tests/support/TestFiles.h"

struct TTestLanguage {
  std::u16string Name;
  uint32_t Id;
  bool Default = false;
};

struct TTestCaption {
  uint32_t Id;
  std::string Name;
  std::vector<std::u16string> Words;  // one per language; empty: no text
};

inline std::string LangFileBytes(const std::vector<TTestLanguage>& aLanguages,
                                 const std::vector<TTestCaption>& aCaptions) {
  TLangFileEncoder file;
  file.Header(768).Int(static_cast<int32_t>(aLanguages.size()));
  for (const TTestLanguage& language : aLanguages)
    file.Wide(language.Name).Ansi("XXX").Ansi("xx_XX").Int(static_cast<int32_t>(language.Id)).Byte(language.Default);
  file.Int(static_cast<int32_t>(aCaptions.size()));
  for (const TTestCaption& caption : aCaptions) {
    file.Int(static_cast<int32_t>(caption.Id)).Ansi(caption.Name);
    for (size_t i = 0; i < aLanguages.size(); ++i) file.Wide(i < caption.Words.size() ? caption.Words[i] : u"");
  }
  return file.Bytes();
}

