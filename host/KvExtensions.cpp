/*
 * Passes the plug-in a callback object that gathers the reported extensions as text, then returns
 * what it gathered.
 */
#include "host/KvExtensions.h"

#include "host/KvHostError.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Interfaced.h"
#include "platform/rtl/RtlString.h"

namespace {

// Keeps the extensions reported for one kind of file.
class TKvExtensionList final : public TInterfacedObject<IKvEnumExtensionsCallback> {
 public:
  explicit TKvExtensionList(uint8_t aKind) : fKind(aKind) {}

  HRESULT AddExtension(uint32_t aKind, BSTR aExtension, BSTR aDescription) override {
    return SafeCall([&] {
      // Compares only the low byte of the reported kind, so 0x102 counts as kind 2.
      if (static_cast<uint8_t>(aKind) != fKind) return;
      Texts.push_back(StringToUtf8(BstrToString(aExtension)) + " (" + StringToUtf8(BstrToString(aDescription)) + ")");
    });
  }

  std::vector<std::string> Texts;

 private:
  uint8_t fKind;
};

}  // namespace

std::vector<std::string> PluginExtensions(IKvPlugin& aPlugin, uint8_t aKind) {
  const TComPtr<TKvExtensionList> list(new TKvExtensionList(aKind));
  // Starting from prFailed, a plug-in that succeeds without setting its answer yields an empty
  // list.
  TKvpResult result = prFailed;
  CheckCall(aPlugin.EnumExtensions(aKind, list.get(), &result), "EnumExtensions");
  return result == prDone ? list->Texts : std::vector<std::string>();
}
