/*
 * Bridges the COM calls of a host to overridable C++ operations and supplies a default for each. A
 * call enters through the method with the out parameter, which converts strings and holds
 * interface arguments, then runs the virtual operation inside SafeOut or SafeCall so that no
 * exception crosses the interface. Name, version and features are fixed at construction, while the
 * registry root, the language and the host's IKalvo arrive with Initialize. Finalize lets go of
 * IKalvo again, so operations that need it belong between the two.
 */
#include "Plugins/Zodadid/uKvPluginBase.h"

#include <utility>

#include "Foundation/uDvApplication.h"
#include "Plugins/Zodadid/uKvOutParam.h"
#include "platform/rtl/Exception.h"

namespace {

uint64_t ModuleVersion() {
  uint16_t major = 0, minor = 0, release = 0, build = 0;
  TDvApplication::GetProductVersion(DvApplication->ModuleName(), major, minor, release, build);
  return (uint64_t{major} << 48) | (uint64_t{minor} << 32) | (uint64_t{release} << 16) | build;
}

}  // namespace

// Reads the module version through DvApplication, so that object must exist before any plug-in is
// constructed.
TKvPluginBase::TKvPluginBase(String aName, String aTitle, bool aProfessional, TKvpFeatures aFeatures)
    : theVersion(ModuleVersion()),
      theName(std::move(aName)),
      theTitle(std::move(aTitle)),
      theProfessional(aProfessional),
      theFeatures(aFeatures) {}

String TKvPluginBase::GetName() { return theName; }
uint64_t TKvPluginBase::GetVersion() { return theVersion; }
// A constant, independent of the module version that GetVersion reports.
int32_t TKvPluginBase::GetInterfaceVersion() { return 15; }
String TKvPluginBase::GetTitle() { return theTitle; }
// Empty until Initialize stores the host's value.
String TKvPluginBase::GetRegRoot() { return theRegRoot; }
int32_t TKvPluginBase::GetLanguageId() { return theLanguageId; }
void TKvPluginBase::DoSetLanguageId(int32_t aLanguageId) { theLanguageId = aLanguageId; }
bool TKvPluginBase::GetProfessional() { return theProfessional; }
// Null before Initialize and after Finalize; callers get a reference of their own.
TComPtr<IKalvo> TKvPluginBase::GetKalvo() { return theKalvo; }
TKvpFeatures TKvPluginBase::GetFeatures() { return theFeatures; }
// Null means that the plug-in describes no plotter; TPluginMain overrides this.
TComPtr<IKvPlotterInfo> TKvPluginBase::GetPlotterInfo() { return nullptr; }

// Only stores its arguments, so an override calls it first and can then rely on the fields, as
// TPluginMain does when it selects the language. theKalvo keeps the host object referenced beyond
// this call.
TKvpResult TKvPluginBase::Initialize(const String& aRegRoot, int32_t aLanguageId, IKalvo* aKalvo) {
  theRegRoot = aRegRoot;
  theLanguageId = aLanguageId;
  theKalvo = aKalvo;
  return prDone;
}

// Drops the reference to the host object, which would otherwise stay alive as long as the plug-in.
// The registry root and language keep their last values.
TKvpResult TKvPluginBase::Finalize() {
  theKalvo = nullptr;
  return prDone;
}

// From here on the defaults decline. The refusal is an ordinary TKvpResult for the caller to read,
// not an exception, so it does not turn into E_UNEXPECTED.
TKvpResult TKvPluginBase::Configure(uintptr_t) { return prNotSupported; }
TKvpResult TKvPluginBase::About(HWND) { return prNotSupported; }
TKvpResult TKvPluginBase::LoadConfig(uintptr_t, uintptr_t) { return prNotSupported; }
TKvpResult TKvPluginBase::SaveConfig(uintptr_t) { return prNotSupported; }
TKvpResult TKvPluginBase::BackupConfig(uintptr_t) { return prNotSupported; }
TKvpResult TKvPluginBase::RestoreConfig(uintptr_t, uintptr_t) { return prNotSupported; }
TKvpResult TKvPluginBase::EnumExtensions(uint8_t, IKvEnumExtensionsCallback*) { return prNotSupported; }
TKvpResult TKvPluginBase::IsMyFile(uintptr_t) { return prNotSupported; }
TKvpResult TKvPluginBase::LoadFile(uintptr_t, uintptr_t, IUnknown*, IUnknown*, IUnknown*, IUnknown*, IUnknown*) {
  return prNotSupported;
}
TKvpResult TKvPluginBase::SaveFile(uintptr_t, uintptr_t, uintptr_t, uintptr_t) { return prNotSupported; }
TKvpResult TKvPluginBase::SaveResult(uintptr_t, uintptr_t, uintptr_t) { return prNotSupported; }
TKvpResult TKvPluginBase::BatchSaveResult(uintptr_t, uintptr_t, uintptr_t, uintptr_t) { return prNotSupported; }
TKvpResult TKvPluginBase::Plot(uintptr_t, uintptr_t) { return prNotSupported; }
TKvpResult TKvPluginBase::BatchPlot(uintptr_t, uintptr_t) { return prNotSupported; }
TKvpResult TKvPluginBase::SavePlot(uintptr_t, uintptr_t, uintptr_t) { return prNotSupported; }
TKvpResult TKvPluginBase::BatchSavePlot(HWND, uintptr_t, const String&, ISolution*) { return prNotSupported; }

