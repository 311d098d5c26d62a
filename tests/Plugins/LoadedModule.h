#pragma once
// The built module, loaded once for a suite of tests, and its plug-in as the host obtains it.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include "platform/rtl/Interfaced.h"
#include "tests/Plugins/TestDoubles.h"

class TLoadedModuleTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { Open(ZK_BIN_DIR "/Zodadid352ZID.so"); }
  static void TearDownTestSuite() {
    if (theModule) dlclose(theModule);
    theModule = nullptr;
  }

  // Loads the module file aFileName (a copy elsewhere is a module of its own).
  static void Open(const char* aFileName) {
    theModule = dlopen(aFileName, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(theModule, nullptr) << dlerror();
    theEntry = reinterpret_cast<TKvpInitializeProc>(dlsym(theModule, "KvpInitialize"));
    ASSERT_NE(theEntry, nullptr);
  }

  // The plug-in from the entry point, initialised with kalvo and the language aLanguageId.
  void StartPlugin(int32_t aLanguageId) {
    theEntry(plugin.Out(), u"Software\\Kalvo\\Plugins", aLanguageId, &kalvo);
    ASSERT_TRUE(plugin);
  }

  static inline void* theModule = nullptr;
  static inline TKvpInitializeProc theEntry = nullptr;
  TFakeKalvo kalvo;
  TComPtr<IKvPlugin> plugin;
};
