#pragma once
// The host's solution interfaces over a solution read from a file. Sheets remember whether the
// plug-in marked them plotted.
#include <cstdint>
#include <vector>

#include "HostInterfaces/uISolution.h"
#include "host/KvSolutionFile.h"
#include "platform/rtl/Interfaced.h"

class THostSolution : public TInterfacedObject<ISolution> {
 public:
  explicit THostSolution(TSolutionData aData);

  HRESULT GetSheetCount(int32_t* aValue) override;
  HRESULT GetSheet(int32_t aIndex, ISolutionSheet** aValue) override;

  const TSolutionData& Data() const { return fData; }
  // The last value that SetPlotted gave the sheet; 0 while it was never called.
  int32_t Plotted(size_t aIndex) const { return fPlotted[aIndex]; }
  void SetPlotted(size_t aIndex, int32_t aValue) { fPlotted[aIndex] = aValue; }

 private:
  TSolutionData fData;
  std::vector<int32_t> fPlotted;
};
