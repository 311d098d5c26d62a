#include "Plugins/Zodadid/uKvPluginEntry.h"

#include <utility>

#include "Plugins/Zodadid/uKvOutParam.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Interfaced.h"
#include "platform/winapi/Bstr.h"

namespace {

// An OLE string owned for the duration of a call.
class TCallString {
 public:
  explicit TCallString(const WCHAR* aText) : fText(StringToBstr(WideToString(aText))) {}
  ~TCallString() { SysFreeString(fText); }
  TCallString(const TCallString&) = delete;
  TCallString& operator=(const TCallString&) = delete;
  BSTR get() const { return fText; }

 private:
  BSTR fText;
};

}  // namespace

void InitializePlugin(IKvPlugin* aObject, IKvPlugin** aPlugin, const WCHAR* aRegRoot, int32_t aLanguageId,
                      IKalvo* aKalvo) {
  const TComPtr<IKalvo> kalvo(aKalvo);
  TComPtr<IKvPlugin> plugin(aObject);
  IKvPlugin*& variable = OutParam(aPlugin);
  if (IKvPlugin* previous = std::exchange(variable, plugin.Detach())) previous->Release();
  const TCallString regRoot(aRegRoot);
  TKvpResult result = prFailed;
  OleCheck(variable->Initialize(regRoot.get(), aLanguageId, kalvo.get(), &result));
  if (result != prDone) throw Exception("Failed to initialize the plugin!");
}
