#pragma once
// A plug-in obtained from a module through its entry point, with the host's application
// interface; releases the plug-in before the module goes.
#include <cstdint>
#include <filesystem>

#include "HostInterfaces/uIKvPlugin.h"
#include "host/KvKalvo.h"
#include "host/KvModule.h"
#include "platform/rtl/Interfaced.h"

class TKvSession {
 public:
  // Raises EKvHostError when the module does not load or its entry point fails.
  TKvSession(const std::filesystem::path& aModule, int32_t aLanguageId);

  IKvPlugin& Plugin() const { return *fPlugin.get(); }
  // Calls Finalize; raises when it fails or does not answer prDone.
  void Finalize();

  // The registry root that the host gives the plug-in: the host's own key.
  static constexpr const char16_t* kRegRoot = u"Software\\Kvhost\\Kalvo";

 private:
  TKvModule fModule;
  TComPtr<IKalvo> fKalvo;
  TComPtr<IKvPlugin> fPlugin;
};
