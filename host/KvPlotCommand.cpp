/*
 * Runs the plot command from its two paths to an exit status. RunPlotCommand refuses a target that
 * is the solution file, reads the solution and hands both to Plot, which opens a session, has the
 * plug-in write the program file and prints the outcome. The refusals come before the module is
 * loaded, so they leave the output file untouched.
 */
#include "host/KvPlotCommand.h"

#include <filesystem>

#include "host/KvHostError.h"
#include "host/KvLanguage.h"
#include "host/KvNames.h"
#include "host/KvSession.h"
#include "host/KvSolution.h"
#include "platform/rtl/RtlString.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitRefused = 2;
constexpr int kExitStatus = 3;

int Report(const std::string& aProblem, int aExitCode) {
  ShowHostProblem(aProblem);
  return aExitCode;
}

// The output file's full path as the plug-in gets it.
String TargetFileName(const std::string& aArgument) {
  if (aArgument.empty()) throw EKvUsageError("OUT.opt is an empty path");
  return Utf8ToString(std::filesystem::absolute(aArgument).string());
}

int Plot(const TKvHostArgs& aArgs, TSolutionData aData, const String& aTarget, std::ostream& aOut) {
  TKvSession session(aArgs.module, aArgs.languageId);
  // Declared after session, so the host's references to the solution and the file name go before
  // the plug-in and its module do.
  const TComPtr<THostSolution> solution(new THostSolution(std::move(aData)));
  const TOwnedBstr fileName = OwnedBstr(aTarget);
  TKvpResult result = prFailed;
  const HRESULT status = session.Plugin().BatchSavePlot(nullptr, 0, fileName.get(), solution.get(), &result);

  if (SUCCEEDED(status)) aOut << "Result: " << ResultName(result) << "\n";
  for (size_t i = 0; i < solution->Data().Sheets.size(); ++i)
    aOut << "Sheet " << i + 1 << ": " << (solution->Plotted(i) ? "plotted" : "not plotted") << "\n";
  aOut << LanguageLine(aArgs.module, aArgs.languageId) << "\n";
  // Comes before the status check so that the plug-in is finalized after a failed plot call too;
  // if both fail, the error from Finalize is the one raised.
  session.Finalize();
  CheckCall(status, "BatchSavePlot");
  return result == prDone ? kExitDone : kExitFailed;
}

}  // namespace

int RunPlotCommand(const TKvHostArgs& aArgs, std::ostream& aOut) {
  const String target = TargetFileName(aArgs.arguments[1]);
  // The same file by any of its names: the program would overwrite the solution it is made of.
  if (std::error_code ignored; std::filesystem::equivalent(aArgs.arguments[0], aArgs.arguments[1], ignored))
    return Report(aArgs.arguments[1] + ": the program file is the solution file", kExitRefused);
  TSolutionData data;
  try {
    data = ReadSolutionFile(aArgs.arguments[0]);
  } catch (const ESolutionFileError& e) {
    return Report(e.what(), kExitRefused);
  }
  try {
    return Plot(aArgs, std::move(data), target, aOut);
  } catch (const EKvCallFailed& e) {
    return Report(e.what(), kExitStatus);
  }
}
