#pragma once
// A solution that the test builds and inspects: each sheet is at once its stock sheet, material,
// device and cut list. One named method can be made to fail; references are counted so that a
// test can see that the plug-in released everything it was given.
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "HostInterfaces/uISolution.h"
#include "tests/Plugins/TestDoubles.h"

class TTestSheet;

class TTestCut : public TCounted<ISolutionCut> {
 public:
  TTestCut(const TTestSheet& aSheet, std::array<int32_t, 4> aEnds) : fSheet(aSheet), fEnds(aEnds) {}
  HRESULT GetX1(int32_t* aValue) override { return End(0, "GetX1", aValue); }
  HRESULT GetY1(int32_t* aValue) override { return End(1, "GetY1", aValue); }
  HRESULT GetX2(int32_t* aValue) override { return End(2, "GetX2", aValue); }
  HRESULT GetY2(int32_t* aValue) override { return End(3, "GetY2", aValue); }

 private:
  HRESULT End(size_t aIndex, const char* aMethod, int32_t* aValue);
  const TTestSheet& fSheet;
  std::array<int32_t, 4> fEnds;
};

class TTestSheet : public TCounted<ISolutionSheet>,
                   public TCounted<ISheet>,
                   public TCounted<IMaterial>,
                   public TCounted<IDevice>,
                   public TCounted<ISolutionCuts> {
 public:
  uint8_t Kind = mk2D;
  std::optional<String> Device;
  std::array<int32_t, 4> Dimensions = {3210, 2250, 10, 10};  // SX, SY, OX, OY
  std::string Failing;                                       // the method that answers E_FAIL
  std::string Nil;                                           // the method that hands out nil
  std::vector<int32_t> Plotted;                              // the values SetPlotted was given
  int CutListReads = 0;                                      // calls of GetSolutionCuts

  void AddCut(int32_t aX1, int32_t aY1, int32_t aX2, int32_t aY2) { fCuts.emplace_back(*this, std::array{aX1, aY1, aX2, aY2}); }
  bool Fails(const char* aMethod) const { return Failing == aMethod; }
  // True when every reference handed out was given back.
  bool Released() const;

  // ISolutionSheet
  HRESULT GetStockSheet(ISheet** aValue) override;
  HRESULT GetSolutionCuts(ISolutionCuts** aValue) override;
  HRESULT SetPlotted(int32_t aValue) override;
  HRESULT GetDimensions(int32_t* aSizeX, int32_t* aSizeY, int32_t* aOriginX, int32_t* aOriginY, int32_t* aValue5,
                        int32_t* aValue6) override;
  // ISheet
  HRESULT GetMaterial(IMaterial** aValue) override;
  // IMaterial
  HRESULT GetKind(TMaterialKind* aValue) override;
  HRESULT GetDevice(IDevice** aValue) override;
  // IDevice
  HRESULT GetPlotterName(BSTR* aValue) override;
  // ISolutionCuts
  HRESULT GetCount(int32_t* aValue) override;
  HRESULT GetItem(int32_t aIndex, ISolutionCut** aValue) override;

  // The slots that nothing calls, of all five interfaces at once.
  KV_RESERVED_SLOTS_NOT_IMPLEMENTED(3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                    25, 26, 27, 28, 29, 30, 31, 32, 33, 34)

 private:
  // Hands out aObject with a reference, unless aMethod is to fail or to hand out nil.
  template <class I>
  HRESULT HandOut(const char* aMethod, I* aObject, I** aValue);

  std::deque<TTestCut> fCuts;
};

class TTestSolution : public TCounted<ISolution> {
 public:
  std::deque<TTestSheet> Sheets;
  std::string Failing;  // "GetSheetCount" or "GetSheet"

  TTestSheet& AddSheet() { return Sheets.emplace_back(); }
  bool Released() const;

  HRESULT GetSheetCount(int32_t* aValue) override;
  HRESULT GetSheet(int32_t aIndex, ISolutionSheet** aValue) override;
};
