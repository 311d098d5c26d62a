#include "platform/rtl/FileKinds.h"

#include <filesystem>
#include <system_error>

namespace {

// The kind of file aFileName names, symbolic links followed; none when it cannot be told.
std::filesystem::file_type TypeOf(const String& aFileName) {
  std::error_code error;
  return std::filesystem::status(std::filesystem::path(StringToUtf8(aFileName)), error).type();
}

}  // namespace

bool IsPipeOrDevice(const String& aFileName) {
  using enum std::filesystem::file_type;
  const std::filesystem::file_type type = TypeOf(aFileName);
  return type == fifo || type == character || type == block || type == socket;
}
