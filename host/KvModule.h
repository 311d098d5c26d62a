#pragma once
// A plug-in module loaded into the host's process, and its entry point.
#include <filesystem>

#include "HostInterfaces/uIKvPlugin.h"

class TKvModule {
 public:
  // Raises EKvHostError when the file does not load or lacks the entry point.
  explicit TKvModule(const std::filesystem::path& aPath);
  ~TKvModule();
  TKvModule(const TKvModule&) = delete;
  TKvModule& operator=(const TKvModule&) = delete;

  TKvpInitializeProc Entry() const { return fEntry; }

  // The module's file beside the running executable.
  static std::filesystem::path Beside();

 private:
  void* fHandle = nullptr;
  TKvpInitializeProc fEntry = nullptr;
};
