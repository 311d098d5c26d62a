// The host's solution interfaces over a solution read from a file.
#include "host/KvSolution.h"

#include <gtest/gtest.h>

#include "HostInterfaces/uIDevice.h"
#include "HostInterfaces/uIMaterial.h"
#include "HostInterfaces/uISheet.h"
#include "platform/winapi/core/Bstr.h"

namespace {

// Builds a new solution on each call, so a plotted mark set in one test cannot show up in another.
// The first sheet has a device and a cut; the second has neither.
TComPtr<THostSolution> Solution() {
  return TComPtr<THostSolution>(new THostSolution(ParseSolution(R"({"sheets": [
    {"material": {"kind": 2, "device": "Zodadid 352-ZID"}, "dimensions": [1, 2, 3, 4, 5, 6], "cuts": [[7, 8, 9, 10]]},
    {"material": {"kind": 200}, "dimensions": [0, 0, 0, 0, 0, 0], "cuts": []}]})")));
}

TEST(KvSolution, AnswersWhatTheFileHolds) {
  const TComPtr<THostSolution> solution = Solution();
  int32_t count = 0;
  ASSERT_EQ(solution->GetSheetCount(&count), S_OK);
  EXPECT_EQ(count, 2);

  TComPtr<ISolutionSheet> sheet;
  ASSERT_EQ(solution->GetSheet(0, sheet.Out()), S_OK);
  // Six different values, so that two swapped out-parameters would show.
  int32_t values[6] = {};
  ASSERT_EQ(sheet->GetDimensions(&values[0], &values[1], &values[2], &values[3], &values[4], &values[5]), S_OK);
  EXPECT_EQ(std::vector<int32_t>(values, values + 6), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));

  TComPtr<ISheet> stockSheet;
  ASSERT_EQ(sheet->GetStockSheet(stockSheet.Out()), S_OK);
  TComPtr<IMaterial> material;
  ASSERT_EQ(stockSheet->GetMaterial(material.Out()), S_OK);
  // The second byte is a guard: if GetKind stored more than one byte, 0xAA would be overwritten
  // and the check below would fail.
  uint8_t kind[2] = {0, 0xAA};  // one byte written
  ASSERT_EQ(material->GetKind(reinterpret_cast<TMaterialKind*>(&kind[0])), S_OK);
  EXPECT_EQ(kind[0], mk2D);
  EXPECT_EQ(kind[1], 0xAA);
  TComPtr<IDevice> device;
  ASSERT_EQ(material->GetDevice(device.Out()), S_OK);
  ASSERT_TRUE(device);
  BSTR name = nullptr;
  ASSERT_EQ(device->GetPlotterName(&name), S_OK);
  EXPECT_EQ(BstrToString(name), u"Zodadid 352-ZID");
  // The name belongs to the caller, who frees it once the text has been converted and compared.
  SysFreeString(name);

  TComPtr<ISolutionCuts> cuts;
  ASSERT_EQ(sheet->GetSolutionCuts(cuts.Out()), S_OK);
  ASSERT_EQ(cuts->GetCount(&count), S_OK);
  EXPECT_EQ(count, 1);
  TComPtr<ISolutionCut> cut;
  ASSERT_EQ(cuts->GetItem(0, cut.Out()), S_OK);
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ASSERT_EQ(cut->GetX1(&x1), S_OK);
  ASSERT_EQ(cut->GetY1(&y1), S_OK);
  ASSERT_EQ(cut->GetX2(&x2), S_OK);
  ASSERT_EQ(cut->GetY2(&y2), S_OK);
  EXPECT_EQ((std::vector<int32_t>{x1, y1, x2, y2}), (std::vector<int32_t>{7, 8, 9, 10}));
  // With a single cut, 0 is the only valid index; one past the end and a negative index both
  // answer E_FAIL.
  EXPECT_EQ(cuts->GetItem(1, cut.Out()), E_FAIL);
  EXPECT_EQ(cuts->GetItem(-1, cut.Out()), E_FAIL);

  ASSERT_EQ(solution->GetSheet(1, sheet.Out()), S_OK);
  ASSERT_EQ(sheet->GetStockSheet(stockSheet.Out()), S_OK);
  ASSERT_EQ(stockSheet->GetMaterial(material.Out()), S_OK);
  ASSERT_EQ(material->GetKind(reinterpret_cast<TMaterialKind*>(&kind[0])), S_OK);
  EXPECT_EQ(kind[0], 200);
  // A material without a device still answers S_OK, with a null pointer, so a caller has to test
  // the pointer and not just the result code.
  ASSERT_EQ(material->GetDevice(device.Out()), S_OK);
  EXPECT_FALSE(device);
  // GetSheet keeps the same bounds rule: two sheets, so index 2 fails.
  EXPECT_EQ(solution->GetSheet(2, sheet.Out()), E_FAIL);
}

// The mark is set through the sheet's interface and read back from the solution, which shows that
// it outlasts the call and is kept per sheet: marking sheet 1 leaves sheet 0 at 0.
TEST(KvSolution, RemembersWhichSheetsWereMarkedPlotted) {
  const TComPtr<THostSolution> solution = Solution();
  TComPtr<ISolutionSheet> sheet;
  ASSERT_EQ(solution->GetSheet(1, sheet.Out()), S_OK);
  EXPECT_EQ(solution->Plotted(1), 0);
  ASSERT_EQ(sheet->SetPlotted(1), S_OK);
  EXPECT_EQ(solution->Plotted(0), 0);
  EXPECT_EQ(solution->Plotted(1), 1);
}

// Walks from the solution down to the device, because the reserved slots are checked on four
// different interfaces. Uses the first sheet, as the second has no device to call.
TEST(KvSolution, SlotsThatNothingCallsAreNotImplemented) {
  const TComPtr<THostSolution> solution = Solution();
  TComPtr<ISolutionSheet> sheet;
  ASSERT_EQ(solution->GetSheet(0, sheet.Out()), S_OK);
  TComPtr<ISheet> stockSheet;
  ASSERT_EQ(sheet->GetStockSheet(stockSheet.Out()), S_OK);
  TComPtr<IMaterial> material;
  ASSERT_EQ(stockSheet->GetMaterial(material.Out()), S_OK);
  TComPtr<IDevice> device;
  ASSERT_EQ(material->GetDevice(device.Out()), S_OK);
  EXPECT_EQ(sheet->Reserved4(), E_NOTIMPL);
  EXPECT_EQ(sheet->Reserved20(), E_NOTIMPL);
  EXPECT_EQ(stockSheet->Reserved3(), E_NOTIMPL);
  EXPECT_EQ(material->Reserved34(), E_NOTIMPL);
  EXPECT_EQ(device->Reserved8(), E_NOTIMPL);
}

}  // namespace
