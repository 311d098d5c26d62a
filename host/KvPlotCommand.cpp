#include "host/KvPlotCommand.h"

#include <iostream>

#include "host/KvNames.h"
#include "host/KvSession.h"
#include "host/KvSolution.h"
#include "platform/rtl/RtlString.h"

namespace {

constexpr int ExitDone = 0;
constexpr int ExitFailed = 1;
constexpr int ExitRefused = 2;
constexpr int ExitStatus = 3;

int Refuse(const std::string& aReason) {
  std::cerr << "kvhost: " << aReason << "\n";
  return ExitRefused;
}

}  // namespace

int RunPlotCommand(const TKvHostArgs& aArgs, std::ostream& aOut) {
  TSolutionData data;
  try {
    data = ReadSolutionFile(aArgs.arguments[0]);
  } catch (const ESolutionFileError& e) {
    return Refuse(e.what());
  }
  const std::filesystem::path target = std::filesystem::absolute(aArgs.arguments[1]);

  TKvSession session(aArgs.module, aArgs.languageId);
  const TComPtr<THostSolution> solution(new THostSolution(std::move(data)));
  const TOwnedBstr fileName = OwnedBstr(Utf8ToString(target.string()));
  TKvpResult result = prFailed;
  const HRESULT status = session.Plugin().BatchSavePlot(nullptr, 0, fileName.get(), solution.get(), &result);

  if (SUCCEEDED(status)) aOut << "Result: " << ResultName(result) << "\n";
  for (size_t i = 0; i < solution->Data().Sheets.size(); ++i)
    aOut << "Sheet " << i + 1 << ": " << (solution->Plotted(i) ? "plotted" : "not plotted") << "\n";
  session.Finalize();
  if (FAILED(status)) {
    std::cerr << "kvhost: BatchSavePlot failed with status " << HexText(static_cast<uint32_t>(status), 8) << "\n";
    return ExitStatus;
  }
  return result == prDone ? ExitDone : ExitFailed;
}
