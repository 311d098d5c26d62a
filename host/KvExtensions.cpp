#include "host/KvExtensions.h"

#include "host/KvHostError.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Interfaced.h"
#include "platform/rtl/RtlString.h"

namespace {

class TKvExtensionList final : public TInterfacedObject<IKvEnumExtensionsCallback> {
 public:
  HRESULT AddExtension(uint32_t aKind, BSTR aExtension, BSTR aDescription) override {
    return SafeCall([&] {
      Texts.push_back(StringToUtf8(BstrToString(aExtension)) + " (" + StringToUtf8(BstrToString(aDescription)) + ")");
    });
  }

  std::vector<std::string> Texts;
};

}  // namespace

std::vector<std::string> PluginExtensions(IKvPlugin& aPlugin, uint8_t aKind) {
  const TComPtr<TKvExtensionList> list(new TKvExtensionList());
  TKvpResult result = prFailed;
  CheckCall(aPlugin.EnumExtensions(aKind, list.get(), &result), "EnumExtensions");
  return list->Texts;
}
