/*
 * Answers the solution interfaces from plain fields that a test fills in before the plug-in reads
 * them. A method named as failing returns before it writes its out-pointer or records anything as
 * plotted, and a reference is added just where an object is really handed out. A sheet passes
 * itself on through five interface bases with a count each, so a reference lost through one of
 * them is not hidden by another. Cuts look up the fault name in the sheet they were built with.
 */
#include "tests/Plugins/PlotSolutionDouble.h"

#include "platform/rtl/RtlString.h"

namespace {

template <class I>
HRESULT Give(I* aObject, I** aValue) {
  aObject->AddRef();
  *aValue = aObject;
  return S_OK;
}

}  // namespace

HRESULT TTestCut::End(size_t aIndex, const char* aMethod, int32_t* aValue) {
  // The fault belongs to the sheet, so a failing "GetX1" fails for all of its cuts.
  if (fSheet.Fails(aMethod)) return E_FAIL;
  *aValue = fEnds[aIndex];
  return S_OK;
}

bool TTestSheet::Released() const {
  for (const TTestCut& cut : fCuts)
    if (cut.Count() != 0) return false;
  return TCounted<ISolutionSheet>::Count() == 0 && TCounted<ISheet>::Count() == 0 &&
         TCounted<IMaterial>::Count() == 0 && TCounted<IDevice>::Count() == 0 &&
         TCounted<ISolutionCuts>::Count() == 0;
}

template <class I>
HRESULT TTestSheet::HandOut(const char* aMethod, I* aObject, I** aValue) {
  if (Fails(aMethod)) return E_FAIL;
  // Success with a null object: the result code alone does not show this fault.
  if (Nil == aMethod) {
    *aValue = nullptr;
    return S_OK;
  }
  return Give<I>(aObject, aValue);
}

HRESULT TTestSheet::GetStockSheet(ISheet** aValue) { return HandOut<ISheet>("GetStockSheet", this, aValue); }

HRESULT TTestSheet::GetSolutionCuts(ISolutionCuts** aValue) {
  // Counted before the fault check, so a failed read counts too.
  ++CutListReads;
  return HandOut<ISolutionCuts>("GetSolutionCuts", this, aValue);
}

HRESULT TTestSheet::SetPlotted(int32_t aValue) {
  if (Fails("SetPlotted")) return E_FAIL;
  Plotted.push_back(aValue);
  return S_OK;
}

HRESULT TTestSheet::GetDimensions(int32_t* aSizeX, int32_t* aSizeY, int32_t* aOriginX, int32_t* aOriginY,
                                  int32_t* aValue5, int32_t* aValue6) {
  if (Fails("GetDimensions")) return E_FAIL;
  *aSizeX = Dimensions[0];
  *aSizeY = Dimensions[1];
  *aOriginX = Dimensions[2];
  *aOriginY = Dimensions[3];
  *aValue5 = 0;
  *aValue6 = 0;
  return S_OK;
}

HRESULT TTestSheet::GetMaterial(IMaterial** aValue) { return HandOut<IMaterial>("GetMaterial", this, aValue); }

HRESULT TTestSheet::GetKind(TMaterialKind* aValue) {
  if (Fails("GetKind")) return E_FAIL;
  *aValue = static_cast<TMaterialKind>(Kind);
  return S_OK;
}

HRESULT TTestSheet::GetDevice(IDevice** aValue) {
  if (Fails("GetDevice")) return E_FAIL;
  // No device is an ordinary answer, not a fault.
  if (!Device) {
    *aValue = nullptr;
    return S_OK;
  }
  return Give<IDevice>(this, aValue);
}

HRESULT TTestSheet::GetPlotterName(BSTR* aValue) {
  // Needs a Device; GetDevice hands out null without one.
  if (Fails("GetPlotterName")) return E_FAIL;
  *aValue = StringToBstr(*Device);
  return S_OK;
}

HRESULT TTestSheet::GetCount(int32_t* aValue) {
  if (Fails("GetCount")) return E_FAIL;
  *aValue = static_cast<int32_t>(fCuts.size());
  return S_OK;
}

HRESULT TTestSheet::GetItem(int32_t aIndex, ISolutionCut** aValue) {
  // The negative test comes first, so the cast sees no value that would wrap.
  if (aIndex < 0 || static_cast<size_t>(aIndex) >= fCuts.size()) return E_FAIL;
  return HandOut<ISolutionCut>("GetItem", &fCuts[aIndex], aValue);
}

bool TTestSolution::Released() const {
  for (const TTestSheet& sheet : Sheets)
    if (!sheet.Released()) return false;
  return Count() == 0;
}

HRESULT TTestSolution::GetSheetCount(int32_t* aValue) {
  if (Failing == "GetSheetCount") return E_FAIL;
  *aValue = static_cast<int32_t>(Sheets.size());
  return S_OK;
}

HRESULT TTestSolution::GetSheet(int32_t aIndex, ISolutionSheet** aValue) {
  if (Failing == "GetSheet" || aIndex < 0 || static_cast<size_t>(aIndex) >= Sheets.size()) return E_FAIL;
  return Give<ISolutionSheet>(&Sheets[aIndex], aValue);
}
