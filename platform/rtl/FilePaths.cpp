/*
 * Splits a name at its last delimiter; the two parts joined give the whole name again.
 */
#include "platform/rtl/FilePaths.h"

String ExtractFilePath(const String& aFileName) {
  const size_t delimiter = aFileName.rfind(PathDelim);
  return delimiter == String::npos ? String() : aFileName.substr(0, delimiter + 1);
}

String ExtractFileName(const String& aFileName) {
  return aFileName.substr(ExtractFilePath(aFileName).size());
}