// IKvPlugin: each method calls its operation. Interface arguments are held for the call.

HRESULT TKvPluginBase::GetInterfaceVersion(int32_t* aValue) {
  // The call without arguments picks the virtual operation, not this method again, so an override
  // in a derived class answers. The same overload pattern carries the methods below.
  return SafeOut(aValue, [&] { return GetInterfaceVersion(); });
}

HRESULT TKvPluginBase::GetName(BSTR* aValue) {
  // The BSTR is newly allocated and, as usual in COM, the caller frees it.
  return SafeOut(aValue, [&] { return StringToBstr(GetName()); });
}

HRESULT TKvPluginBase::GetVersion(uint64_t* aValue) {
  return SafeOut(aValue, [&] { return GetVersion(); });
}

HRESULT TKvPluginBase::GetTitle(BSTR* aValue) {
  return SafeOut(aValue, [&] { return StringToBstr(GetTitle()); });
}

HRESULT TKvPluginBase::GetProfessional(uint8_t* aValue) {
  return SafeOut(aValue, [&] { return static_cast<uint8_t>(GetProfessional()); });
}

HRESULT TKvPluginBase::GetRegRoot(BSTR* aValue) {
  return SafeOut(aValue, [&] { return StringToBstr(GetRegRoot()); });
}

HRESULT TKvPluginBase::GetLanguageId(int32_t* aValue) {
  return SafeOut(aValue, [&] { return GetLanguageId(); });
}

HRESULT TKvPluginBase::SetLanguageId(int32_t aLanguageId) {
  // There is no out parameter, hence SafeCall. The operation is virtual, so a derived plug-in can
  // reload its texts; if it raises, the base may already have stored the new id.
  return SafeCall([&] { DoSetLanguageId(aLanguageId); });
}

HRESULT TKvPluginBase::GetKalvo(IKalvo** aValue) {
  // Detach passes the temporary's reference to the caller. Returning get() instead would hand out
  // a pointer whose reference ends with the temporary.
  return SafeOut(aValue, [&] { return GetKalvo().Detach(); });
}

HRESULT TKvPluginBase::GetFeatures(TKvpFeatures* aValue) {
  return SafeOut(aValue, [&] { return GetFeatures(); });
}

HRESULT TKvPluginBase::GetPlotterInfo(IKvPlotterInfo** aValue) {
  return SafeOut(aValue, [&] { return GetPlotterInfo().Detach(); });
}

HRESULT TKvPluginBase::Initialize(BSTR aRegRoot, int32_t aLanguageId, IKalvo* aKalvo, TKvpResult* aResult) {
  // Held outside the lambda so that the reference lasts until SafeOut has returned.
  const TComPtr<IKalvo> kalvo(aKalvo);
  // The string is converted inside the lambda, so a failure there also becomes an HRESULT.
  return SafeOut(aResult, [&] { return Initialize(BstrToString(aRegRoot), aLanguageId, kalvo.get()); });
}

HRESULT TKvPluginBase::Finalize(TKvpResult* aResult) {
  return SafeOut(aResult, [&] { return Finalize(); });
}

HRESULT TKvPluginBase::Configure(uintptr_t aArg1, TKvpResult* aResult) {
  return SafeOut(aResult, [&] { return Configure(aArg1); });
}

HRESULT TKvPluginBase::About(HWND aParentWnd, TKvpResult* aResult) {
  return SafeOut(aResult, [&] { return About(aParentWnd); });
}

