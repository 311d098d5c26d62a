// BatchSavePlot of the built module through the host's own solution, by cuts per sheet and by
// sheets per solution; beside it one pass that reads the same cut list through the host's
// interfaces, the least that any program of the sheet costs.
#include <unistd.h>

#include <filesystem>

#include <benchmark/benchmark.h>

#include "Plugins/Zodadid/uCutTree.h"
#include "Plugins/Zodadid/uPluginMain.h"
#include "host/KvModule.h"
#include "host/KvSession.h"
#include "host/KvSolution.h"
#include "platform/rtl/Exception.h"
#include "platform/winapi/core/Bstr.h"

namespace {

// A guillotine sheet of aCuts cuts: vertical strips, each divided by horizontal cuts.
TSolutionSheetData Sheet(int32_t aCuts) {
  constexpr int32_t kSize = 1'000'000;
  TSolutionSheetData sheet;
  sheet.Kind = mk2D;
  sheet.Dimensions = {kSize, kSize, 0, 0, 0, 0};
  int32_t strips = 1;
  while (strips * strips < aCuts) ++strips;
  const int32_t width = kSize / strips;
  for (int32_t i = 1; i < strips && static_cast<int32_t>(sheet.Cuts.size()) < aCuts; ++i)
    sheet.Cuts.push_back({i * width, 0, i * width, kSize});
  const int32_t perStrip = (aCuts - static_cast<int32_t>(sheet.Cuts.size()) + strips - 1) / strips;
  const int32_t height = kSize / (perStrip + 1);
  for (int32_t strip = 0; static_cast<int32_t>(sheet.Cuts.size()) < aCuts; ++strip) {
    const int32_t left = strip * width;
    const int32_t right = strip == strips - 1 ? kSize : left + width;
    for (int32_t j = 1; j <= perStrip && static_cast<int32_t>(sheet.Cuts.size()) < aCuts; ++j)
      sheet.Cuts.push_back({left, j * height, right, j * height});
  }
  return sheet;
}

// aSaved false: the target lies in a missing folder, so the program is made in full and saving it
// fails at once; that times the generator alone.
void RunPlot(benchmark::State& aState, int32_t aSheets, int32_t aCuts, bool aSaved = true) {
  TKvSession session(TKvModule::Beside(), 0x0409);
  TSolutionData data;
  data.Sheets.assign(aSheets, Sheet(aCuts));
  const TComPtr<THostSolution> solution(new THostSolution(std::move(data)));
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("PlotBench." + std::to_string(getpid()));
  std::filesystem::create_directory(folder);
  const std::filesystem::path target = aSaved ? folder / "program.opt" : folder / "missing" / "program.opt";
  const BSTR fileName = StringToBstr(Utf8ToString(target.string()));
  for (auto _ : aState) {
    TKvpResult result = prFailed;
    if (session.Plugin().BatchSavePlot(nullptr, 0, fileName, solution.get(), &result) != S_OK ||
        (result == prDone) != aSaved)
      aState.SkipWithError("BatchSavePlot failed");
  }
  SysFreeString(fileName);
  std::filesystem::remove_all(folder);
  session.Finalize();
  aState.counters["sheets"] = aSheets;
  aState.counters["cuts"] = static_cast<double>(aSheets) * aCuts;
  aState.SetComplexityN(static_cast<int64_t>(aSheets) * aCuts);
}

void BM_CutsPerSheet(benchmark::State& aState) { RunPlot(aState, 1, static_cast<int32_t>(aState.range(0))); }
BENCHMARK(BM_CutsPerSheet)->RangeMultiplier(10)->Range(1000, 1'000'000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_GeneratorPerSheet(benchmark::State& aState) {
  RunPlot(aState, 1, static_cast<int32_t>(aState.range(0)), false);
}
BENCHMARK(BM_GeneratorPerSheet)->RangeMultiplier(10)->Range(1000, 1'000'000)->Unit(benchmark::kMillisecond)->Complexity();

// Every cut of the sheet read once, as the plug-in reads them: the list, its count, each cut.
template <class TVisit>
void ReadCutList(benchmark::State& aState, THostSolution& aSolution, TVisit aVisit) {
  TComPtr<ISolutionSheet> sheet;
  TComPtr<ISolutionCuts> list;
  int32_t count = 0;
  if (aSolution.GetSheet(0, sheet.Out()) != S_OK || sheet->GetSolutionCuts(list.Out()) != S_OK ||
      list->GetCount(&count) != S_OK)
    aState.SkipWithError("reading the cut list failed");
  for (int32_t i = 0; i < count; ++i) {
    TComPtr<ISolutionCut> cut;
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (list->GetItem(i, cut.Out()) != S_OK || cut->GetX1(&x1) != S_OK || cut->GetY1(&y1) != S_OK ||
        cut->GetX2(&x2) != S_OK || cut->GetY2(&y2) != S_OK)
      aState.SkipWithError("reading a cut failed");
    aVisit(TTreeCut{x1, y1, x2, y2});
  }
}

// One sheet of aState.range(0) cuts; aRun is timed for each iteration.
template <class TRun>
void RunOnSheet(benchmark::State& aState, TRun aRun) {
  const auto cuts = static_cast<int32_t>(aState.range(0));
  TSolutionData data;
  data.Sheets.push_back(Sheet(cuts));
  const TComPtr<THostSolution> solution(new THostSolution(std::move(data)));
  for (auto _ : aState) aRun(*solution.get());
  aState.counters["cuts"] = cuts;
  aState.SetComplexityN(cuts);
}

void BM_ReadCutList(benchmark::State& aState) {
  RunOnSheet(aState, [&](THostSolution& aSolution) {
    uint32_t sum = 0;
    ReadCutList(aState, aSolution, [&](const TTreeCut& aCut) {
      sum += static_cast<uint32_t>(aCut.X1 ^ aCut.Y1 ^ aCut.X2 ^ aCut.Y2);
    });
    benchmark::DoNotOptimize(sum);
  });
}
BENCHMARK(BM_ReadCutList)->RangeMultiplier(10)->Range(1000, 1'000'000)->Unit(benchmark::kMillisecond)->Complexity();

// The cut tree of the sheet alone, without the plug-in's call around it: the cut list read once
// as above, then the walk and the pieces' text.
void BM_CutTree(benchmark::State& aState) {
  const TAppendPiece appendPiece = [](String& aTree, int32_t aLevel, int32_t aExtent) {
    if (aLevel > 5) throw Exception("too deep");
    aTree += u"XYZWQR"[aLevel];
    aTree += TPluginMain::ToHex(aExtent);
  };
  RunOnSheet(aState, [&](THostSolution& aSolution) {
    TTreeCuts cuts;
    cuts.reserve(static_cast<size_t>(aState.range(0)));
    ReadCutList(aState, aSolution, [&](const TTreeCut& aCut) { cuts.push_back(aCut); });
    const auto& dimensions = aSolution.Data().Sheets[0].Dimensions;
    benchmark::DoNotOptimize(BuildCutTree(std::move(cuts), appendPiece, 0, 1, dimensions[2], dimensions[3],
                                          Sub32(dimensions[0], dimensions[2]), Sub32(dimensions[1], dimensions[3])));
  });
}
BENCHMARK(BM_CutTree)->RangeMultiplier(10)->Range(1000, 1'000'000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_SheetsOf10Cuts(benchmark::State& aState) { RunPlot(aState, static_cast<int32_t>(aState.range(0)), 10); }
BENCHMARK(BM_SheetsOf10Cuts)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
