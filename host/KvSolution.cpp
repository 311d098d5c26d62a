/*
 * Presents a solution in memory to the plug-in as a tree of interface objects, made anew at each
 * request. THostSolution owns the data; sheets, materials and cut lists reach it through a
 * TSheetRef, which is a counted reference and a sheet index. Data flows down through the getters,
 * and the plotted marks flow back up through SetPlotted into the solution, where the host reads
 * them after the call.
 */
#include "host/KvSolution.h"

#include "HostInterfaces/uIDevice.h"
#include "HostInterfaces/uIMaterial.h"
#include "HostInterfaces/uISheet.h"
#include "HostInterfaces/uISolutionCut.h"
#include "HostInterfaces/uISolutionCuts.h"
#include "HostInterfaces/uISolutionSheet.h"
#include "platform/winapi/core/Bstr.h"

namespace {

// Hands a new object out through an out parameter, with the receiver's reference.
template <class I>
HRESULT HandOut(TComPtr<I> aObject, I** aValue) {
  // On a null aValue the object is still owned by aObject, which releases it on return.
  if (!aValue) return E_POINTER;
  *aValue = aObject.Detach();
  return S_OK;
}

// T is deduced from both arguments, so they must agree exactly; that is why callers cast a size_t
// count to int32_t first.
template <class T>
HRESULT Answer(const T& aResult, T* aValue) {
  if (!aValue) return E_POINTER;
  *aValue = aResult;
  return S_OK;
}

// One sheet of the solution; everything below it keeps the solution alive.
class TSheetRef {
 public:
  // The index is not checked here; GetSheet has done that, and the number of sheets does not
  // change afterwards. The solution keeps no pointer to the objects it hands out, so the
  // references form no cycle.
  TSheetRef(THostSolution* aSolution, size_t aIndex) : fSolution(aSolution), fIndex(aIndex) {}
  const TSolutionSheetData& Data() const { return fSolution->Data().Sheets[fIndex]; }
  THostSolution& Solution() const { return *fSolution.get(); }
  size_t Index() const { return fIndex; }

 private:
  TComPtr<THostSolution> fSolution;
  size_t fIndex;
};

class THostDevice : public TInterfacedObject<IDevice> {
 public:
  // Holds its own copy of the name and so needs no TSheetRef.
  explicit THostDevice(String aName) : fName(std::move(aName)) {}
  KV_RESERVED_SLOTS_NOT_IMPLEMENTED(3, 4, 5, 6, 7, 8)
  HRESULT GetPlotterName(BSTR* aValue) override {
    if (!aValue) return E_POINTER;
    *aValue = StringToBstr(fName);
    return S_OK;
  }

 private:
  String fName;
};

class THostMaterial : public TInterfacedObject<IMaterial> {
 public:
  explicit THostMaterial(TSheetRef aSheet) : fSheet(std::move(aSheet)) {}
  // The reserved numbers here and below leave out 7 and 35, the places of GetKind and GetDevice.
  KV_RESERVED_SLOTS_NOT_IMPLEMENTED(3, 4, 5, 6)
  HRESULT GetKind(TMaterialKind* aValue) override {
    return Answer(static_cast<TMaterialKind>(fSheet.Data().Kind), aValue);
  }
  KV_RESERVED_SLOTS_NOT_IMPLEMENTED(8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                                    28, 29, 30, 31, 32, 33, 34)
  HRESULT GetDevice(IDevice** aValue) override {
    if (!aValue) return E_POINTER;
    // A material without a device is no error: the answer is S_OK with a null pointer, which the
    // caller has to test for.
    const auto& device = fSheet.Data().Device;
    *aValue = nullptr;
    return device ? HandOut<IDevice>(new THostDevice(*device), aValue) : S_OK;
  }

 private:
  TSheetRef fSheet;
};

class THostSheet : public TInterfacedObject<ISheet> {
 public:
  explicit THostSheet(TSheetRef aSheet) : fSheet(std::move(aSheet)) {}
  KV_RESERVED_SLOTS_NOT_IMPLEMENTED(3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16)
  HRESULT GetMaterial(IMaterial** aValue) override { return HandOut<IMaterial>(new THostMaterial(fSheet), aValue); }

