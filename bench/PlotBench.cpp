// BatchSavePlot of the built module through the host's own solution, by cuts per sheet and by
// sheets per solution.
#include <unistd.h>

#include <filesystem>

#include <benchmark/benchmark.h>

#include "host/KvModule.h"
#include "host/KvSession.h"
#include "host/KvSolution.h"
#include "platform/winapi/Bstr.h"

namespace {

// A guillotine sheet of aCuts cuts: vertical strips, each divided by horizontal cuts.
TSolutionSheetData Sheet(int32_t aCuts) {
  constexpr int32_t Size = 1'000'000;
  TSolutionSheetData sheet;
  sheet.Kind = mk2D;
  sheet.Dimensions = {Size, Size, 0, 0, 0, 0};
  int32_t strips = 1;
  while (strips * strips < aCuts) ++strips;
  const int32_t width = Size / strips;
  for (int32_t i = 1; i < strips && static_cast<int32_t>(sheet.Cuts.size()) < aCuts; ++i)
    sheet.Cuts.push_back({i * width, 0, i * width, Size});
  const int32_t perStrip = (aCuts - static_cast<int32_t>(sheet.Cuts.size()) + strips - 1) / strips;
  const int32_t height = Size / (perStrip + 1);
  for (int32_t strip = 0; static_cast<int32_t>(sheet.Cuts.size()) < aCuts; ++strip) {
    const int32_t left = strip * width;
    const int32_t right = strip == strips - 1 ? Size : left + width;
    for (int32_t j = 1; j <= perStrip && static_cast<int32_t>(sheet.Cuts.size()) < aCuts; ++j)
      sheet.Cuts.push_back({left, j * height, right, j * height});
  }
  return sheet;
}

void RunPlot(benchmark::State& aState, int32_t aSheets, int32_t aCuts) {
  TKvSession session(TKvModule::Beside(), 0x0409);
  TSolutionData data;
  data.Sheets.assign(aSheets, Sheet(aCuts));
  const TComPtr<THostSolution> solution(new THostSolution(std::move(data)));
  const std::filesystem::path target =
      std::filesystem::temp_directory_path() / ("PlotBench." + std::to_string(getpid()) + ".opt");
  const BSTR fileName = StringToBstr(Utf8ToString(target.string()));
  for (auto _ : aState) {
    TKvpResult result = prFailed;
    if (session.Plugin().BatchSavePlot(nullptr, 0, fileName, solution.get(), &result) != S_OK || result != prDone)
      aState.SkipWithError("BatchSavePlot failed");
  }
  SysFreeString(fileName);
  std::filesystem::remove(target);
  session.Finalize();
  aState.counters["sheets"] = aSheets;
  aState.counters["cuts"] = static_cast<double>(aSheets) * aCuts;
  aState.SetComplexityN(static_cast<int64_t>(aSheets) * aCuts);
}

void BM_CutsPerSheet(benchmark::State& aState) { RunPlot(aState, 1, static_cast<int32_t>(aState.range(0))); }
BENCHMARK(BM_CutsPerSheet)->Arg(10)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_SheetsOf10Cuts(benchmark::State& aState) { RunPlot(aState, static_cast<int32_t>(aState.range(0)), 10); }
BENCHMARK(BM_SheetsOf10Cuts)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
