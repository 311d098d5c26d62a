#include "platform/rtl/FileKinds.h"

#include <filesystem>
#include <system_error>

bool IsRegularFile(const String& aFileName) {
  std::error_code error;
  return std::filesystem::is_regular_file(StringToUtf8(aFileName), error);
}