 private:
  TSheetRef fSheet;
};

class THostSolutionCut : public TInterfacedObject<ISolutionCut> {
 public:
  // Copies the four coordinates, so a cut stays valid even after the solution is released.
  explicit THostSolutionCut(const TSolutionCutData& aCut) : fCut(aCut) {}
  HRESULT GetX1(int32_t* aValue) override { return Answer(fCut.X1, aValue); }
  HRESULT GetY1(int32_t* aValue) override { return Answer(fCut.Y1, aValue); }
  HRESULT GetX2(int32_t* aValue) override { return Answer(fCut.X2, aValue); }
  HRESULT GetY2(int32_t* aValue) override { return Answer(fCut.Y2, aValue); }

 private:
  TSolutionCutData fCut;
};

class THostSolutionCuts : public TInterfacedObject<ISolutionCuts> {
 public:
  explicit THostSolutionCuts(TSheetRef aSheet) : fSheet(std::move(aSheet)) {}
  HRESULT GetCount(int32_t* aValue) override {
    return Answer(static_cast<int32_t>(fSheet.Data().Cuts.size()), aValue);
  }
  HRESULT GetItem(int32_t aIndex, ISolutionCut** aValue) override {
    const auto& cuts = fSheet.Data().Cuts;
    // Indexes start at 0: with 3 cuts, 0 to 2 are valid, while -1 and 3 give E_FAIL and leave
    // *aValue as it was.
    if (aIndex < 0 || static_cast<size_t>(aIndex) >= cuts.size()) return E_FAIL;
    return HandOut<ISolutionCut>(new THostSolutionCut(cuts[aIndex]), aValue);
  }

 private:
  TSheetRef fSheet;
};

class THostSolutionSheet : public TInterfacedObject<ISolutionSheet> {
 public:
  explicit THostSolutionSheet(TSheetRef aSheet) : fSheet(std::move(aSheet)) {}
  HRESULT GetStockSheet(ISheet** aValue) override { return HandOut<ISheet>(new THostSheet(fSheet), aValue); }
  KV_RESERVED_SLOTS_NOT_IMPLEMENTED(4, 5)
  HRESULT GetSolutionCuts(ISolutionCuts** aValue) override {
    return HandOut<ISolutionCuts>(new THostSolutionCuts(fSheet), aValue);
  }
  KV_RESERVED_SLOTS_NOT_IMPLEMENTED(7, 8, 9, 10)
  HRESULT SetPlotted(int32_t aValue) override {
    // Stores the value as given, not reduced to 0 or 1; a later call for the same sheet replaces
    // it.
    fSheet.Solution().SetPlotted(fSheet.Index(), aValue);
    return S_OK;
  }
  KV_RESERVED_SLOTS_NOT_IMPLEMENTED(12, 13, 14, 15, 16, 17, 18, 19, 20)
  HRESULT GetDimensions(int32_t* aSizeX, int32_t* aSizeY, int32_t* aOriginX, int32_t* aOriginY, int32_t* aValue5,
                        int32_t* aValue6) override {
    // All six pointers are checked before the first write, so a call with a null among them
    // changes nothing. The order is that of Dimensions: aSizeX gets element 0, aOriginY element 3.
    int32_t* values[] = {aSizeX, aSizeY, aOriginX, aOriginY, aValue5, aValue6};
    for (int32_t* value : values)
      if (!value) return E_POINTER;
    for (size_t i = 0; i < 6; ++i) *values[i] = fSheet.Data().Dimensions[i];
    return S_OK;
  }

 private:
  TSheetRef fSheet;
};

}  // namespace

// The marks are counted from fData, not from aData, which has been moved from by then. This relies
// on fData being declared before fPlotted.
THostSolution::THostSolution(TSolutionData aData) : fData(std::move(aData)), fPlotted(fData.Sheets.size(), 0) {}

HRESULT THostSolution::GetSheetCount(int32_t* aValue) {
  return Answer(static_cast<int32_t>(fData.Sheets.size()), aValue);
}

HRESULT THostSolution::GetSheet(int32_t aIndex, ISolutionSheet** aValue) {
  if (aIndex < 0 || static_cast<size_t>(aIndex) >= fData.Sheets.size()) return E_FAIL;
  // The sheet takes a counted reference to this, so the solution must be created with new and held
  // by a TComPtr, as Plot does.
  return HandOut<ISolutionSheet>(new THostSolutionSheet(TSheetRef(this, static_cast<size_t>(aIndex))), aValue);
}
