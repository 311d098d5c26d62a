#include "platform/rtl/FileKinds.h"

#include <filesystem>
#include <system_error>

namespace {

std::filesystem::file_status StatusOf(const String& aFileName) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(StringToUtf8(aFileName), error);
  return error ? std::filesystem::file_status() : status;
}

}  // namespace

bool IsPipeOrDevice(const String& aFileName) {
  const std::filesystem::file_status status = StatusOf(aFileName);
  return std::filesystem::is_fifo(status) || std::filesystem::is_character_file(status) ||
         std::filesystem::is_block_file(status) || std::filesystem::is_socket(status);
}

bool IsNamedPipe(const String& aFileName) { return std::filesystem::is_fifo(StatusOf(aFileName)); }

bool IsPlainFile(const String& aFileName) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::symlink_status(StringToUtf8(aFileName), error));
}
