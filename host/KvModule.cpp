#include "host/KvModule.h"

#include <dlfcn.h>

#include <system_error>

#include "host/KvHostError.h"

namespace {
constexpr const char* kModuleFileName = "Zodadid352ZID.so";
constexpr const char* kEntryName = "KvpInitialize";
}  // namespace

TKvModule::TKvModule(const std::filesystem::path& aPath) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(aPath, error);
  if (status.type() == std::filesystem::file_type::not_found)
    throw EKvHostError("module not found: " + aPath.string());
  if (error) throw EKvHostError("cannot load module " + aPath.string() + ": " + error.message());
  // The loader would wait on a pipe and read a device for ever.
  if (status.type() != std::filesystem::file_type::regular)
    throw EKvHostError("cannot load module " + aPath.string() + ": not a regular file");
  // A full path: the loader would look for a file name alone on its search path instead.
  fHandle = dlopen(std::filesystem::absolute(aPath).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!fHandle) throw EKvHostError("cannot load module " + aPath.string() + ": " + dlerror());
  fEntry = reinterpret_cast<TKvpInitializeProc>(dlsym(fHandle, kEntryName));
  if (!fEntry) {
    dlclose(fHandle);
    throw EKvHostError("module " + aPath.string() + " has no entry point " + kEntryName);
  }
}

TKvModule::~TKvModule() { dlclose(fHandle); }

std::filesystem::path TKvModule::Beside() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / kModuleFileName;
}