HRESULT TKvPluginBase::LoadConfig(uintptr_t aArg1, uintptr_t aArg2, TKvpResult* aResult) {
  return SafeOut(aResult, [&] { return LoadConfig(aArg1, aArg2); });
}

HRESULT TKvPluginBase::SaveConfig(uintptr_t aArg1, TKvpResult* aResult) {
  return SafeOut(aResult, [&] { return SaveConfig(aArg1); });
}

HRESULT TKvPluginBase::BackupConfig(uintptr_t aArg1, TKvpResult* aResult) {
  return SafeOut(aResult, [&] { return BackupConfig(aArg1); });
}

HRESULT TKvPluginBase::RestoreConfig(uintptr_t aArg1, uintptr_t aArg2, TKvpResult* aResult) {
  return SafeOut(aResult, [&] { return RestoreConfig(aArg1, aArg2); });
}

HRESULT TKvPluginBase::EnumExtensions(uint32_t aKind, IKvEnumExtensionsCallback* aCallback, TKvpResult* aResult) {
  const TComPtr<IKvEnumExtensionsCallback> callback(aCallback);
  // The operation sees only the low byte of aKind: 0x102 arrives as 2.
  return SafeOut(aResult, [&] { return EnumExtensions(static_cast<uint8_t>(aKind), callback.get()); });
}

HRESULT TKvPluginBase::IsMyFile(uintptr_t aArg1, TKvpResult* aResult) {
  return SafeOut(aResult, [&] { return IsMyFile(aArg1); });
}

HRESULT TKvPluginBase::LoadFile(uintptr_t aArg1, uintptr_t aArg2, IUnknown* aIntf1, IUnknown* aIntf2, IUnknown* aIntf3,
                                IUnknown* aIntf4, IUnknown* aIntf5, TKvpResult* aResult) {
  // One reference per interface argument, in parameter order, kept until the operation has
  // finished; the indexes below must follow the same order.
  const TComPtr<IUnknown> held[] = {aIntf1, aIntf2, aIntf3, aIntf4, aIntf5};
  return SafeOut(aResult, [&] {
    return LoadFile(aArg1, aArg2, held[0].get(), held[1].get(), held[2].get(), held[3].get(), held[4].get());
  });
}

HRESULT TKvPluginBase::SaveFile(uintptr_t aArg1, uintptr_t aArg2, uintptr_t aArg3, uintptr_t aArg4,
                                TKvpResult* aResult) {
  return SafeOut(aResult, [&] { return SaveFile(aArg1, aArg2, aArg3, aArg4); });
}

HRESULT TKvPluginBase::SaveResult(uintptr_t aArg1, uintptr_t aArg2, uintptr_t aArg3, TKvpResult* aResult) {
  return SafeOut(aResult, [&] { return SaveResult(aArg1, aArg2, aArg3); });
}

HRESULT TKvPluginBase::BatchSaveResult(uintptr_t aArg1, uintptr_t aArg2, uintptr_t aArg3, uintptr_t aArg4,
                                       TKvpResult* aResult) {
  return SafeOut(aResult, [&] { return BatchSaveResult(aArg1, aArg2, aArg3, aArg4); });
}

HRESULT TKvPluginBase::Plot(uintptr_t aArg1, uintptr_t aArg2, TKvpResult* aResult) {
  return SafeOut(aResult, [&] { return Plot(aArg1, aArg2); });
}

HRESULT TKvPluginBase::BatchPlot(uintptr_t aArg1, uintptr_t aArg2, TKvpResult* aResult) {
  return SafeOut(aResult, [&] { return BatchPlot(aArg1, aArg2); });
}

HRESULT TKvPluginBase::SavePlot(uintptr_t aArg1, uintptr_t aArg2, uintptr_t aArg3, TKvpResult* aResult) {
  return SafeOut(aResult, [&] { return SavePlot(aArg1, aArg2, aArg3); });
}

HRESULT TKvPluginBase::BatchSavePlot(HWND aParentWnd, uintptr_t aArg2, BSTR aFileName, ISolution* aSolution,
                                     TKvpResult* aResult) {
  const TComPtr<ISolution> solution(aSolution);
  // The file name is converted under the guard, while the solution stays referenced for the whole
  // export.
  return SafeOut(aResult, [&] { return BatchSavePlot(aParentWnd, aArg2, BstrToString(aFileName), solution.get()); });
}
