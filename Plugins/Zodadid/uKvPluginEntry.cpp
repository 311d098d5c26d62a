/*
 * Takes a reference to the new plug-in, swaps it into the caller's variable and calls Initialize
 * through that variable, raising on any answer but prDone.
 */
#include "Plugins/Zodadid/uKvPluginEntry.h"

#include <utility>

#include "Plugins/Zodadid/uKvOutParam.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Interfaced.h"
#include "platform/rtl/RtlString.h"

void InitializePlugin(IKvPlugin* aObject, IKvPlugin** aPlugin, const WCHAR* aRegRoot, int32_t aLanguageId,
                      IKalvo* aKalvo) {
  const TComPtr<IKalvo> kalvo(aKalvo);
  TComPtr<IKvPlugin> plugin(aObject);
  IKvPlugin*& variable = OutParam(aPlugin);
  // The previous plug-in is released only after the variable holds the new one.
  if (IKvPlugin* previous = std::exchange(variable, plugin.Detach())) previous->Release();
  const TOwnedBstr regRoot = OwnedBstr(WideToString(aRegRoot));
  TKvpResult result = prFailed;
  OleCheck(variable->Initialize(regRoot.get(), aLanguageId, kalvo.get(), &result));
  if (result != prDone) throw Exception("Failed to initialize the plugin!");
}
