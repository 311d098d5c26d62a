// The module's entry point.
#include "Plugins/Zodadid/uKvPluginEntry.h"
#include "Plugins/Zodadid/uPluginMain.h"

// C linkage and default visibility let the symbol be found by its plain name; each call makes a
// new plug-in.
extern "C" __attribute__((visibility("default"))) void KvpInitialize(IKvPlugin** aPlugin, const WCHAR* aRegRoot,
                                                                     int32_t aLanguageId, IKalvo* aKalvo) {
  InitializePlugin(new TPluginMain(), aPlugin, aRegRoot, aLanguageId, aKalvo);
}
