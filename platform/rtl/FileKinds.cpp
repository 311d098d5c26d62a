#include "platform/rtl/FileKinds.h"

#include <filesystem>
#include <system_error>

namespace {

// The kind of file aFileName names; none when it cannot be told.
std::filesystem::file_type TypeOf(const String& aFileName, bool aFollowLinks) {
  std::error_code error;
  const std::filesystem::path path = StringToUtf8(aFileName);
  return (aFollowLinks ? std::filesystem::status(path, error) : std::filesystem::symlink_status(path, error)).type();
}

}  // namespace

bool IsPipeOrDevice(const String& aFileName) {
  using enum std::filesystem::file_type;
  const std::filesystem::file_type type = TypeOf(aFileName, true);
  return type == fifo || type == character || type == block || type == socket;
}

bool IsNamedPipe(const String& aFileName) { return TypeOf(aFileName, true) == std::filesystem::file_type::fifo; }

bool IsPlainFile(const String& aFileName) { return TypeOf(aFileName, false) == std::filesystem::file_type::regular; }
